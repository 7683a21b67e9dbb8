#!/usr/bin/env python3
"""Writes the island's task and stage window templates at the 750x1334 reference size:
UI/MapTask/MapTaskWindow and MapTaskRuleWindow (found by the island's window cache),
UI/MapStageWindiow, UI/MapTakeCatListWindow and UI/MapTakeCatWindow (directly under UI/:
the puzzle scene opens them too, as its retry window, and looks only there) and the rows
under UI/Widget/ (the five task rows and CatListItem). Run it after changing a layout:
    python3 tools/taskwindows/gen_windows.py
References inside a template are paths from the template's root ("content/Title")."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "uiprefab"))
from uiprefab import click_sound, full, image, node, rt, write_prefab  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UI = os.path.join(ROOT, "resources", "UI")
INK = "#5a3214"
WHITE = "#ffffff"
SOFT = "#8a6a50"
ICONS = "Images/Icons_ja/"


def text(name, size, pos, font_size, value="", color=INK, align=4, bold=False, active=True, outline=None):
    comps = [rt(size, pos), {"type": "Text", "text": value, "fontSize": font_size, "color": color, "alignment": align,
                             "raycastTarget": False, "fontStyle": 1 if bold else 0}]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    return node(name, comps, active=active)


def button(name, size, pos, sprite, on_click, label=None, font_size=32, children=None, active=True, sliced=True,
           pressed=True):
    b = {"type": "Button", "transition": 2 if pressed else 0}
    if pressed:
        b["spriteState"] = {"pressedSprite": sprite + "_Pressed"}
    if on_click:
        b["onClick"] = on_click
    kids = []
    if label is not None:
        kids.append(text("Label", (size[0] - 24, size[1] - 12), (0, 3), font_size, label, WHITE, bold=True,
                         outline="#00000060"))
    if children:
        kids += children
    return node(name, [rt(size, pos)] + image(sprite, raycast=True, sliced=sliced) + [b, click_sound()], kids, active)


def icon(name, size, pos, sprite, active=True, color=None):
    return node(name, [rt(size, pos)] + image(sprite, color=color, aspect=True), active=active)


def title_bar(y, value, width=460):
    return node("TitleBar", [rt((width, 80), (0, y))] + image("UI/Common/WindowTitle", sliced=True),
                [text("Title", (width - 60, 64), (0, 4), 36, value, WHITE, bold=True, outline="#00000050")])


def close_button(pos):
    return button("Close", (84, 84), pos, "UI/Common/Button_Close", "OnClick_Close", sliced=False)


def window(name, component, content_size, children, canvas=1, content_pos=(0, 0), dim=0.55, back=True):
    component = dict(component)
    component["type"] = name
    component.setdefault("IsCanCloseByBackButton", back)
    component["ParentCanvas"] = canvas
    kids = [node("Frame", [full()] + image("UI/Common/WindowFrame", raycast=True, sliced=True))]
    content = node("content", [rt(content_size, content_pos), {"type": "CanvasGroup"},
                               {"type": "Animator", "controller": "Anim/PopupWindow"}, {"type": "WindowAniEvent"}],
                   kids + children)
    return node(name, [full(), component], [node("Dim", [full()] + image(color=[0, 0, 0, dim], raycast=True)), content])


def scroll(name, size, pos, root, cell, columns=1, spacing=(0, 12), padding=8):
    """A vertical list: the rows go under <root><name>/Viewport/Content."""
    p = root + name + "/"
    content = node("Content", [rt((0, 0), (0, 0), (0, 1), (1, 1), (0.5, 1)),
                               {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": list(spacing),
                                "constraint": 1, "constraintCount": columns,
                                "padding": {"left": padding, "right": padding, "top": padding, "bottom": padding},
                                "childAlignment": 1},
                               {"type": "ContentSizeFitter", "verticalFit": 2}])
    viewport = node("Viewport", [full(8)] + image(color=[1, 1, 1, 1], raycast=True) + [{"type": "RectMask2D"}], [content])
    return node(name, [rt(size, pos)] + image("UI/Common/Panel", raycast=True, sliced=True) +
                [{"type": "ScrollRect", "content": p + "Viewport/Content", "viewport": p + "Viewport",
                  "horizontal": False, "vertical": True, "movementType": 1}], [viewport])


def write(rel, tree):
    write_prefab(os.path.join(UI, rel + ".prefab"), tree)


# --- the task rows ---------------------------------------------------------------------------

ROW = (620, 150)


def row(name, component, board, children):
    component = dict(component)
    component["type"] = name if name != "AdvertiseListItem" else "AdvertiseTaskListItem"
    component.setdefault("m_TaskIcon", "Icon")
    component.setdefault("m_TaskName", "Name")
    return node(name, [rt(ROW), component] + image(board, raycast=True, sliced=True) +
                [{"type": "Button", "onClick": "OnClick_Item", "transition": 1}, click_sound(),
                 {"type": "LayoutElement", "preferredWidth": ROW[0], "preferredHeight": ROW[1]}], children)


def price(name, pos, sprite, value="0", active=True):
    return node(name, [rt((140, 64), pos)] + image("UI/Common/Panel", color="#fffaf0", sliced=True),
                [icon("Icon", (48, 48), (-40, 0), sprite), text("Value", (80, 56), (24, 0), 34, value, bold=True, align=3)],
                active)


def main_task_item():
    return row("MainTaskListItem", {"m_numStar": "Price/Value"}, "UI/MapTask/TaskBoard_Main",
               [icon("Icon", (110, 110), (-235, 0), "Images/CharacterIcon/icon_chara_01", )
                | {"children": [icon("iconNew", (72, 36), (30, 44), "UI/Common/Badge_New", active=False)]},
                text("Kind", (330, 36), (-10, 38), 24, "メインストーリー", SOFT, align=3),
                text("Name", (330, 64), (-10, -8), 32, "", bold=True, align=3),
                price("Price", (225, 0), ICONS + "UI_Icon03_cost")])


def sudden_task_item():
    return row("SuddenTaskListItem", {"imgBoard": "", "spriteBoads": ["UI/MapTask/TaskBoard_Story", "UI/MapTask/TaskBoard_Puzzle"],
                                      "pictsMood": ["UI/Puzzle/Icon_MoodGood"], "valueLv": "Lv", "valueCost": "Price/Value",
                                      "objCost": "Price", "imgIconMood": "Icon/Mood"},
               "UI/MapTask/TaskBoard_Story",
               [icon("Icon", (110, 110), (-235, 8), "Images/CharacterIcon/icon_cat_000")
                | {"children": [icon("Mood", (44, 44), (42, 40), "UI/Puzzle/Icon_MoodGood", active=False)]},
                text("Lv", (110, 30), (-235, -52), 24, "Lv.1", bold=True),
                text("Kind", (330, 36), (-10, 38), 24, "ねこのおねがい", SOFT, align=3),
                text("Name", (330, 64), (-10, -8), 32, "", bold=True, align=3),
                price("Price", (225, 0), ICONS + "UI_Icon03_cost", active=False)])


def return_cat_task_item():
    return row("ReturnCatTaskListItem", {"valueLv": "Lv", "valueCost": "Price/Value", "imgIconMood": "Icon/Mood",
                                         "pictsMood": ["UI/Puzzle/Icon_MoodGood"]},
               "UI/MapTask/TaskBoard_Return",
               [icon("Icon", (110, 110), (-235, 8), "Images/CharacterIcon/icon_cat_000")
                | {"children": [icon("Mood", (44, 44), (42, 40), "UI/Puzzle/Icon_MoodGood", active=False),
                                icon("Return", (44, 44), (-42, 40), "UI/MapTask/Icon_Return")]},
                text("Lv", (110, 30), (-235, -52), 24, "Lv.1", bold=True),
                text("Kind", (330, 36), (-10, 38), 24, "おむかえ", SOFT, align=3),
                text("Name", (330, 64), (-10, -8), 32, "", bold=True, align=3),
                price("Price", (225, 0), ICONS + "UI_Icon01_coin")])


def advertise_item():
    return row("AdvertiseListItem", {}, "UI/MapTask/TaskBoard_Advert",
               [icon("Icon", (110, 110), (-235, 0), "UI/MapTask/Icon_Video"),
                text("Kind", (330, 36), (-10, 38), 24, "どうがを見る", SOFT, align=3),
                text("Name", (420, 64), (30, -8), 32, "", bold=True, align=3)])


def hard_mode_item():
    return row("HardModeTaskListItem", {"pictIcons": ["Images/CharacterIcon/icon_chara_01",
                                                      "Images/CharacterIcon/icon_chara_02"]},
               "UI/MapTask/TaskBoard_Hard",
               [icon("Icon", (110, 110), (-235, 0), "Images/CharacterIcon/icon_chara_01"),
                icon("Badge", (120, 44), (210, 38), "UI/MapTask/Badge_Hard"),
                text("Kind", (330, 36), (-10, 38), 24, "ハードモード", SOFT, align=3),
                text("Name", (420, 64), (30, -8), 32, "", bold=True, align=3)])


def cat_list_item(with_button=True):
    comps = [rt((170, 190)), {"type": "CatListItem", "imgIcon": "Icon", "txtLv": "Lv", "objMood": "Mood",
                              "objIconFavorite": "Favorite"}]
    if with_button:
        comps += image("UI/Common/ListItem", raycast=True, sliced=True) + [{"type": "Button", "onClick": "OnClick_Add",
                                                                            "transition": 1}, click_sound()]
    return node("CatListItem", comps,
                [icon("Icon", (120, 120), (0, 18), "Images/CharacterIcon/icon_cat_000"),
                 text("Lv", (150, 36), (0, -66), 28, "Lv.1", bold=True),
                 icon("Mood", (44, 44), (-56, 68), "UI/Puzzle/Icon_MoodGood", active=False),
                 icon("Favorite", (44, 44), (56, 68), ICONS + "UI_Icon02_life", active=False)])


# --- windows ----------------------------------------------------------------------------------

def task_window():
    children = [title_bar(545, "タスク"),
                close_button((312, 552)),
                # The rule button and the lead line share a centred row: with the button
                # hidden (the first stages) the lead line stands in the middle alone.
                node("LeadRow", [rt((640, 60), (0, 468)),
                                 {"type": "HorizontalLayoutGroup", "spacing": 24, "childAlignment": 4,
                                  "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}],
                     [button("Rule", (150, 60), (0, 0), "UI/Common/ButtonSmall_Blue", "OnClick_Rule", "ルール", 28),
                      text("Lead", (360, 50), (0, 0), 28, "やることを えらんでね", SOFT, bold=True)]),
                scroll("Scroll", (650, 860), (0, -20), "content/", (620, 150)),
                text("NoTask", (560, 120), (0, -20), 32, "いまは タスクが ありません", SOFT, bold=True, active=False),
                node("TaskList", [full(), {"type": "TaskList", "content": "content/Scroll/Viewport/Content",
                                           "txtNoTask": "content/NoTask"}]),
                button("Back", (300, 96), (0, -510), "UI/Common/ButtonLarge_Grey", "OnClick_Close", "とじる", 36)]
    return window("MapTaskWindow", {"m_TaskList": "content/TaskList", "objBtnRule": "content/LeadRow/Rule"}, (700, 1170), children,
                  content_pos=(0, -10))


def task_rule_window():
    children = [title_bar(230, "タスクとは"),
                text("Body", (540, 300), (0, 20), 30, "タスクを すすめると 島のおはなしが 進みます\n"
                                                      "星は パズルを クリアすると もらえます", align=4),
                button("Back", (300, 96), (0, -200), "UI/Common/ButtonLarge_Green", "OnClick_Close", "とじる", 36)]
    return window("MapTaskRuleWindow", {}, (640, 560), children)


def stage_window():
    c = "content/"
    m = c + "Mission/"
    it = c + "Items/"
    cat = c + "Cat/"

    def item_button(name, x, sprite, handler, key):
        return button(name, (150, 150), (x, 0), "UI/MapStage/Item_Slot", handler, pressed=False,
                      children=[icon("Icon", (100, 100), (0, 6), ICONS + sprite),
                                node("Count", [rt((64, 44), (46, -52))] + image("UI/Common/Panel", color="#fff4dc", sliced=True),
                                     [text("Value", (60, 40), (0, 0), 28, "0", bold=True)]),
                                icon("Select", (150, 150), (0, 0), "UI/MapStage/Item_Select", active=False),
                                icon(key, (60, 70), (0, 0), "UI/Common/Lock", active=False)])

    mission = node("Mission", [rt((640, 300), (0, 290))] + image("UI/MapStage/Panel_Mission", sliced=True),
                   [text("Caption", (200, 36), (-200, 116), 26, "ミッション", SOFT, bold=True, align=3),
                    node("TurnHolder", [rt((10, 10), (0, 40))], [text("Turn", (360, 48), (0, 36), 36, "", bold=True)]),
                    node("MissionsHolder", [rt((10, 10), (84, -30), scale=0.7)],
                         [node("missions", [rt((600, 170), (-120, -28))])])])
    event = node("Event", [rt((640, 300), (0, 290))] + image("UI/MapStage/Panel_Mission", sliced=True),
                 [text("Text", (560, 200), (0, 0), 34, "イベントステージ", bold=True)], active=False)
    items = node("Items", [rt((640, 260), (0, 20))],
                 [text("Caption", (200, 36), (-210, 106), 26, "アイテム", SOFT, bold=True, align=3),
                  item_button("ColorBomb", -200, "Puzzle_Block02_ColorBomb01", "OnClick_SelectItemColorBomb", "objKey"),
                  item_button("AreaBomb", 0, "Puzzle_Block03_Green02", "OnClick_SelectItemAreaBomb", "objKey"),
                  item_button("Hammer", 200, "Puzzle_Item01", "OnClick_SelectItemHammer", "objKey"),
                  text("Comment", (600, 40), (0, -104), 24, "アイテムを えらんで パズルを 有利に すすめよう", SOFT,
                       active=False)])
    heart_block = node("HeartUse", [rt((240, 80), (150, 36))] + image("UI/Common/Panel", raycast=True, sliced=True) +
                       [{"type": "Button", "onClick": "OnClick_SetUseHeart", "transition": 1}, click_sound()],
                       [icon("Heart", (56, 56), (-72, 0), ICONS + "UI_Icon02_life"),
                        text("UseHeart", (150, 60), (30, 0), 34, "消費1", bold=True)], active=False)
    cat_row = node("Cat", [rt((640, 220), (0, -250))],
                   [button("TakeCat", (150, 150), (-190, 16), "UI/MapStage/TakeCat_Frame", None, sliced=False,
                           pressed=False,
                           children=[icon("Icon", (112, 112), (0, 0), "Images/CharacterIcon/icon_cat_000"),
                                     icon("Plus", (52, 52), (52, -52), "UI/MapStage/Mark_Plus"),
                                     icon("Lock", (46, 54), (52, -52), "UI/Common/Lock", active=False)]),
                    text("TakeCaption", (240, 36), (-190, -84), 24, "つれていく猫", SOFT, bold=True),
                    heart_block,
                    button("Reset", (240, 80), (150, -60), "UI/Common/ButtonSmall_Orange", "OnClick_Reset", "リセット", 30,
                           active=False),
                    button("HardMode", (260, 90), (150, 16), "UI/Common/ButtonLarge_Pink", "OnClick_HardMode",
                           "ハードモード", 32, active=False)])
    children = [title_bar(560, "ステージ 1"),
                close_button((320, 566)),
                icon("Normal", (180, 52), (-215, 482), "UI/MapStage/Badge_Normal"),
                icon("Difficult", (180, 52), (-215, 482), "UI/MapStage/Badge_Difficult", active=False),
                text("SuddenCaption", (400, 44), (95, 482), 28, "猫と いっしょに 遊ぼう", SOFT, bold=True, active=False),
                mission, event, items, cat_row,
                button("GO", (360, 120), (0, -470), "UI/Common/ButtonLarge_Green", "OnClick_GO", "GO!", 52),
                button("Retry", (360, 120), (0, -470), "UI/Common/ButtonLarge_Orange", "OnClick_Retry", "リトライ", 44,
                       active=False)]
    comp = {"txtStageID": c + "TitleBar/Title", "txtTurn": m + "TurnHolder/Turn",
            "missions": m + "MissionsHolder/missions", "ClearMissionViewPrefab": "UI/Puzzle/ClearMissionView",
            "objsForDifficulty": [c + "Normal", c + "Difficult"], "btnGO": c + "GO", "btnRetry": c + "Retry",
            "btnClose": c + "Close", "btnHardMode": cat + "HardMode", "btnReset": cat + "Reset",
            "txtUseHeart": cat + "HeartUse/UseHeart", "objTextForSudden": c + "SuddenCaption",
            "objCommentItem": it + "Comment", "myObj_Mission": c + "Mission", "myObj_Event": c + "Event",
            "imageTakeCat": cat + "TakeCat/Icon", "imagePlus": cat + "TakeCat/Plus", "imageLock": cat + "TakeCat/Lock",
            "btnItems": [it + "ColorBomb", it + "AreaBomb", it + "Hammer"], "selectColorBomb": it + "ColorBomb/Select",
            "selectAreaBomb": it + "AreaBomb/Select", "selectHammer": it + "Hammer/Select",
            "item1Count": it + "ColorBomb/Count/Value", "item2Count": it + "AreaBomb/Count/Value",
            "item3Count": it + "Hammer/Count/Value"}
    return window("MapStageWindiow", comp, (700, 1190), children, content_pos=(0, -10))


def take_cat_list_window():
    c = "content/"
    r = c + "RowTemplate/"
    tpl = node("RowTemplate", [rt((190, 236)), {"type": "TakeCatListIcon", "_Button": c + "RowTemplate",
                                                "_Level": r + "Label/Text", "_CatListItem": r + "CatListItem"}]
               + image("UI/Common/ListItem", raycast=True, sliced=True)
               + [{"type": "Button", "transition": 1}, click_sound()],
               [cat_list_item(with_button=False) | {"components": [rt((170, 190), (0, 16)),
                                                                   {"type": "CatListItem", "imgIcon": r + "CatListItem/Icon",
                                                                    "txtLv": r + "CatListItem/Lv",
                                                                    "objMood": r + "CatListItem/Mood",
                                                                    "objIconFavorite": r + "CatListItem/Favorite"}]},
                node("Label", [rt((150, 44), (0, -92))] + image("UI/Common/ButtonSmall_Orange", sliced=True),
                     [text("Text", (140, 40), (0, 2), 26, "", WHITE, bold=True, outline="#00000050")], active=False)],
               active=False)
    children = [title_bar(395, "おやつをあげる"),
                close_button((282, 402)),
                button("Advice", (84, 84), (-282, 402), "UI/Common/ButtonSmall_Blue", "OnClickAdvice", "?", 40),
                text("Lead", (600, 80), (0, 310), 26, "いっしょに パズルへ行く猫を えらんでね", SOFT, bold=True),
                scroll("Scroll", (600, 560), (0, -20), c, (182, 236), columns=3, spacing=(8, 10), padding=6),
                tpl,
                button("Back", (300, 96), (0, -370), "UI/Common/ButtonLarge_Grey", "OnClick_Close", "とじる", 36)]
    return window("MapTakeCatListWindow", {"context": c + "Scroll/Viewport/Content", "rowTemplate": c + "RowTemplate"},
                  (650, 900), children)


def take_cat_window():
    c = "content/"
    children = [title_bar(340, "おやつをあげる"),
                close_button((272, 348)),
                button("Advice", (84, 84), (-272, 348), "UI/Common/ButtonSmall_Blue", "OnClickAdvice", "?", 40),
                icon("Frame", (220, 220), (0, 170), "UI/MapStage/TakeCat_Frame"),
                icon("Cat", (170, 170), (0, 170), "Images/CharacterIcon/icon_cat_000"),
                text("Lead", (540, 90), (0, 10), 28, "おやつをあげると 次のパズルに\nついてくるよ", SOFT, bold=True),
                node("Price", [rt((240, 70), (0, -70))] + image("UI/Common/Panel", color="#fffaf0", sliced=True),
                     [icon("Icon", (52, 52), (-70, 0), ICONS + "UI_Icon01_coin"),
                      text("Value", (140, 60), (30, 0), 36, "0", bold=True, align=3)]),
                button("Treat", (360, 96), (0, -170), "UI/Common/ButtonLarge_Green", "OnClickBuy", "おやつをあげる", 34),
                button("Lock", (360, 96), (0, -280), "UI/Common/ButtonLarge_Orange", "OpenLockBuyConfirm", "ロックする", 34)]
    return window("MapTakeCatWindow", {"uiTitle": c + "TitleBar/Title", "uiCoin": c + "Price/Value",
                                       "buttonCoin": c + "Treat", "buttonLock": c + "Lock", "buttonAdvice": c + "Advice",
                                       "uiCatIcon": c + "Cat"}, (620, 780), children)


def main():
    write("Widget/MainTaskListItem", main_task_item())
    write("Widget/SuddenTaskListItem", sudden_task_item())
    write("Widget/ReturnCatTaskListItem", return_cat_task_item())
    write("Widget/AdvertiseListItem", advertise_item())
    write("Widget/HardModeTaskListItem", hard_mode_item())
    write("Widget/CatListItem", cat_list_item())
    write("MapTask/MapTaskWindow", task_window())
    write("MapTask/MapTaskRuleWindow", task_rule_window())
    write("MapStageWindiow", stage_window())
    write("MapTakeCatListWindow", take_cat_list_window())
    write("MapTakeCatWindow", take_cat_window())


if __name__ == "__main__":
    main()
