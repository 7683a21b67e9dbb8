#!/usr/bin/env python3
"""Writes the puzzle's window templates (resources/UI/Puzzle/*.prefab and the widget
UI/Widget/LeftTargetItem) at the 750x1334 reference size. Run it after changing a layout:
    python3 tools/puzzlewindows/gen_windows.py
References inside a template are paths from the template's root ("content/Title")."""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "uiprefab"))
from uiprefab import full, image, node, rt, write_prefab  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UI = os.path.join(ROOT, "resources", "UI")
INK = "#5a3214"
WHITE = "#ffffff"
RED = "#d8301e"


def text(name, size, pos, font_size, value="", color=INK, align=4, bold=False, active=True, outline=None):
    comps = [rt(size, pos), {"type": "Text", "text": value, "fontSize": font_size, "color": color, "alignment": align,
                             "raycastTarget": False, "fontStyle": 1 if bold else 0}]
    if outline:
        comps.append({"type": "Outline", "effectColor": outline, "effectDistance": [2, -2]})
    return node(name, comps, active=active)


# The click sound of a button whose own code plays none.
CLICK = {"type": "ButtonSEPlayer"}


def button(name, size, pos, sprite, on_click, label=None, font_size=32, children=None, active=True, label_color=WHITE):
    b = {"type": "Button", "transition": 2, "spriteState": {"pressedSprite": sprite + "_Pressed"}}
    if on_click:
        b["onClick"] = on_click
    kids = []
    if label is not None:
        kids.append(text("Label", (size[0] - 24, size[1] - 12), (0, 3), font_size, label, label_color, bold=True,
                         outline="#00000060"))
    if children:
        kids += children
    return node(name, [rt(size, pos)] + image(sprite, raycast=True, sliced=True) + [b, dict(CLICK)], kids, active)


def icon(name, size, pos, sprite, active=True, color=None):
    return node(name, [rt(size, pos)] + image(sprite, color=color, aspect=True), active=active)


def panel(name, size, pos, children=None, color="#fff6e6", active=True):
    return node(name, [rt(size, pos)] + image("UI/Common/Panel", color=color, sliced=True), children, active)


def title_bar(y, value, width=460):
    return node("TitleBar", [rt((width, 80), (0, y))] + image("UI/Common/WindowTitle", sliced=True),
                [text("Title", (width - 60, 64), (0, 4), 36, value, WHITE, bold=True, outline="#00000050")])


def window(name, component, content_size, children, canvas=1, content_pos=(0, 0), dim=0.55, dim_click=None,
           frame=True, back=False):
    component = dict(component)
    component["type"] = name
    component.setdefault("IsCanCloseByBackButton", back)
    component["ParentCanvas"] = canvas
    kids = []
    if frame:
        kids.append(node("Frame", [full()] + image("UI/Common/WindowFrame", raycast=True, sliced=True)))
    content = node("content", [rt(content_size, content_pos), {"type": "CanvasGroup"},
                               {"type": "Animator", "controller": "Anim/PopupWindow"}, {"type": "WindowAniEvent"}],
                   kids + children)
    dim_comps = [full()] + image(color=[0, 0, 0, dim], raycast=True)
    if dim_click:
        dim_comps.append({"type": "Button", "onClick": dim_click, "transition": 0})
    return node(name, [full(), component], [node("Dim", dim_comps), content])


def bar(name, size, pos, fill_sprite="UI/Common/Gauge_Fill", frame_sprite="UI/Common/Gauge_Frame", root=""):
    """A slider without a handle; its fill follows the value."""
    return node(name, [rt(size, pos), {"type": "Slider", "fillRect": root + name + "/FillArea/Fill", "interactable": False,
                                       "minValue": 0, "maxValue": 1, "value": 0}],
                [node("Background", [full()] + image(frame_sprite, sliced=True)),
                 node("FillArea", [rt((-12, -12), (0, 0), (0, 0), (1, 1))],
                      [node("Fill", [rt((0, 0), (0, 0), (0, 0), (0, 1))] + image(fill_sprite, sliced=True))])])


def star(name, pos, size=56, on="UI/Common/Star_On", off="UI/Common/Star_Off", root=""):
    return node(name, [rt((size, size), pos), {"type": "HMUIStar", "on": root + name + "/On", "off": root + name + "/Off"}],
                [icon("Off", (size, size), (0, 0), off), icon("On", (size, size), (0, 0), on, active=False)])


