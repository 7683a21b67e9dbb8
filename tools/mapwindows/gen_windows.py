#!/usr/bin/env python3
"""Writes the island's heads-up display template (resources/UI/Map/MapMainWindow.prefab)
at the 750x1334 reference size. Run it after changing the layout:
    python3 tools/mapwindows/gen_windows.py
References inside a template are paths from the template's root ("Header/Heart/Num").

The display covers the whole screen but only its buttons take taps: the root and the
decorations are no raycast targets, so a tap anywhere else reaches the island."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "uiprefab"))
from uiprefab import click_sound, full, node, rt, write_prefab  # noqa: E402
from uiprefab import image as base_image  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HERE = os.path.join(ROOT, "resources", "UI", "Map")
INK = "#5a3214"
WHITE = "#ffffff"
ICONS = "Images/Icons_ja/"


def image(sprite, raycast=False, sliced=False, aspect=True):
    # The display's pictures keep their aspect unless they are 9-sliced.
    return base_image(sprite, raycast=raycast, sliced=sliced, aspect=aspect and not sliced)


def text(name, size, pos, font_size, value="", color=INK, align=4, bold=True, outline=None, active=True):
    comps = [rt(size, pos), {"type": "Text", "text": value, "fontSize": font_size, "color": color, "alignment": align,
                             "raycastTarget": False, "fontStyle": 1 if bold else 0}]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    return node(name, comps, active=active)


def round_button(name, pos, picture, on_click, label, colour="Cream", size=112, children=None, active=True,
                 anchor=(0.5, 0.5)):
    """A round button with a picture and a label under it."""
    kids = [node("Picture", [rt((size * 0.64, size * 0.64), (0, 4))] + image(picture))]
    if label:
        kids.append(text("Label", (size + 56, 36), (0, -size / 2 - 4), 22 if len(label) > 4 else 24, label, WHITE,
                         outline="#3a2414"))
    if children:
        kids += children
    comps = [rt((size, size), pos, anchor, anchor)] + image("UI/Map/HUD_Round_" + colour, raycast=True)
    comps += [{"type": "Button", "onClick": on_click, "transition": 1}, click_sound()]
    return node(name, comps, kids, active)


def counter(name, x, picture, num_path, extra_button=None, children=None):
    """A header pill: icon at the left, the number, a small button at the right."""
    kids = [node("Back", [full()] + image("UI/Map/HUD_Counter", sliced=True)),
            node("Icon", [rt((66, 66), (-84, 2))] + image(picture)),
            text("Num", (120, 50), (4, 2), 32, "0", INK)]
    if extra_button:
        sprite, handler = extra_button
        kids.append(node("Add", [rt((52, 52), (86, 0))] + image(sprite, raycast=True) +
                         [{"type": "Button", "onClick": handler, "transition": 1}, click_sound()]))
    if children:
        kids += children
    return node(name, [rt((204, 60), (x, -58), (0.5, 1), (0.5, 1))], kids)


def side_icon(name, picture, on_click, label, colour="Cream", children=None, active=True):
    return round_button(name, (0, 0), picture, on_click, label, colour, 100, children, active)


def main_window():
    header = node("Header", [full()], [
        counter("Heart", -238, ICONS + "UI_Icon02_life", "Header/Heart/Num", ("UI/Map/HUD_Plus", "OnClick_AddHeart"),
                [text("Time", (160, 34), (-4, -48), 26, "MAX", WHITE, outline="#3a2414")]),
        counter("Coin", 0, ICONS + "UI_Icon01_coin", "Header/Coin/Num", ("UI/Map/HUD_Plus", "OnClick_AddCoin")),
        counter("Star", 238, ICONS + "UI_Icon03_cost", "Header/Star/Num", ("UI/Map/HUD_Help", "OnClick_RuleStar")),
    ])

    badge = node("PresentNumber", [rt((44, 44), (36, 36))] + image("UI/Common/Badge_Count"),
                 [text("Text", (44, 40), (0, 1), 24, "0", WHITE)], active=False)
    event_button = node("btnEvent", [rt((100, 100), (0, 0)), {"type": "Button", "onClick": "OnClick_Event", "transition": 1},
                                     click_sound()]
                        + image(ICONS + "map_big_event_icon", raycast=True), [
        node("Image2", [rt((100, 100), (0, 0))] + image(ICONS + "map_big_event_icon"), active=False),
        text("open_Event", (150, 36), (0, -54), 24, "イベント", WHITE, outline="#3a2414"),
        text("end_Event", (150, 36), (0, -54), 24, "結果発表", WHITE, outline="#3a2414", active=False),
    ], active=False)
    ads_button = side_icon("VideoAds", "UI/Map/Icon_Video", "OnClickAds", "動画", "Blue",
                           [text("Timer", (140, 32), (0, 66), 22, "", WHITE, outline="#3a2414", active=False)],
                           active=False)
    icons = node("SideIcons", [rt((120, 900), (-74, -150), (1, 1), (1, 1), (0.5, 1)),
                               {"type": "GridLayoutGroup", "cellSize": [100, 146], "spacing": [0, 0],
                                "constraint": 1, "constraintCount": 1, "startAxis": 1, "childAlignment": 1}], [
        side_icon("btnPresent", "UI/Map/Icon_Present", "OnClick_Present", "プレゼント", "Pink", [badge]),
        side_icon("btnNews", "UI/Map/Icon_News", "OnClick_News", "お知らせ", "Cream"),
        node("EventSlot", [rt((100, 100))], [event_button]),
        side_icon("btnSale", "UI/Map/Icon_Sale", "OnClick_Sale", "セール", "Orange", active=False),
        side_icon("btnOnlySale", "UI/Map/Icon_OnlySale", "OnClick_PersonalSale", "限定", "Pink", active=False),
        side_icon("btnBottleMail", "ICONS", "OnClick_BottleMail", "ボトルメール", "Blue",
                  [node("Mail", [rt((10, 10))] + [{"type": "Animator"}])], active=False),
        side_icon("btnExchange", "UI/Map/Icon_Exchange", "OnClickExchangeOffice", "交換所", "Green"),
        ads_button,
    ])
    # The bottle mail's picture is the shared letter icon.
    icons["children"][5]["children"][0]["components"][1]["sprite"] = ICONS + "UI_BottleLetter"

    left = node("LeftIcons", [rt((120, 300), (74, -150), (0, 1), (0, 1), (0.5, 1))], [
        round_button("btnPlayGame", (0, -50), "UI/Map/Icon_PlayGame", "OnClick_PlayGame", "記録", "Cream", 100),
        node("testUIBtn", [rt((100, 60), (0, -190))] + image("UI/Common/ButtonSmall_Grey", raycast=True, sliced=True) +
             [{"type": "Button", "transition": 1}, click_sound()], [text("Label", (96, 50), (0, 2), 24, "TEST", WHITE)],
             active=False),
    ])

    puzzle = node("btnPuzzle", [rt((230, 132), (240, 96), (0.5, 0), (0.5, 0))] +
                  image("UI/Map/HUD_PuzzleButton", raycast=True, sliced=True) +
                  [{"type": "Button", "onClick": "OnClick_Puzzle", "transition": 1}, click_sound()], [
        text("Label", (210, 44), (0, 26), 32, "ステージ", WHITE, outline="#5e2a00"),
        text("StageID", (210, 56), (0, -18), 46, "1", WHITE, outline="#5e2a00"),
    ])
    task = round_button("btnTask", (70, 108), "UI/Map/Icon_Task", "OnClick_Task", "タスク", "Green", 132,
                        anchor=(0.5, 0))
    bottom = node("Bottom", [rt((0, 190), (0, 0), (0, 0), (1, 0), (0.5, 0))], [
        node("Bar", [rt((-24, 120), (0, 12), (0, 0), (1, 0), (0.5, 0))] + image("UI/Map/HUD_BottomBar", sliced=True)),
        round_button("btnMenu", (-300, 96), "UI/Map/Icon_Menu", "OnClick_Menu", "メニュー", "Cream", 104, anchor=(0.5, 0)),
        round_button("btnCat", (-180, 96), "UI/Map/Icon_Cat", "OnClick_CatInfo", "ねこ", "Cream", 104, anchor=(0.5, 0)),
        round_button("btnCollection", (-60, 96), "UI/Map/Icon_Collection", "OnClick_Collection", "コレクション", "Cream",
                     104, anchor=(0.5, 0)),
        task,
        puzzle,
    ])

    tips = node("CatTouchTips", [rt((300, 180), (0, 0)), {"type": "CatTouchTips", "text": "CatTouchTips/Text",
                                                         "button": "CatTouchTips/Take", "screenOffset": [0, 150, 0]},
                                 {"type": "CanvasGroup"}, {"type": "Animator", "controller": "UI/Map/CatTouchTips"}], [
        node("Bubble", [full()] + image("UI/Map/TipBubble", sliced=True)),
        text("Text", (270, 90), (0, 36), 24, "", INK),
        node("Take", [rt((200, 56), (0, -22))] + image("UI/Common/ButtonSmall_Green", raycast=True, sliced=True) +
             [{"type": "Button", "onClick": "OnClickTakeCatPopup", "transition": 1}, click_sound()],
             [text("Label", (190, 48), (0, 2), 24, "つれていく", WHITE, outline="#123f08")]),
    ], active=False)

    component = {
        "type": "MapMainWindow",
        "ParentCanvas": 0,
        # The back key asks whether to go back to the title (OnClickBackButton); the
        # display itself never closes by it.
        "IsCanCloseByBackButton": True,
        "actionByBackButton": 2,
        "numHeart": "Header/Heart/Num",
        "txtTimeHeart": "Header/Heart/Time",
        "numCoin": "Header/Coin/Num",
        "numStar": "Header/Star/Num",
        "PresentNumber": "SideIcons/btnPresent/PresentNumber",
        "btnBottleMail": "SideIcons/btnBottleMail",
        "btnEvent": "SideIcons/EventSlot/btnEvent",
        "eventBtnImage1": "SideIcons/EventSlot/btnEvent",
        "eventBtnImage2": "SideIcons/EventSlot/btnEvent/Image2",
        "txtStageID": "Bottom/btnPuzzle/StageID",
        "testUIBtn": "LeftIcons/testUIBtn",
        "catTouchTips": "CatTouchTips",
        "btnPlayGame": "LeftIcons/btnPlayGame",
        "btnSale": "SideIcons/btnSale",
        "btnOnlySale": "SideIcons/btnOnlySale",
        "myBtn_VideoAds": "SideIcons/VideoAds",
        "myLbl_AdsTimer": "SideIcons/VideoAds/Timer",
        "graidLayoutGroupIcons": "SideIcons",
        "myDisable_BottleMail": True,
    }
    # Everything shown sits under "content", which a story hides and shows again
    # (WindowBase::Hide); the references follow it there.
    parts = [header, icons, left, bottom, tips]
    tops = {part["name"] for part in parts}
    for refs in [component] + [c for c in tips["components"] if c["type"] == "CatTouchTips"]:
        for key, value in refs.items():
            if key != "type" and isinstance(value, str) and value.split("/")[0] in tops:
                refs[key] = "content/" + value
    return node("MapMainWindow", [full(), component], [node("content", [full()], parts)])


def write(rel, tree):
    write_prefab(os.path.join(HERE, rel + ".prefab"), tree)


if __name__ == "__main__":
    write("MapMainWindow", main_window())
