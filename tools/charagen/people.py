"""The player's avatar (a boy or a girl) and the maid, as small round-headed figures seen
from the front (south), from behind (north) and from the side (east), in every pose of
their animation set.

A frame is 120 x 180 pixels with the feet on the ground line at y = GROUND; at 200 pixels
per world unit a figure is a little under a unit tall.
"""
from shapes import ell, inked, line, light, poly, rect, shade, shadow, text

W, H = 120, 180
GROUND = 168
PIVOT = [0.5, round(1 - GROUND / H, 4)]

SKIN = "#ffe3cc"
SKIN_SHADE = "#f2c4a6"

# The avatar follows the title screen's hero figures: the boy with short brown hair, a blue
# shirt with a yellow star, navy shorts and blue shoes; the girl with long brown hair, a pink
# heart in it, a pink dress with a white heart and pink shoes.
LOOKS = {
    "boy": dict(ink="#4a2a18", hair="#7a4a24", hairLight="#a8703e", top="#3a9cf0", topLight="#8fd0ff",
                bottom="#3a4a7a", shoe="#3a6ab0", eye="#3a2414", style="short", accent="#ffe27a"),
    "girl": dict(ink="#5a2a14", hair="#b8703a", hairLight="#e8a866", top="#ff6fa6", topLight="#ffd0e6",
                 bottom="#ff6fa6", shoe="#d04a7a", eye="#3a2414", style="long", accent="#ff5f9c",
                 skirt=True),
    "maid": dict(ink="#2e2430", hair="#3a2c3e", hairLight="#6a5470", top="#2e3550", topLight="#5a6488",
                 bottom="#2e3550", shoe="#2a2226", eye="#5a3a2a", style="bun", accent="#ffffff", skirt=True,
                 apron=True),
}


def heart(cx, cy, w, h, fill, rot=0.0):
    layer = {"shape": "heart", "rect": [round(cx - w / 2, 2), round(cy - h / 2, 2), round(w, 2), round(h, 2)],
             "fill": fill}
    if rot:
        layer["rotate"] = round(rot, 2)
    return layer


def star(cx, cy, r, fill):
    return {"shape": "star", "count": 5, "inner": 0.45, "rect": [round(cx - r, 2), round(cy - r, 2), round(2 * r, 2),
                                                                  round(2 * r, 2)], "fill": fill}


HEAD_R = 27


# --- heads ----------------------------------------------------------------------------

def face(k, cx, cy, r, eyes="open", mouth="smile"):
    ink = k["ink"]
    out = []
    for s in (-1, 1):
        ex = cx + s * 0.36 * r
        ey = cy + 0.12 * r
        if eyes == "closed":
            out.append(line([(ex - 5, ey), (ex, ey + 3), (ex + 5, ey)], 2.6, ink))
        elif eyes == "happy":
            out.append(line([(ex - 5, ey + 2), (ex, ey - 3), (ex + 5, ey + 2)], 2.6, ink))
        else:
            out.append(ell(ex, ey, 4.2, 5.8, k["eye"]))
            out.append(ell(ex + 1.2, ey - 2, 1.8, 1.8, "#ffffff"))
        out.append(ell(cx + s * 0.62 * r, cy + 0.42 * r, 5, 3, "#ff9ab0", opacity=0.7))
    if mouth == "open":
        out.append(ell(cx, cy + 0.5 * r, 4, 4.5, "#c0405a"))
    elif mouth == "smile":
        out.append(line([(cx - 4, cy + 0.46 * r), (cx, cy + 0.52 * r), (cx + 4, cy + 0.46 * r)], 2.2, "#a0402a"))
    return out