def payment(name, pos, root):
    """Coins before and after paying."""
    p = root + name + "/"
    return node(name, [rt((520, 70), pos), {"type": "PaymentExchangeBuyText", "icon": p + "Icon", "txtHave": p + "Have",
                                             "txtAfter": p + "After",
                                             "pictIcons": ["Images/Icons_ja/UI_Icon01_coin", "Images/Icons_ja/UI_Icon_pint"]}]
                + image("UI/Common/Panel", color="#fff6e6", sliced=True),
                [icon("Icon", (52, 52), (-220, 0), "Images/Icons_ja/UI_Icon01_coin"),
                 text("Have", (150, 56), (-90, 0), 34, "0", bold=True, align=5),
                 text("Arrow", (60, 56), (10, 0), 34, "→", bold=True),
                 text("After", (150, 56), (120, 0), 34, "0", bold=True, align=3)])


def write(rel, tree):
    write_prefab(os.path.join(UI, rel + ".prefab"), tree)


# --- widgets ---------------------------------------------------------------------------------

def left_target_item():
    return node("LeftTargetItem", [rt((150, 170)), {"type": "LeftTargetItem", "Icon": "Icon", "Score": "Score"},
                                   {"type": "LayoutElement", "preferredWidth": 150, "preferredHeight": 170}],
                [node("Back", [full()] + image("UI/Common/Panel", color="#fffaf0", sliced=True)),
                 icon("Icon", (96, 96), (0, 24), "Images/Pieces/Puzzle_Block01_Blue01"),
                 text("Score", (146, 50), (0, -52), 32, "0/0", bold=True)])


def clear_mission_view():
    """The mission list of the start window: one tile per target, side by side."""
    rows = "Rows/"
    piece = node("PieceRow", [rt((150, 170)), {"type": "MissionTargetItem", "text": rows + "PieceRow/Count",
                                               "imageIcon": rows + "PieceRow/Icon"},
                              {"type": "LayoutElement", "preferredWidth": 150, "preferredHeight": 170}],
                 [node("Back", [full()] + image("UI/Common/Panel", color="#fffaf0", sliced=True)),
                  icon("Icon", (100, 100), (0, 26), "Images/Pieces/Puzzle_Block01_Blue01"),
                  text("Times", (40, 50), (-40, -52), 30, "×"),
                  text("Count", (100, 56), (20, -52), 42, "0", bold=True, align=3)], active=False)
    score = node("ScoreRow", [rt((300, 170)), {"type": "ScoreMissionTargetItem", "text": rows + "ScoreRow/Count"},
                              {"type": "LayoutElement", "preferredWidth": 300, "preferredHeight": 170}],
                 [node("Back", [full()] + image("UI/Common/Panel", color="#fffaf0", sliced=True)),
                  text("Caption", (280, 44), (0, 36), 30, "スコア目標", bold=True),
                  text("Count", (290, 60), (0, -26), 40, "0/0", bold=True)], active=False)
    return node("ClearMissionView", [full(), {"type": "ClearMissionView", "scoreMission": rows + "ScoreRow",
                                              "normalMission": rows + "PieceRow"}],
                [node("Rows", [full(), {"type": "HorizontalLayoutGroup", "spacing": 16, "childAlignment": 4,
                                        "childForceExpandWidth": False, "childForceExpandHeight": False,
                                        "childControlWidth": False, "childControlHeight": False}], [piece, score])])


# --- windows of the play ---------------------------------------------------------------------

def start_window():
    children = [title_bar(210, "ミッション"),
                text("Lead", (560, 50), (0, 130), 30, "これを集めてクリア！", bold=True),
                node("mission", [rt((600, 180), (0, -10))]),
                text("Hint", (560, 44), (0, -170), 26, "タップでスタート", "#8a6a50"),
                node("StageInfo", [rt((600, 120), (0, -10)), {"type": "StageInfo", "myLbl_StageInfo": "content/StageInfo/Label"}],
                     [text("Label", (600, 110), (0, 0), 60, "Stage: 1/2", "#000000", bold=True)], active=False)]
    return window("PuzzleStartWindow", {"ClearMissionViewPrefab": "UI/Puzzle/ClearMissionView",
                                        "myStageinfo": "content/StageInfo"},
                  (660, 500), children, content_pos=(0, 60), dim=0.35, dim_click="OnClick_Start")


