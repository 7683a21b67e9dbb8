#!/usr/bin/env python3
"""Writes the dress-up window templates under resources/UI/ (see README.md)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "uiprefab"))
from uiprefab import click_sound, full, image, node, rt, write_prefab  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
UI = os.path.join(ROOT, "resources", "UI")
INK = "#5a3214"


def text(name, size, pos, font_size, value="", color=INK, align=4, bold=False):
    return node(name, [rt(size, pos), {"type": "Text", "text": value, "fontSize": font_size, "color": color,
                                       "alignment": align, "raycastTarget": False, "fontStyle": 1 if bold else 0}])


def button(name, size, pos, sprite, on_click, label=None, label_name="Label", font_size=28, extra=None, label_color="#ffffff"):
    b = {"type": "Button", "transition": 2, "spriteState": {"pressedSprite": sprite + "_Pressed"}}
    if on_click:
        b["onClick"] = on_click
    comps = [rt(size, pos)] + image(sprite, raycast=True, sliced=True) + [b, click_sound()]
    children = []
    if label is not None:
        children.append(text(label_name, (size[0] - 20, size[1] - 10), (0, 2), font_size, label, label_color, bold=True))
    if extra:
        children += extra
    return node(name, comps, children)


def window(name, component, content_size, children, canvas=1):
    component = dict(component)
    component["type"] = name
    component.setdefault("IsCanCloseByBackButton", True)
    component["ParentCanvas"] = canvas
    content = node("content", [rt(content_size), {"type": "CanvasGroup"},
                               {"type": "Animator", "controller": "Anim/PopupWindow"}, {"type": "WindowAniEvent"}],
                   [node("Frame", [full()] + image("UI/Common/WindowFrame", raycast=True, sliced=True))] + children)
    return node(name, [full(), component], [node("Dim", [full()] + image(color=[0, 0, 0, 0.55], raycast=True)), content])


def title_bar(y, value=""):
    return node("TitleBar", [rt((460, 76), (0, y))] + image("UI/Common/WindowTitle", sliced=True),
                [text("Title", (400, 60), (0, 4), 32, value, "#ffffff", bold=True)])


def close_button(x, y):
    return node("Close", [rt((72, 72), (x, y))] + image("UI/Common/Button_Close", raycast=True) + [
        {"type": "Button", "onClick": "OnClick_Close", "transition": 2,
         "spriteState": {"pressedSprite": "UI/Common/Button_Close_Pressed"}}, click_sound()])


def chara_view(size, pos, clickable=False):
    """The scene's character render texture behind a soft panel. A tap on the cat makes it move,
    with no button click."""
    view = [rt(size, pos), {"type": "RawImage", "raycastTarget": clickable}, {"type": "Live2DTexLoader"}]
    if clickable:
        view.append({"type": "Button", "onClick": "OnClick_Chara", "transition": 0})
    return [node("CharaBack", [rt((size[0] + 20, size[1] + 20), pos)] + image("UI/Common/Panel", color="#fff4e0", sliced=True)),
            node("CharaView", view)]


def cat_detail_window():
    tab_dressed = node("TabDressed", [rt((620, 430), (0, -280)),
                                      {"type": "CatDressedTable", "content": "content/TabDressed/Grid",
                                       "NoItemText": "content/TabDressed/NoItem"}]
                       + image("UI/Common/Panel", sliced=True),
                       [node("Grid", [rt((580, 290), (0, 40)),
                                      {"type": "GridLayoutGroup", "cellSize": [128, 128], "spacing": [14, 14],
                                       "constraint": 1, "constraintCount": 4, "childAlignment": 1,
                                       "padding": {"left": 4, "right": 4, "top": 4, "bottom": 4}}]),
                        text("NoItem", (560, 60), (0, 60), 28, "アイテムがありません"),
                        button("Rule", (200, 72), (-150, -165), "UI/Common/ButtonSmall_Blue", "OnClick_Rule", "ルール",
                               font_size=26),
                        button("Exchange", (260, 72), (130, -165), "UI/Common/ButtonSmall_Orange", "OnClick_ExchangeOffice",
                               "交換所へ", font_size=26)])
    tab_info = node("TabInfo", [rt((620, 430), (0, -280))] + image("UI/Common/Panel", sliced=True),
                    [text("Info", (560, 200), (0, 40), 30, "")])
    tabs = [button("TabInfoButton", (240, 70), (-130, -30), "UI/Common/Tab_On", "OnClick_TabInfo", "じょうほう", font_size=26,
                   label_color=INK),
            button("TabDressedButton", (240, 70), (130, -30), "UI/Common/Tab_On", "OnClick_TabDressed", "きせかえ",
                   font_size=26, label_color=INK)]
    children = [title_bar(530)] + chara_view((400, 400), (0, 250), True) + tabs + [tab_info, tab_dressed,
                                                                                      close_button(300, 520)]
    return window("MapCatDetailWindow", {"txtName": "content/TitleBar/Title", "txtInfo": "content/TabInfo/Info",
                                         "tabInfo": "content/TabInfo", "tabDressed": "content/TabDressed",
                                         "dressedTable": "content/TabDressed"}, (680, 1120), children)


def dress_item():
    marks = [node("Set", [rt((52, 52), (40, 40))] + image("UI/Common/Star_On")),
             node("New", [rt((64, 32), (-30, 44))] + image("UI/Common/Badge_New")),
             node("Lock", [rt((48, 56), (38, -36))] + image("UI/Common/Lock"))]
    cell = node("DressItem", [rt((128, 128)), {"type": "DressItem", "imgIcon": "Icon", "imgBg": "", "objIconSet": "Set",
                                               "objIconNew": "New", "objIconLock": "Lock",
                                               "pictBGs": ["UI/Dress/DressItemBg", "UI/Dress/DressItemBg_Worn"],
                                               "btnLongPress": ""}]
                + image("UI/Dress/DressItemBg", raycast=True, sliced=True)
                + [{"type": "LongPressButton", "onClick": "OnClick_Item", "transition": 1, "longPressTime": 0.5},
                   click_sound()],
                [node("Icon", [rt((104, 104))] + image(aspect=True))] + marks)
    return cell


def equip_popup():
    children = [title_bar(250), node("IconBack", [rt((180, 180), (0, 110))] + image("UI/Common/Panel", sliced=True)),
                node("Icon", [rt((150, 150), (0, 110))] + image(aspect=True)),
                text("Content", (540, 70), (0, -20), 28),
                text("SecondContent", (540, 70), (0, -88), 26, color="#d2691e"),
                text("Copyright", (540, 40), (0, -140), 20, color="#8a7060"),
                button("Action", (260, 80), (0, -210), "UI/Common/ButtonLarge_Green", "OnClick_Button", ""),
                close_button(270, 250)]
    return window("MapEquipPupopWindow", {"txtTitle": "content/TitleBar/Title", "txtContent": "content/Content",
                                          "txtSecondContent": "content/SecondContent", "txtCopyright": "content/Copyright",
                                          "txtButton": "content/Action/Label", "btnAction": "content/Action",
                                          "imgItem": "content/Icon"}, (620, 560), children, canvas=2)


def confirm_window():
    price = node("Price", [rt((520, 60), (0, -250))], [
        node("PayIcon", [rt((52, 52), (-200, 0))] + image(aspect=True)),
        text("Have", (140, 50), (-100, 0), 30, align=5),
        text("Arrow", (60, 50), (0, 0), 30, "→"),
        text("After", (140, 50), (100, 0), 30, align=3)])
    children = [title_bar(480, "交換"), *chara_view((380, 380), (0, 230)),
                text("Name", (560, 56), (0, 0), 32, bold=True),
                text("Slot", (560, 40), (0, -50), 26, color="#7a5a3a"),
                text("Effect", (560, 40), (0, -96), 26, color="#d2691e"),
                text("Copyright", (560, 36), (0, -140), 20, color="#8a7060"),
                text("NoCat", (560, 70), (0, -200), 26, "このアイテムを着られるねこがいません", color="#c0392b"),
                text("Shortage", (560, 40), (0, -300), 26, color="#c0392b"),
                price,
                button("OK", (300, 90), (0, -390), "UI/Common/ButtonLarge_Green", "", "買う"),
                close_button(300, 470)]
    return window("DressUpConfirmWindow", {"txtName": "content/Name", "txtCopyright": "content/Copyright",
                                           "txtShortage": "content/Shortage", "txtButton": "content/OK/Label",
                                           "txtNoCat": "content/NoCat", "txtSlot": "content/Slot",
                                           "txtEffect": "content/Effect", "exchangeBuyText": "content/Price",
                                           "imgPayIcon": "content/Price/PayIcon", "txtHave": "content/Price/Have",
                                           "txtAfter": "content/Price/After", "buttonOK": "content/OK"},
                  (680, 1040), children)


def toggle(name, size, pos, label, path):
    return node(name, [rt(size, pos), {"type": "Toggle", "isOn": False, "graphic": path + "/Check", "toggleTransition": 0}]
                + image("UI/Common/Toggle_Off", raycast=True, sliced=True),
                [text("Label", (size[0] - 80, size[1]), (30, 0), 26, label, align=3),
                 node("Check", [rt((44, 44), (-size[0] / 2 + 36, 0))] + image("UI/Common/Star_On"))])


def filter_window():
    row = toggle("FilterRow", (270, 64), (0, 0), "", "content/FilterRow")
    row["active"] = False
    # The row's first child is its label (the window writes the cat's name there).
    grid = node("Rows", [rt((580, 600), (0, -20)),
                         {"type": "GridLayoutGroup", "cellSize": [270, 64], "spacing": [16, 12], "constraint": 1,
                          "constraintCount": 2, "childAlignment": 1}])
    children = [title_bar(420, "しぼりこみ"), toggle("All", (300, 64), (0, 320), "すべて", "content/All"), grid, row,
                button("OK", (260, 84), (0, -380), "UI/Common/ButtonLarge_Green", "OnOk", "OK"), close_button(290, 410)]
    w = window("ClothesFilterWindow", {"uiToggleAll": "content/All", "uiFilterData": "content/FilterRow",
                                       "content": "content/Rows"}, (640, 920), children)
    return w


def write(path, data):
    write_prefab(path, data)


def main():
    write(os.path.join(UI, "MapCatDetailWindow.prefab"), cat_detail_window())
    write(os.path.join(UI, "MapEquipPupopWindow.prefab"), equip_popup())
    write(os.path.join(UI, "DressUpConfirmWindow.prefab"), confirm_window())
    write(os.path.join(UI, "ClothesFilterWindow.prefab"), filter_window())
    write(os.path.join(UI, "Widget", "DressItem.prefab"), dress_item())


if __name__ == "__main__":
    main()