def hair_front(k, cx, cy, r):
    """Hair in front of the face: the cap with bangs, and the style's extras."""
    ink = k["ink"]
    out = []
    cap = poly([(cx - 1.02 * r, cy + 0.1 * r), (cx - 0.95 * r, cy - 0.6 * r), (cx - 0.4 * r, cy - 1.05 * r),
                (cx + 0.4 * r, cy - 1.05 * r), (cx + 0.95 * r, cy - 0.6 * r), (cx + 1.02 * r, cy + 0.1 * r),
                (cx + 0.7 * r, cy - 0.25 * r), (cx + 0.35 * r, cy - 0.1 * r), (cx + 0.1 * r, cy - 0.32 * r),
                (cx - 0.2 * r, cy - 0.12 * r), (cx - 0.55 * r, cy - 0.28 * r), (cx - 0.8 * r, cy - 0.05 * r)],
               k["hair"], 4)
    out += inked([cap], ink)
    out.append(ell(cx - 0.35 * r, cy - 0.7 * r, 0.35 * r, 0.12 * r, k["hairLight"], rot=-20, opacity=0.8))
    if k["style"] == "bun":
        # The maid's frilled headband.
        out += inked([rect(cx - 0.7 * r, cy - 1.08 * r, 1.4 * r, 0.26 * r, 5, "#ffffff")], ink, 1.8)
        for i in range(5):
            out.append(ell(cx - 0.56 * r + i * 0.28 * r, cy - 1.08 * r, 3, 2.4, "#ffffff"))
    if k["style"] == "long":
        out += inked([heart(cx + 0.78 * r, cy - 0.86 * r, 15, 13, k["accent"], rot=20)], ink, 1.6)
    return out


def hair_behind(k, cx, cy, r, view):
    """Hair drawn before the head: the girl's long hair, the maid's bun."""
    ink = k["ink"]
    out = []
    if k["style"] == "long":
        back = shade(k["hair"], 0.12)
        if view == "S":
            out += inked([rect(cx - 1.1 * r, cy - 0.7 * r, 2.2 * r, 1.95 * r, 0.7 * r, back)], ink)
        elif view == "E":
            out += inked([rect(cx - 1.08 * r, cy - 0.6 * r, 1.05 * r, 1.85 * r, 0.5 * r, back, rot=6)], ink)
    if k["style"] == "bun" and view in ("N", "E"):
        x = cx if view == "N" else cx - 0.75 * r
        out += inked([ell(x, cy - 0.55 * r, 0.38 * r, 0.34 * r, k["hair"])], ink)
    return out


def head_front(k, cx, cy, eyes="open", mouth="smile"):
    r = HEAD_R
    out = hair_behind(k, cx, cy, r, "S")
    out += inked([ell(cx, cy, r, r * 0.95, SKIN)], k["ink"])
    out += face(k, cx, cy, r, eyes, mouth)
    out += hair_front(k, cx, cy, r)
    return out


def head_back(k, cx, cy):
    r = HEAD_R
    out = hair_behind(k, cx, cy, r, "N")
    parts = [ell(cx, cy, r, r * 0.95, k["hair"])]
    if k["style"] == "long":
        parts.append(rect(cx - 1.05 * r, cy - 0.3 * r, 2.1 * r, 1.6 * r, 0.6 * r, k["hair"]))
    out += inked(parts, k["ink"])
    if k["style"] == "long":
        out.append(line([(cx, cy - 0.1 * r), (cx, cy + 1.2 * r)], 1.6, shade(k["hair"], 0.3), opacity=0.6))
    out.append(ell(cx - 0.3 * r, cy - 0.5 * r, 0.4 * r, 0.16 * r, k["hairLight"], rot=-15, opacity=0.7))
    if k["style"] == "bun":
        out += inked([ell(cx, cy - 0.55 * r, 0.38 * r, 0.34 * r, k["hair"])], k["ink"])
        out.append(line([(cx - 0.7 * r, cy - 0.95 * r), (cx + 0.7 * r, cy - 0.95 * r)], 4, "#ffffff"))
    if k["style"] == "long":
        out += inked([heart(cx - 0.78 * r, cy - 0.86 * r, 15, 13, k["accent"], rot=-20)], k["ink"], 1.6)
    return out