def pause_window():
    children = [title_bar(330, "ポーズ"),
                text("Lead", (560, 44), (0, 250), 30, "のこりのミッション", bold=True),
                node("Missions", [rt((600, 180), (0, 130)), {"type": "HorizontalLayoutGroup", "spacing": 14,
                                                             "childAlignment": 4, "childForceExpandWidth": False,
                                                             "childForceExpandHeight": False, "childControlWidth": False,
                                                             "childControlHeight": False}]),
                button("Continue", (440, 100), (0, -50), "UI/Common/ButtonLarge_Green", "OnClick_Continue", "つづける", 40),
                button("Restart", (440, 100), (0, -170), "UI/Common/ButtonLarge_Orange", "OnClick_Restart", "やりなおす", 40),
                button("Map", (440, 100), (0, -290), "UI/Common/ButtonLarge_Blue", "OnClick_Map", "島にもどる", 40)]
    return window("PuzzlePauseWindow", {"missions": "content/Missions", "IsCanCloseByBackButton": True},
                  (660, 780), children, back=True)


def score_target_window():
    hard_rows = []
    for j in range(3):
        y = 60 - j * 90
        hard_rows += [icon("Star%d" % (j + 1), (60, 60), (-200, y), "UI/Common/Star_Off"),
                      icon("Clear%d" % (j + 1), (60, 60), (-200, y), "UI/Common/Star_On", active=False),
                      text("Score%d" % (j + 1), (300, 60), (40, y), 40, "0", bold=True, align=5),
                      text("Unit%d" % (j + 1), (100, 60), (230, y), 28, "点")]
    hard = node("HardPuzzle", [rt((600, 320), (0, -40))], [text("Lead", (560, 44), (0, 130), 30, "スターの目標スコア", bold=True)]
                + hard_rows, active=False)
    cat = node("CatPuzzle", [rt((600, 320), (0, -40))],
               [text("Lead", (560, 120), (0, 60), 30, "時間内にたくさん消して\nスコアをかせごう！", bold=True),
                icon("Clock", (110, 110), (0, -80), "UI/Puzzle/Icon_Time")], active=False)
    badges = node("Badges", [rt((300, 70), (0, 150))],
                  [icon("Equip", (60, 60), (-80, 0), "UI/Puzzle/Badge_Equip", active=False),
                   icon("Mood", (60, 60), (0, 0), "UI/Puzzle/Badge_Mood", active=False),
                   icon("MoodIcon", (40, 40), (30, 24), "UI/Puzzle/Icon_MoodGood", active=False),
                   icon("Heart", (60, 60), (80, 0), "Images/Icons_ja/UI_Icon02_life", active=False)])
    heroes = [icon("Hero1", (90, 90), (-240, 210), "UI/Puzzle/Icon_Hero_1", active=False),
              icon("Hero2", (90, 90), (-240, 210), "UI/Puzzle/Icon_Hero_2", active=False)]
    children = [title_bar(300, "スコア目標"), text("Bonus", (460, 56), (40, 210), 30, "", bold=True), badges] + heroes + \
               [hard, cat, button("Close", (300, 90), (0, -270), "UI/Common/ButtonLarge_Green", "CloseWindow", "とじる", 36)]
    h = "content/HardPuzzle/"
    return window("PuzzleScoreTargetWindow",
                  {"txtBonus": "content/Bonus", "objsCatPuzzle": "content/CatPuzzle", "objsHardPuzzle": "content/HardPuzzle",
                   "objEquipBonus": "content/Badges/Equip", "objMoodBonus": "content/Badges/Mood",
                   "objHeartBonus": "content/Badges/Heart", "imgIconMood": "content/Badges/MoodIcon",
                   "pictsMood": ["UI/Puzzle/Icon_MoodGood"],
                   "objsCharaIcon": ["content/Hero1", "content/Hero2"],
                   "objsClearIcon": [h + "Clear1", h + "Clear2", h + "Clear3"],
                   "valuesScore": [h + "Score1", h + "Score2", h + "Score3"], "IsCanCloseByBackButton": True},
                  (660, 720), children, back=True)


def shuffle_window():
    children = [title_bar(250, "シャッフル"),
                icon("Icon", (150, 150), (0, 110), "UI/Puzzle/Icon_Shuffle"),
                text("Text", (560, 100), (0, -20), 30, "コインを使ってピースを\nシャッフルしますか？", bold=True),
                payment("Payment", (0, -110), "content/"),
                button("Buy", (260, 96), (-140, -220), "UI/Common/ButtonLarge_Green", "OnBuyShuffle", "シャッフル", 34),
                button("Cancel", (260, 96), (140, -220), "UI/Common/ButtonLarge_Grey", "OnClick_Close", "やめる", 34)]
    return window("PuzzleShuffleWindow", {"paymentText": "content/Payment", "IsCanCloseByBackButton": True},
                  (660, 600), children, back=True)


def tutorial_window():
    blocker = lambda n: node(n, [rt((2000, 2000), (0, 0))] + image(color=[0, 0, 0, 0], raycast=True))
    children = [node("Mask", [full()] + image(color=[0, 0, 0, 0.6])),
                blocker("Up"), blocker("Down"), blocker("Right"), blocker("Left"),
                node("Click", [full()] + image(color=[0, 0, 0, 0], raycast=True) +
                     [{"type": "Button", "onClick": "OnClick", "transition": 0}]),
                node("BG", [rt((600, 220), (0, -300))] + image("UI/Common/WindowFrame", sliced=True),
                     [text("Text", (540, 170), (0, 0), 30, "", bold=True)]),
                icon("Arrow", (90, 90), (0, 0), "UI/Puzzle/Icon_Arrow")]
    return window("PuzzleTutorialWindow", {"Text": "content/BG/Text", "Arrow": "content/Arrow", "BG": "content/BG",
                                           "mat": "content/Mask", "up": "content/Up", "down": "content/Down",
                                           "right": "content/Right", "left": "content/Left", "clickImage": "content/Click",
                                           "IsCanOpenMultiple": True, "IsCanCloseByBackButton": False},
                  (750, 1334), children, canvas=2, dim=0, frame=False)


def failed_window():
    c = "content/UI/"
    normal = [text("Lead", (560, 44), (0, 350), 30, "のこりのミッション", bold=True),
              node("Missions", [rt((600, 180), (0, 230)), {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": 4,
                                                           "childForceExpandWidth": False, "childForceExpandHeight": False,
                                                           "childControlWidth": False, "childControlHeight": False}])]
    cont = node("Continue", [rt((620, 430), (0, -80))] + image("UI/Common/Panel", color="#fff0d8", sliced=True),
                [text("Lead", (560, 50), (0, 175), 32, "コンティニューしますか？", bold=True),
                 icon("AddIcon", (80, 80), (-150, 100), "UI/Puzzle/Icon_Moves"),
                 text("AddValue", (300, 70), (40, 100), 46, "手数+5", RED, bold=True),
                 node("Present", [rt((560, 90), (0, 20))],
                      [text("Lead", (200, 40), (-180, 0), 26, "おまけ", bold=True),
                       node("Content", [rt((340, 80), (80, 0)), {"type": "HorizontalLayoutGroup", "spacing": 10,
                                                                 "childAlignment": 3, "childForceExpandWidth": False,
                                                                 "childForceExpandHeight": False,
                                                                 "childControlWidth": False, "childControlHeight": False}],
                            [icon("Item", (76, 76), (0, 0), "Images/Icons_ja/UI_Icon01_coin", active=False)])],
                      active=False),
                 payment("Payment", (0, -60), c + "Normal/Continue/"),
                 button("Buy", (420, 100), (0, -160), "UI/Common/ButtonLarge_Orange", "OnClick_Continue", "コンティニュー", 38)])
    event = [node("EventObj", [rt((620, 600), (0, 60))],
                  [text("Info", (560, 50), (0, 260), 32, "", bold=True),
                   node("Rows", [rt((560, 400), (0, 20)), {"type": "VerticalLayoutGroup", "spacing": 8, "childAlignment": 1,
                                                          "childForceExpandWidth": False, "childForceExpandHeight": False,
                                                          "childControlWidth": False, "childControlHeight": False}],
                        [node("Row", [rt((540, 56)), {"type": "StageScoreMenuItem",
                                                      "myLbl_FieldName": c + "EventObj/Rows/Row/Name",
                                                      "myLbl_Score": c + "EventObj/Rows/Row/Score"}]
                              + image("UI/Common/Panel", sliced=True),
                              [text("Name", (320, 50), (-100, 0), 28, "", align=3), text("Score", (180, 50), (160, 0), 30, "0",
                                                                                         bold=True, align=5)])]),
                   node("Final", [rt((540, 70), (0, -230)), {"type": "StageScoreMenuItem",
                                                              "myLbl_FieldName": c + "EventObj/Final/Name",
                                                              "myLbl_Score": c + "EventObj/Final/Score"}]
                        + image("UI/Common/Panel", color="#ffe08a", sliced=True),
                        [text("Name", (320, 60), (-100, 0), 30, "", bold=True, align=3),
                         text("Score", (180, 60), (160, 0), 36, "0", RED, bold=True, align=5)])], active=False),
             node("EventInfo", [rt((620, 120), (0, -380))],
                  [button("Exit", (260, 90), (-140, 0), "UI/Common/ButtonLarge_Grey", "OnClick_Close", "閉じる", 32),
                   button("Leaderboard", (260, 90), (140, 0), "UI/Common/ButtonLarge_Blue", None, "LEADERBOARD", 26),
                   text("InfoButton", (10, 10), (0, 0), 10, "", active=False)], active=False)]
    body = node("UI", [full()], [title_bar(460, "しっぱい…"), node("Normal", [full()], [normal[0], cont]), normal[1]] + event +
                [node("NormalInfo", [rt((620, 110), (0, -380))],
                      [button("GiveUp", (300, 90), (-160, 0), "UI/Common/ButtonLarge_Grey", "OnClick_Close", "あきらめる", 32),
                       button("Look", (260, 90), (160, 0), "UI/Common/ButtonLarge_Blue", "OnClick_HideUI", "盤面を見る", 30)])])
    children = [body, button("ShowUI", (300, 90), (0, -560), "UI/Common/ButtonLarge_Green", "OnClick_ShowUI", "もどる", 34,
                             active=False)]
    n = c + "Normal/"
    comp = {"paymentExchangeBuyText": n + "Continue/Payment", "continueObj": n + "Continue", "missions": c + "Missions",
            "addValue": n + "Continue/AddValue", "IconAddValue": n + "Continue/AddIcon",
            "pictIconMissions": ["UI/Puzzle/Icon_Moves", "UI/Puzzle/Icon_Time"],
            "myNormalObj": c + "Normal", "myNormalinfo": c + "NormalInfo", "myEventObj": c + "EventObj",
            "myEventinfo": c + "EventInfo", "myTitle": c + "TitleBar/Title", "mylbl_EventExitButton": c + "EventInfo/Exit/Label",
            "mylbl_EventLeaderBoardButton": c + "EventInfo/Leaderboard/Label", "mylbl_EventInfoButton": c + "EventInfo/InfoButton",
            "mylbl_EventInfoTitle": c + "EventObj/Info", "btnShowUI": "content/ShowUI", "ui": c.rstrip("/"),
            "contentImage": "content/Frame", "myRef_StageScore": c + "EventObj/Rows/Row",
            "myObj_StageScoreView": c + "EventObj/Rows", "myFinalStageScoreItem": c + "EventObj/Final",
            "rootPresent": n + "Continue/Present", "presentContent": n + "Continue/Present/Content",
            "present": n + "Continue/Present/Content/Item", "IsCanCloseByBackButton": True}
    return window("PuzzleFailedWindow", comp, (680, 1020), children, back=True, content_pos=(0, 20))