def head_side(k, cx, cy, eyes="open", mouth="smile"):
    r = HEAD_R
    ink = k["ink"]
    out = hair_behind(k, cx, cy, r, "E")
    out += inked([ell(cx, cy, r, r * 0.95, SKIN)], ink)
    # Hair over the back and the top; the face looks east.
    out.append(poly([(cx - 1.02 * r, cy + 0.4 * r), (cx - 1.0 * r, cy - 0.5 * r), (cx - 0.4 * r, cy - 1.0 * r),
                     (cx + 0.5 * r, cy - 0.98 * r), (cx + 0.98 * r, cy - 0.35 * r), (cx + 0.6 * r, cy - 0.3 * r),
                     (cx + 0.2 * r, cy - 0.15 * r), (cx - 0.1 * r, cy + 0.1 * r), (cx - 0.35 * r, cy + 0.55 * r)],
                    k["hair"], 4, clip=True))
    out.append(ell(cx - 0.2 * r, cy - 0.72 * r, 0.4 * r, 0.12 * r, k["hairLight"], rot=-10, opacity=0.8, clip=True))
    ex, ey = cx + 0.52 * r, cy + 0.12 * r
    if eyes == "closed":
        out.append(line([(ex - 4, ey), (ex, ey + 3), (ex + 4, ey)], 2.6, ink))
    else:
        out.append(ell(ex, ey, 3.6, 5.6, k["eye"]))
        out.append(ell(ex + 1.2, ey - 2, 1.6, 1.6, "#ffffff"))
    out.append(ell(cx + 0.55 * r, cy + 0.45 * r, 4.5, 2.8, "#ff9ab0", opacity=0.7))
    if mouth == "open":
        out.append(ell(cx + 0.8 * r, cy + 0.5 * r, 3, 3.6, "#c0405a"))
    out.append(ell(cx - 0.12 * r, cy + 0.12 * r, 4, 5.5, SKIN_SHADE))  # the ear
    if k["style"] == "bun":
        out += inked([rect(cx - 0.2 * r, cy - 1.08 * r, 0.9 * r, 0.24 * r, 5, "#ffffff", rot=14)], ink, 1.8)
    if k["style"] == "long":
        out += inked([heart(cx - 0.2 * r, cy - 0.98 * r, 14, 12, k["accent"], rot=10)], ink, 1.6)
    return out


# --- bodies ---------------------------------------------------------------------------

def torso_front(k, cx, top, bottom, back_view=False):
    ink = k["ink"]
    out = []
    w = 17
    shirt = poly([(cx - w + 3, top), (cx + w - 3, top), (cx + w + 1, bottom), (cx - w - 1, bottom)], k["top"], 5)
    parts = [shirt]
    if k.get("skirt"):
        parts.append(poly([(cx - w + 1, bottom - 10), (cx + w - 1, bottom - 10), (cx + w + 8, bottom + 12),
                           (cx - w - 8, bottom + 12)], k["bottom"], 5))
    out += inked(parts, ink)
    if k.get("apron") and not back_view:
        out += inked([poly([(cx - 11, top + 8), (cx + 11, top + 8), (cx + 15, bottom + 10), (cx - 15, bottom + 10)],
                           "#ffffff", 4)], ink, 1.8)
        out.append(line([(cx - 10, top + 14), (cx + 10, top + 14)], 2, "#e6e0ea"))
    if k.get("apron") and back_view:
        out.append(line([(cx - w, top + 16), (cx + w, top + 16)], 3, "#ffffff"))
        out += inked([ell(cx, top + 17, 7, 4, "#ffffff")], ink, 1.6)
    if not k.get("apron") and not back_view:
        out.append(ell(cx, top + 3, 8, 4, SKIN))  # the neck opening
        if k["style"] == "short":
            out += inked([star(cx, top + 16, 6, k["accent"])], ink, 1.2)  # the star on the shirt
        else:
            out += inked([heart(cx, top + 15, 10, 9, "#ffffff")], ink, 1.2)  # the heart on the dress
    out.append(ell(cx - 7, top + 10, 4, 8, k["topLight"], opacity=0.45, clip=True))
    return out