def item_effect_window():
    icons = node("Icons", [rt((600, 160), (0, 270)), {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": 4,
                                                      "childForceExpandWidth": False, "childForceExpandHeight": False,
                                                      "childControlWidth": False, "childControlHeight": False}],
                 [node("Item%d" % i, [rt((150, 150)), {"type": "LayoutElement", "preferredWidth": 150, "preferredHeight": 150}]
                       + image("UI/Common/Panel", color="#fff6e6", sliced=True),
                       [icon("Icon", (120, 120), (0, 0), s)], active=False)
                  for i, s in ((1, "Images/Icons_ja/Puzzle_Item01"), (2, "Images/Icons_ja/Puzzle_Block02_ColorBomb01"),
                               (3, "Images/Icons_ja/Puzzle_Block03_Green02"))])
    black = node("Black", [full()] + image(color=[0, 0, 0, 0.45]))
    children = [black, text("Lead", (600, 60), (0, 160), 38, "アイテムを使います", WHITE, bold=True, outline="#00000080"), icons]
    return window("PuzzleItemEffectWindow", {"black": "content/Black", "iconItem1": "content/Icons/Item1",
                                             "iconItem2": "content/Icons/Item2", "iconItem3": "content/Icons/Item3"},
                  (750, 1334), children, dim=0, frame=False)


# --- result pages ----------------------------------------------------------------------------

def result_bg_window():
    def counter(name, x, sprite, value):
        return node(name, [rt((220, 80), (x, 0))] + image("UI/Common/Panel", color="#fff6e6", sliced=True),
                    [icon("Icon", (64, 64), (-70, 0), sprite), text("Num", (140, 64), (30, 0), 36, value, bold=True)])
    header = node("Header", [rt((720, 130), (0, -90), (0.5, 1), (0.5, 1))],
                  [counter("Heart", -240, "Images/Icons_ja/UI_Icon02_life", "0"),
                   text("HeartTime", (200, 40), (-240, -60), 26, "MAX", WHITE, bold=True, outline="#00000080"),
                   counter("Coin", 0, "Images/Icons_ja/UI_Icon01_coin", "0"),
                   counter("Star", 240, "Images/Icons_ja/UI_Icon03_cost", "0")])
    banner = node("Banner", [rt((620, 200), (0, 400))],
                  [text("Clear", (620, 140), (0, 0), 96, "CLEAR!", "#ffd640", bold=True, outline="#6e3e00")])
    back = node("Back", [full()] + image(color=[0.98, 0.86, 0.62, 0.92]))
    c = "content/Header/"
    return window("ResultBGWindow", {"numHeart": c + "Heart/Num", "txtTimeHeart": c + "HeartTime", "numCoin": c + "Coin/Num",
                                     "numStar": c + "Star/Num"},
                  (750, 1334), [back, header, banner], canvas=0, dim=0, frame=False)


def result_reward_window():
    def group(name, sprite):
        return node(name, [rt((160, 200), (0, 45))],
                    [panel("Back", (150, 150), (0, 20)), icon("Icon", (110, 110), (0, 20), sprite),
                     text("Num", (160, 56), (0, -80), 40, "0", bold=True)], active=False)
    children = [title_bar(250, "ごほうび"),
                node("Rewards", [rt((640, 260), (0, 20))],
                     [group("Star", "Images/Icons_ja/UI_Icon03_cost"), group("Heart", "Images/Icons_ja/UI_Icon02_life"),
                      group("Coin", "Images/Icons_ja/UI_Icon01_coin"), group("Medal", "Images/Icons_ja/UI_Icon_pint")]),
                button("Next", (300, 96), (0, -220), "UI/Common/ButtonLarge_Green", "OnClick_Next", "つぎへ", 38)]
    r = "content/Rewards/"
    return window("ResultRewardWindow", {"m_PresentStarNum": r + "Star/Num", "m_PresentHeartNum": r + "Heart/Num",
                                         "m_PresentCoinNum": r + "Coin/Num", "m_PresentMedalNum": r + "Medal/Num",
                                         "objStar": r + "Star", "objHeart": r + "Heart", "objCoin": r + "Coin",
                                         "objMedal": r + "Medal"},
                  (680, 620), children, dim=0.2, content_pos=(0, -60))


def result_bonds_window():
    children = [title_bar(290, "なかよし度"),
                icon("Heart", (120, 120), (0, 170), "UI/Puzzle/Icon_Bond"),
                icon("LevelUp", (170, 70), (150, 200), "UI/Puzzle/Badge_LevelUp", active=False),
                text("Message", (600, 56), (0, 70), 34, "", bold=True),
                bar("Bar", (560, 56), (0, -10), "UI/Puzzle/Bond_Fill", root="content/"),
                text("Level", (600, 50), (0, -80), 28, "", bold=True),
                button("Next", (300, 96), (0, -220), "UI/Common/ButtonLarge_Green", "OnClick_Next", "つぎへ", 38, active=False),
                button("Back", (260, 96), (-150, -220), "UI/Common/ButtonLarge_Blue", "OnClick_Next", "島へ", 38, active=False),
                button("Continus", (260, 96), (150, -220), "UI/Common/ButtonLarge_Orange", "OnClick_Next", "つぎのステージ", 30,
                       active=False)]
    return window("ResultBondsWindow", {"m_SliderBondsLevel": "content/Bar", "m_BondsLevel": "content/Level",
                                        "m_SystemMessage": "content/Message", "m_btnNext": "content/Next",
                                        "m_btnBack": "content/Back", "m_btnContinus": "content/Continus",
                                        "m_iconLevelUp": "content/LevelUp"},
                  (680, 680), children, dim=0.2, content_pos=(0, -60))