def legs_front(k, cx, hip, lift=(0, 0)):
    ink = k["ink"]
    out = []
    for i, s in enumerate((-1, 1)):
        x = cx + s * 7
        foot = GROUND - 4 - lift[i]
        leg_col = SKIN if k.get("skirt") else k["bottom"]
        out += inked([line([(x, hip), (x, foot - 3)], 9, leg_col)], ink)
        out += inked([ell(x + s * 1, foot, 7, 4.6, k["shoe"])], ink)
    return out


def arms_front(k, cx, shoulder, swing=(0, 0), pose="down"):
    ink = k["ink"]
    out = []
    for i, s in enumerate((-1, 1)):
        x0, y0 = cx + s * 15, shoulder
        if pose == "down":
            hand = (cx + s * 22, shoulder + 22 - swing[i])
        elif pose == "up":  # singing: arms open
            hand = (cx + s * 30, shoulder - 6 + (3 if i else 0))
        elif pose == "hold":  # reading: hands in front
            hand = (cx + s * 8, shoulder + 18)
        else:  # on the knees
            hand = (cx + s * 14, shoulder + 20)
        out += arm(k, (x0, y0), hand)
    return out


def arm(k, shoulder, hand, col=None):
    """An arm to the hand; the boy and the girl wear short sleeves as on the title screen."""
    ink = k["ink"]
    top = col or k["top"]
    if k.get("apron"):
        out = inked([line([shoulder, hand], 8, top)], ink)
    else:
        skin = SKIN if col is None else shade(SKIN, 0.15)
        elbow = (shoulder[0] + 0.4 * (hand[0] - shoulder[0]), shoulder[1] + 0.4 * (hand[1] - shoulder[1]))
        out = inked([line([shoulder, hand], 6.5, skin)], ink)
        out += inked([line([shoulder, elbow], 9, top)], ink, 2)
    out += inked([ell(hand[0], hand[1], 4.2, 4.2, SKIN)], ink, 1.8)
    return out


def front_figure(k, phase=None, bob=0.0, eyes="open", mouth="smile", arms="down"):
    cx = W / 2
    hip = GROUND - 32 + bob
    lift = (0, 0) if phase is None else [(0, 4), (0, 0), (4, 0), (0, 0)][phase]
    swing = (0, 0) if phase is None else [(4, -4), (0, 0), (-4, 4), (0, 0)][phase]
    out = [shadow(cx, GROUND - 1, 22, 5)]
    out += legs_front(k, cx, hip, lift)
    out += torso_front(k, cx, hip - 30, hip + 2)
    out += arms_front(k, cx, hip - 26, swing, arms)
    out += head_front(k, cx, hip - 54, eyes, mouth)
    return out


def back_figure(k, phase=None, bob=0.0):
    cx = W / 2
    hip = GROUND - 32 + bob
    lift = (0, 0) if phase is None else [(0, 4), (0, 0), (4, 0), (0, 0)][phase]
    swing = (0, 0) if phase is None else [(-4, 4), (0, 0), (4, -4), (0, 0)][phase]
    out = [shadow(cx, GROUND - 1, 22, 5)]
    out += legs_front(k, cx, hip, lift)
    out += arms_front(k, cx, hip - 26, swing, "down")
    out += torso_front(k, cx, hip - 30, hip + 2, back_view=True)
    out += head_back(k, cx, hip - 54)
    return out