def result_score_window():
    def bonus_row(name, label, y):
        return node(name, [rt((560, 50), (0, y))],
                    [text("Label", (240, 46), (-150, 0), 28, label, align=3),
                     text("Pct", (120, 46), (20, 0), 28, "(0%)"),
                     text("Point", (160, 46), (190, 0), 30, "0", bold=True, align=5)])
    e = "content/StarEffect/"
    effect = node("StarEffect", [rt((600, 160), (0, 260)), {"type": "ResultScoreEffect", "star1": e + "Star1", "star2": e + "Star2",
                                                            "star3": e + "Star3", "clear": e + "Clear", "no_clear": e + "NoClear",
                                                            "all_clear": e + "AllClear"}]
                  + image(color=[0, 0, 0, 0], raycast=True) + [{"type": "Button", "onClick": "OnClick", "transition": 0}],
                  [star("Star1", (-130, 20), 90, root=e), star("Star2", (0, 40), 110, root=e), star("Star3", (130, 20), 90, root=e),
                   text("Clear", (400, 50), (0, -60), 36, "クリア！", "#e07a00", bold=True, active=False),
                   text("AllClear", (400, 50), (0, -60), 36, "オールクリア！", RED, bold=True, active=False),
                   text("NoClear", (400, 50), (0, -60), 36, "スターなし", "#8a6a50", bold=True, active=False)], active=False)
    children = [title_bar(400, "スコア"), effect,
                icon("NewRecord", (200, 80), (200, 170), "UI/Puzzle/Badge_NewRecord", active=False),
                text("Score", (560, 100), (0, 120), 72, "0", bold=True),
                panel("Bonuses", (600, 260), (0, -70), [
                    bonus_row("Level", "レベルボーナス", 90), bonus_row("Mood", "きぶんボーナス", 30),
                    bonus_row("Equip", "きせかえボーナス", -30), bonus_row("Heart", "ハートボーナス", -90)]),
                button("Back", (260, 96), (-150, -320), "UI/Common/ButtonLarge_Blue", "OnClick_Close", "島へ", 38),
                button("Retry", (260, 96), (150, -320), "UI/Common/ButtonLarge_Orange", "OnClick_Close", "もう一度", 34)]
    b = "content/Bonuses/"
    return window("ResultScoreWindow", {"txtScore": "content/Score", "txtLevelBonus": b + "Level/Pct",
                                        "txtMoodBonus": b + "Mood/Pct", "txtEquipBonus": b + "Equip/Pct",
                                        "txtHeartBonus": b + "Heart/Pct", "txtLevelBonusPoint": b + "Level/Point",
                                        "txtMoodBonusPoint": b + "Mood/Point", "txtEquipBonusPoint": b + "Equip/Point",
                                        "txtHeartBonusPoint": b + "Heart/Point", "btnBack": "content/Back",
                                        "btnRetry": "content/Retry", "imageScoreRank": "content/NewRecord",
                                        "scoreEffect": "content/StarEffect"},
                  (680, 900), children, dim=0.2, content_pos=(0, -40))


def main():
    write("Widget/LeftTargetItem", left_target_item())
    write("Puzzle/ClearMissionView", clear_mission_view())
    for make in (start_window, pause_window, score_target_window, shuffle_window, tutorial_window, failed_window,
                 item_effect_window, result_bg_window, result_reward_window, result_bonds_window, result_score_window):
        tree = make()
        write("Puzzle/" + tree["name"], tree)


if __name__ == "__main__":
    main()


# --- the heads-up display: the parts this file keeps in PuzzleMainWindow.prefab -------------

DIGIT = 28 / 1.42857  # the number sprites' width on the canvas
BOTTOM_BUTTON = (190, 76)


def sprite_number(name, pos, digits, scale, root):
    """A SpriteNumber of UI digits, centred; the object's own scale sizes it."""
    step = 0.9 * DIGIT
    kids = [node(str(i), [rt((DIGIT, 28), (step * (i + 0.5), 0)), {"type": "UINumObject", "ImageRenderer": root + name + "/content/" + str(i)}]
                 + image("Images/Pieces/Puzzle_Num0")) for i in range(digits)]
    n = node(name, [rt((digits * step, 30), pos), {"type": "SpriteNumber", "RendererMode": 1, "Align": 1, "maxDigit": digits,
                                                   "numberSpace": 0.1, "isFillZero": False, "AniSpeed": 0.2, "NumScale": 1,
                                                   "NumSprite": ["Images/Pieces/Puzzle_Num%d" % d for d in range(10)],
                                                   "content": root + name + "/content"}],
             [node("content", [rt((0, 0), (0, 0))], kids)])
    n["components"][0]["localScale"] = [scale, scale, 1]
    return n


def find(n, name):
    if n["name"] == name:
        return n
    for c in n.get("children", []):
        r = find(c, name)
        if r:
            return r
    return None


def parent_of(n, name):
    for c in n.get("children", []):
        if c["name"] == name:
            return n
        r = parent_of(c, name)
        if r:
            return r
    return None