def side_figure(k, phase=None, bob=0.0, eyes="open"):
    ink = k["ink"]
    cx = W / 2
    hip = GROUND - 32 + bob
    s = 0 if phase is None else [9, 0, -9, 0][phase]
    lift = (0, 0) if phase is None else [(0, 0), (4, 0), (0, 0), (0, 4)][phase]
    out = [shadow(cx, GROUND - 1, 20, 5)]
    leg_col = SKIN if k.get("skirt") else k["bottom"]
    # Far leg and arm a shade darker, then the body, then the near leg and arm.
    for sign, near in ((-1, False), (1, True)):
        if near:
            continue
        foot = (cx + sign * s, GROUND - 4 - lift[1])
        out += inked([line([(cx, hip), (foot[0], foot[1] - 3)], 9, shade(leg_col, 0.15))], ink)
        out += inked([ell(foot[0] + 3, foot[1], 7, 4.4, shade(k["shoe"], 0.15))], ink)
    out += arm(k, (cx, hip - 24), (cx - s * 0.8, hip - 2), shade(k["top"], 0.2))[:-2]
    parts = [poly([(cx - 12, hip - 30), (cx + 10, hip - 30), (cx + 13, hip + 2), (cx - 14, hip + 2)], k["top"], 5)]
    if k.get("skirt"):
        parts.append(poly([(cx - 13, hip - 8), (cx + 12, hip - 8), (cx + 18, hip + 12), (cx - 18, hip + 12)],
                          k["bottom"], 5))
    out += inked(parts, ink)
    if k.get("apron"):
        out += inked([poly([(cx + 2, hip - 22), (cx + 12, hip - 22), (cx + 17, hip + 10), (cx + 4, hip + 10)],
                           "#ffffff", 3)], ink, 1.6)
    foot = (cx + s, GROUND - 4 - lift[0])
    out += inked([line([(cx, hip), (foot[0], foot[1] - 3)], 9, leg_col)], ink)
    out += inked([ell(foot[0] + 3, foot[1], 7, 4.4, k["shoe"])], ink)
    hand = (cx + s * 0.8 + 2, hip - 2)
    out += arm(k, (cx, hip - 24), hand)
    out += head_side(k, cx + 2, hip - 54, eyes)
    return out


def sitting_front(k, t=1.0, eyes="open", mouth="smile"):
    """Sitting on the ground facing south; t from 0 (standing) to 1 (seated)."""
    ink = k["ink"]
    cx = W / 2
    hip = GROUND - 32 + 20 * t
    out = [shadow(cx, GROUND - 1, 24, 5)]
    leg_col = SKIN if k.get("skirt") else k["bottom"]
    for s in (-1, 1):
        knee = (cx + s * 14 * t + s * 7 * (1 - t), GROUND - 8 - 4 * t)
        out += inked([line([(cx + s * 6, hip), knee], 9, leg_col)], ink)
        out += inked([ell(knee[0] + s * 3, GROUND - 4, 7, 4.6, k["shoe"])], ink)
    out += torso_front(k, cx, hip - 30, hip + 2)
    out += arms_front(k, cx, hip - 26, (0, 0), "knees" if t > 0.5 else "down")
    out += head_front(k, cx, hip - 54, eyes, mouth)
    return out


def lying(k, t=1.0, eyes="closed"):
    """Lying down on the side for a nap (seen from the side, head to the east)."""
    ink = k["ink"]
    cx = W / 2 - 8
    out = [shadow(cx + 6, GROUND - 1, 40, 6)]
    if t < 0.99:
        return sitting_front(k, 0.6, eyes="open")
    y = GROUND - 14
    leg_col = SKIN if k.get("skirt") else k["bottom"]
    out += inked([line([(cx - 6, y + 2), (cx - 30, y + 4)], 9, leg_col)], ink)
    out += inked([ell(cx - 34, y + 4, 4.4, 6.5, k["shoe"])], ink)
    parts = [rect(cx - 14, y - 10, 30, 22, 9, k["top"])]
    if k.get("skirt"):
        parts.append(poly([(cx - 8, y - 12), (cx - 8, y + 12), (cx - 26, y + 14), (cx - 26, y - 14)], k["bottom"], 5))
    out += inked(parts, ink)
    out += arm(k, (cx + 8, y - 6), (cx + 26, y + 6))[:-2]
    out += head_side(k, cx + 34, y - 6, eyes)
    # A small pillow of grass under the head.
    return out


def book_layers():
    ink = "#4a2a18"
    return inked([rect(2, 4, 40, 28, 4, "#3a8a5a"), rect(5, 7, 16, 22, 2, "#fff8e8"), rect(23, 7, 16, 22, 2, "#fff8e8")],
                 ink, 2) + [line([(22, 6), (22, 30)], 2, "#2a6a40")] + \
        [line([(8, 12 + 4 * i), (18, 12 + 4 * i)], 1.4, "#b0a890") for i in range(4)] + \
        [line([(26, 12 + 4 * i), (36, 12 + 4 * i)], 1.4, "#b0a890") for i in range(4)]


def note_layers(ch):
    return [text(ch, 0, 0, 40, 40, 30, "#ffd24a", stroke="#7a3a10", strokeWidth=3)]


def zzz(k):
    return [text("z", 80 + 13 * i, 100 - 14 * i - 4 * k, 26, 26, 22 - 5 * i, "#ffffff", stroke="#3a4a8a",
                 strokeWidth=2.5) for i in range(2)]


def frames(k):
    f = {}
    for i in range(2):
        f["Idle_S_%d" % i] = front_figure(k, None, bob=0.8 * i, eyes="open" if i == 0 else "open")
        f["Idle_N_%d" % i] = back_figure(k, None, bob=0.8 * i)
        f["Idle_E_%d" % i] = side_figure(k, None, bob=0.8 * i)
    f["Idle_S_2"] = front_figure(k, None, bob=0.4, eyes="closed")  # a blink
    for i in range(4):
        bob = [0, -2, 0, -2][i]
        f["Walk_S_%d" % i] = front_figure(k, i, bob=bob)
        f["Walk_N_%d" % i] = back_figure(k, i, bob=bob)
        f["Walk_E_%d" % i] = side_figure(k, i, bob=bob)
    f["Sitdown_S_0"] = sitting_front(k, 0.5)
    f["Sitdown_S_1"] = sitting_front(k, 1.0)
    f["Sitting_S_0"] = sitting_front(k, 1.0)
    f["Sitting_S_1"] = sitting_front(k, 1.0, eyes="happy")
    f["Standup_S_0"] = sitting_front(k, 1.0)
    f["Standup_S_1"] = sitting_front(k, 0.5)
    f["Liedown_S_0"] = sitting_front(k, 0.6)
    f["Liedown_S_1"] = lying(k, 1.0)
    for i in range(2):
        f["Sleeping_S_%d" % i] = lying(k, 1.0) + zzz(i)
    f["Wakeup_S_0"] = lying(k, 1.0, eyes="open")
    f["Wakeup_S_1"] = sitting_front(k, 0.6, eyes="happy")
    for i in range(2):
        f["Singing_S_%d" % i] = front_figure(k, None, bob=-1.5 * i, eyes="happy", mouth="open", arms="up")
        f["Reading_S_%d" % i] = front_figure(k, None, bob=0.5 * i, eyes="closed" if i else "open", mouth="none",
                                             arms="hold")
    return f


CLIPS = {
    "Idle": (2.4, True), "Walk": (0.6, True), "Sitdown": (0.5, False), "Sitting": (1.8, True),
    "Standup": (0.5, False), "Liedown": (0.7, False), "Sleeping": (2.0, True), "Wakeup": (0.9, False),
    "Singing": (0.8, True), "Reading": (2.0, True),
}