def replace_child(tree, name, new):
    p = parent_of(tree, name)
    if p is None:
        p = find(tree, new.pop("_parent"))
        p.setdefault("children", []).append(new)
        return
    new.pop("_parent", None)
    p["children"] = [new if c["name"] == name else c for c in p["children"]]


def main_window():
    path = os.path.join(UI, "Puzzle", "PuzzleMainWindow.prefab")
    with open(path, encoding="utf-8") as f:
        tree = json.load(f)
    top = "content/Top/"
    score = node("ScoreView", [rt((236, 120), (-14, 52))] + image("UI/Common/Panel", sliced=True) +
                 [{"type": "ScoreView", "spriteNumber": top + "ScoreView/Number"}],
                 [text("Label", (220, 34), (0, 36), 22, "スコア", bold=True),
                  sprite_number("Number", (0, -12), 7, 1.9, top + "ScoreView/")])
    score["_parent"] = "Top"
    replace_child(tree, "ScoreView", score)
    h = top + "HardModeScoreView/"
    hard = node("HardModeScoreView", [rt((236, 120), (-14, 52))] + image("UI/Common/Panel", sliced=True) +
                [{"type": "HardModeScoreView", "spriteNumber": h + "Number", "slider": h + "Bar", "sliderMaxWidth": 196,
                  "star1": h + "Stars/Star1", "star2": h + "Stars/Star2", "star3": h + "Stars/Star3"}],
                [text("Label", (220, 30), (0, 40), 20, "スコア", bold=True),
                 sprite_number("Number", (0, 6), 7, 1.6, h),
                 bar("Bar", (210, 22), (0, -34), root=h),
                 node("Stars", [rt((196, 30), (0, -34), (0.5, 0.5), (0.5, 0.5))],
                      [dict(star("Star%d" % i, (0, 0), 30, root=h + "Stars/"),
                            components=[rt((30, 30), (0, 0), (0, 0.5), (0, 0.5)),
                                        {"type": "HMUIStar", "on": h + "Stars/Star%d/On" % i, "off": h + "Stars/Star%d/Off" % i}])
                       for i in (1, 2, 3)])], active=False)
    hard["_parent"] = "Top"
    replace_child(tree, "HardModeScoreView", hard)
    # The partner cat's skill button takes the middle of the bottom row: pause and shuffle
    # stand to its left, the score target (cat and hard-mode puzzles) under the scoop.
    shuffle = button("btnShuffle", BOTTOM_BUTTON, (-250, -48), "UI/Common/ButtonSmall_Pink", "OnClickShuffleButton", None,
                     children=[icon("Icon", (60, 60), (-58, 0), "UI/Puzzle/Icon_Shuffle"),
                               text("Text", (130, 56), (28, 0), 22, "シャッフル", WHITE, bold=True, outline="#00000060")])
    shuffle["_parent"] = "Bottom"
    replace_child(tree, "btnShuffle", shuffle)
    for name, pos in (("btnPause", (-250, 42)), ("btnScoreTarget", (250, -48))):
        comps = find(tree, name)["components"]
        r = next(c for c in comps if c["type"] == "RectTransform")
        r["sizeDelta"] = list(BOTTOM_BUTTON)
        r["anchoredPosition"] = list(pos)
        if not any(c["type"] == CLICK["type"] for c in comps):
            comps.insert(next(i for i, c in enumerate(comps) if c["type"] == "Button") + 1, dict(CLICK))
    mood = find(tree, "Mood")
    if mood is not None and not find(mood, "MoodIcon"):
        mood.setdefault("children", []).append(icon("MoodIcon", (20, 20), (10, 10), "UI/Puzzle/Icon_MoodGood", active=False))
    # The back fade's part over the display: panels that ShowBackFade lays around the board
    # (the board itself is darkened in its own world, under the lifted pieces).
    fade = node("BackFade", [full()],
                [node(side, [rt((0, 0), (0, 0), (0, 0), (0, 0), (0, 0))] + image(color="#00000099"))
                 for side in ("Up", "Down", "Left", "Right")], active=False)
    fade["_parent"] = "content"
    replace_child(tree, "BackFade", fade)
    comp = next(c for c in tree["components"] if c["type"] == "PuzzleMainWindow")
    comp["pictsMood"] = ["UI/Puzzle/Icon_MoodGood"]
    comp["imgMoodIcon"] = "content/Top/ScoreBonus/Badges/Mood/MoodIcon"
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main_window()
