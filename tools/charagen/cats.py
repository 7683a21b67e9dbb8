"""The island's walking cats, drawn from the side (facing east), from the front (south)
and from behind (north) in every pose of their animation set.

A frame is 150 x 120 pixels, the cat's feet on the ground line at y = GROUND; at 200
pixels per world unit an adult cat is about half a unit long.
"""
import math

from shapes import ell, inked, line, light, poly, rect, shade, shadow, text

W, H = 150, 120
GROUND = 108
PIVOT = [0.5, round(1 - GROUND / H, 4)]

LEG_W = 8.5
TAIL_W = 7.0


def colours(cat, costume=None):
    """The cat's paint, with a costume's suit over the fur."""
    c = dict(cat)
    c.setdefault("ink", "#4a2c1e")
    c.setdefault("belly", c["coat"])
    c.setdefault("muzzle", c["belly"])
    c.setdefault("paw", c["coat"])
    c.setdefault("tip", c["coat"])
    if costume:
        c["suit"] = costume
    return c


# --- parts of the side view -----------------------------------------------------------

def leg(hip, foot, fill, w=LEG_W):
    return line([hip, foot], w, fill)


def side_head(c, cx, cy, r, eyes="open", tilt=0.0, mouth=False):
    """Head facing east: far ear, head, near ear, face."""
    ink = c["ink"]
    out = []
    t = math.radians(tilt)

    def at(dx, dy):
        return (cx + dx * math.cos(t) - dy * math.sin(t), cy + dx * math.sin(t) + dy * math.cos(t))

    ear_col = c.get("point", c["coat"])
    suit = c.get("suit")
    # Ears: the far one a shade darker.
    far = [at(-0.55 * r, -0.55 * r), at(-0.2 * r, -1.45 * r), at(0.15 * r, -0.65 * r)]
    near = [at(-0.15 * r, -0.6 * r), at(0.3 * r, -1.5 * r), at(0.62 * r, -0.5 * r)]
    if suit:
        out += hood_ears(c, suit, at, r)
    else:
        out += inked([poly(far, shade(ear_col, 0.25), 2)], ink)
        out += inked([poly(near, ear_col, 2)], ink)
        inner = [at(0.0, -0.68 * r), at(0.3 * r, -1.22 * r), at(0.48 * r, -0.6 * r)]
        out.append(poly(inner, c["ear"], 2))
    head_fill = suit["main"] if suit else c["coat"]
    out += inked([ell(cx, cy, r * 1.04, r, head_fill, rot=tilt)], ink)
    if suit:
        # The hood's opening shows the cat's face.
        fx, fy = at(0.32 * r, 0.12 * r)
        out.append(ell(fx, fy, r * 0.66, r * 0.62, c["coat"], rot=tilt))
    else:
        out += head_patterns(c, cx, cy, r, at, side=True)
    mx, my = at(0.72 * r, 0.35 * r)
    out.append(ell(mx, my, r * 0.36, r * 0.26, c.get("point", c["muzzle"]) if c.get("point") else c["muzzle"]))
    nx, ny = at(0.98 * r, 0.18 * r)
    out.append(ell(nx, ny, r * 0.11, r * 0.08, "#ff8fa6"))
    ex, ey = at(0.5 * r, -0.08 * r)
    out += eye(c, ex, ey, r, eyes)
    if c.get("brows") and not suit:
        bx, by = at(0.45 * r, -0.42 * r)
        out.append(line([(bx - 4, by + 1), (bx + 4, by - 1)], 2.4, c["brows"]))
    if mouth:
        ox, oy = at(0.78 * r, 0.55 * r)
        out.append(ell(ox, oy, 2.6, 2.2, "#c0405a"))
    # A blush on the cheek.
    kx, ky = at(0.3 * r, 0.42 * r)
    out.append(ell(kx, ky, r * 0.2, r * 0.11, "#ff9fb4", opacity=0.55))
    return out


def eye(c, ex, ey, r, kind):
    ink = c["ink"]
    if kind == "closed":
        return [line([(ex - r * 0.18, ey), (ex, ey + r * 0.1), (ex + r * 0.18, ey)], 2.4, ink)]
    if kind == "happy":
        return [line([(ex - r * 0.18, ey + r * 0.06), (ex, ey - r * 0.1), (ex + r * 0.18, ey + r * 0.06)], 2.4, ink)]
    return [ell(ex, ey, r * 0.16, r * 0.22, ink),
            ell(ex + r * 0.01, ey + r * 0.04, r * 0.1, r * 0.14, c["eye"]),
            ell(ex + r * 0.05, ey - r * 0.08, r * 0.07, r * 0.07, "#ffffff")]


def head_patterns(c, cx, cy, r, at, side):
    out = []
    if c.get("patchA"):
        px, py = at(-0.55 * r, -0.35 * r)
        out.append(ell(px, py, r * 0.62, r * 0.55, c["patchA"], clip=True))
    if c.get("patchB") and c.get("patchB") != c.get("patchA"):
        px, py = at(0.1 * r, -0.85 * r)
        out.append(ell(px, py, r * 0.5, r * 0.35, c["patchB"], clip=True))
    if c.get("mask"):
        px, py = at(0.45 * r, 0.55 * r)
        out.append(ell(px, py, r * 0.75, r * 0.6, c["mask"], clip=True))
        out.append(poly([at(0.2 * r, 0.1 * r), at(0.42 * r, -0.75 * r), at(0.66 * r, 0.1 * r)], c["mask"], 2, clip=True))
    if c.get("point"):
        px, py = at(0.62 * r, 0.25 * r)
        out.append(ell(px, py, r * 0.55, r * 0.5, c["point"], opacity=0.75, clip=True))
    if c.get("stripes"):
        for dx in (-0.5, -0.2, 0.1):
            x0, y0 = at(dx * r, -1.0 * r)
            x1, y1 = at((dx - 0.08) * r, -0.45 * r)
            out.append(line([(x0, y0), (x1, y1)], 3.2, c["stripes"], clip=True))
    if c.get("eyepatch"):
        px, py = at(0.5 * r, -0.08 * r)
        out.append(ell(px, py, r * 0.34, r * 0.36, c["eyepatch"], clip=True))
    if c.get("mark"):
        px, py = at(0.35 * r, -0.62 * r)
        out.append(ell(px, py, r * 0.13, r * 0.13, c["mark"], clip=True))
    return out


def side_body(c, cx, cy, rx, ry, rot=0.0):
    ink = c["ink"]
    suit = c.get("suit")
    fill = suit["main"] if suit else c["coat"]
    out = inked([ell(cx, cy, rx, ry, fill, rot=rot)], ink)
    if suit:
        out.append(ell(cx + rx * 0.1, cy + ry * 0.45, rx * 0.7, ry * 0.55, suit["light"], clip=True))
        return out
    out.append(ell(cx + rx * 0.15, cy + ry * 0.7, rx * 0.8, ry * 0.55, c["belly"], clip=True))
    if c.get("patchC"):
        out.append(ell(cx + rx * 0.35, cy - ry * 0.45, rx * 0.5, ry * 0.6, c["patchC"], clip=True))
    if c.get("patchD"):
        out.append(ell(cx - rx * 0.55, cy - ry * 0.3, rx * 0.45, ry * 0.7, c["patchD"], clip=True))
    if c.get("stripes"):
        for k in (-0.5, -0.15, 0.2, 0.5):
            x = cx + k * rx
            out.append(line([(x + 3, cy - ry * 1.05), (x - 2, cy - ry * 0.1), (x + 1, cy + ry * 0.3)], 3.4,
                            c["stripes"], clip=True))
    if c.get("speckles"):
        for k, (dx, dy) in enumerate([(-0.5, -0.3), (-0.1, -0.55), (0.3, -0.2), (0.0, 0.1), (-0.35, 0.2)]):
            out.append(ell(cx + dx * rx, cy + dy * ry, 1.8, 1.8, c["speckles"], clip=True))
    return out


def tail_part(c, pts):
    ink = c["ink"]
    suit = c.get("suit")
    fill = suit["main"] if suit else c["coat"]
    tip = suit["dark"] if suit else c.get("point", c["tip"])
    out = inked([line(pts, TAIL_W, fill)], ink)
    # The last stretch in the tip's colour.
    a, b = pts[-2], pts[-1]
    mid = (a[0] + (b[0] - a[0]) * 0.35, a[1] + (b[1] - a[1]) * 0.35)
    out.append(line([mid, b], TAIL_W, tip))
    if c.get("stripes") and not suit:
        for i in range(len(pts) - 1):
            p, q = pts[i], pts[i + 1]
            m = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
            out.append(ell(m[0], m[1], TAIL_W * 0.5, 1.6, c["stripes"]))
    return out


def legs_part(c, legs, near):
    ink = c["ink"]
    suit = c.get("suit")
    base = suit["main"] if suit else c["coat"]
    paw = suit["dark"] if suit else c.get("point", c["paw"])
    fill = base if near else shade(base, 0.22)
    pawc = paw if near else shade(paw, 0.22)
    out = []
    for hip, foot in legs:
        out += inked([leg(hip, foot, fill)], ink)
        out.append(ell(foot[0] + 1, foot[1] - 1.5, LEG_W * 0.55, LEG_W * 0.42, pawc))
    return out


def neck_extras(c, x, y, r):
    out = []
    if c.get("ruff") and not c.get("suit"):
        out += inked([ell(x, y, r * 0.62, r * 0.5, c["ruff"])], c["ink"])
    if c.get("collar") and not c.get("suit"):
        out.append(line([(x - r * 0.35, y - r * 0.25), (x + r * 0.3, y + r * 0.1)], 3.4, c["collar"]))
        out += inked([ell(x + r * 0.1, y + r * 0.25, 3, 3, "#ffd24a")], c["ink"], 1.4)
    return out


def hood_ears(c, suit, at, r):
    """A costume hood's ears (side and front views share the kinds)."""
    ink = c["ink"]
    kind = suit["kind"]
    out = []
    if kind in ("bear",):
        for dx in (-0.5, 0.25):
            x, y = at(dx * r, -0.85 * r)
            out += inked([ell(x, y, r * 0.32, r * 0.3, suit["main"])], ink)
            out.append(ell(x, y, r * 0.16, r * 0.15, suit["light"]))
    elif kind == "rabbit":
        for dx, tilt in ((-0.35, -12), (0.15, 8)):
            x, y = at(dx * r, -1.5 * r)
            out += inked([ell(x, y, r * 0.2, r * 0.62, suit["main"], rot=tilt)], ink)
            out.append(ell(x, y + 2, r * 0.09, r * 0.42, suit["dark"], rot=tilt))
    elif kind == "frog":
        for dx in (-0.4, 0.3):
            x, y = at(dx * r, -0.85 * r)
            out += inked([ell(x, y, r * 0.3, r * 0.3, suit["main"])], ink)
            out.append(ell(x, y, r * 0.2, r * 0.2, "#ffffff"))
            out.append(ell(x + 1, y + 1, r * 0.1, r * 0.12, "#2a2a2a"))
    elif kind == "chick":
        x, y = at(0.0, -1.05 * r)
        out += inked([poly([(x - 5, y + 6), (x - 2, y - 6), (x + 1, y + 2), (x + 4, y - 5), (x + 6, y + 6)],
                           suit["main"], 1.5)], ink)
    elif kind == "dino":
        for dx, s in ((-0.55, 0.9), (-0.15, 1.1), (0.25, 0.9)):
            x, y = at(dx * r, -0.95 * r)
            out += inked([poly([(x - 5 * s, y + 5), (x, y - 7 * s), (x + 5 * s, y + 5)], suit["light"], 1.5)], ink)
    elif kind == "penguin":
        x, y = at(0.1 * r, -0.95 * r)
        out += inked([ell(x, y, r * 0.16, r * 0.12, suit["dark"])], ink)
    return out


# --- side poses -----------------------------------------------------------------------

def side_standing(c, phase=None, bob=0.0, tail_lift=0.0, head_dy=0.0, eyes="open", tilt=0.0, mouth=False):
    """A standing (phase None) or walking cat facing east."""
    g = GROUND
    by = g - 31 + bob
    body = (74, by, 29, 16.5)
    swing = [0, 0, 0, 0]
    lift = [0, 0, 0, 0]
    if phase is not None:
        s = [9, 3, -9, -3][phase]
        swing = [s, -s, -s, s]  # near front, far front, near back, far back
        lift = [3 if phase == 1 else 0, 3 if phase == 3 else 0, 3 if phase == 3 else 0, 3 if phase == 1 else 0]
    hips = [(92, by + 6), (88, by + 5), (57, by + 6), (53, by + 5)]
    feet = [(hips[i][0] + swing[i] + (2 if i < 2 else -1), g - 3 - lift[i]) for i in range(4)]
    far = [(hips[1], feet[1]), (hips[3], feet[3])]
    near = [(hips[0], feet[0]), (hips[2], feet[2])]
    tail = [(48, by - 4), (38, by - 12 - tail_lift * 0.3), (33, by - 26 - tail_lift), (38, by - 38 - tail_lift)]
    out = [shadow(73, g - 1, 36, 5)]
    out += legs_part(c, far, near=False)
    out += tail_part(c, tail)
    out += side_body(c, *body)
    out += legs_part(c, near, near=True)
    hx, hy = 106, by - 17 + head_dy
    out += neck_extras(c, 98, by - 4, 20)
    out += side_head(c, hx, hy, 19.5, eyes=eyes, tilt=tilt, mouth=mouth)
    return out


def side_sitting(c, t=1.0, paw_up=0.0, eyes="open", tilt=0.0, tail_sway=0.0):
    """Sitting facing east; t from 0 (standing) to 1 (seated)."""
    g = GROUND
    # The haunch drops and the chest rises as the cat sits.
    hx, hy = 66 - 2 * t, g - 16 - 14 * (1 - t)
    cx, cy = 84, g - 34 - 2 * t
    out = [shadow(76, g - 1, 32, 5)]
    tail = [(58, g - 6), (44 - tail_sway, g - 4), (34 - tail_sway * 1.5, g - 8), (30 - tail_sway, g - 16)]
    out += tail_part(c, tail)
    # Far front leg, then the haunch and chest, then the near leg and the thigh.
    out += legs_part(c, [((88, cy + 6), (92, g - 3))], near=False)
    out += side_body(c, (hx + cx) / 2, (hy + cy) / 2, 22 - 2 * t, 17 + 3 * t, rot=-35 * t)
    thigh = inked([ell(hx + 2, g - 12, 13, 10, c["suit"]["main"] if c.get("suit") else c["coat"])], c["ink"])
    out += thigh
    out += [ell(hx + 12, g - 4, LEG_W * 0.7, LEG_W * 0.45, c["suit"]["dark"] if c.get("suit") else c.get("point", c["paw"]))]
    if paw_up > 0:
        out += legs_part(c, [((94, cy + 4), (104 + 4 * paw_up, cy - 12 * paw_up))], near=True)
    else:
        out += legs_part(c, [((94, cy + 6), (97, g - 3))], near=True)
    out += neck_extras(c, 96, cy - 10, 20)
    out += side_head(c, 102, cy - 24, 19.5, eyes=eyes, tilt=tilt)
    return out


def side_lying(c, t=1.0, eyes="closed", breathe=0.0, head_up=0.0):
    """Lying down as a loaf facing east; t from 0 (standing) to 1 (curled)."""
    g = GROUND
    by = g - 31 + 18 * t
    out = [shadow(74, g - 1, 38, 5)]
    if t < 0.99:
        legs = [((92, by + 6), (94, g - 3)), ((57, by + 6), (57, g - 3))]
        out += legs_part(c, legs[1:], near=False)
    tail = [(46, by + 2), (36, by + 6 * t), (42, g - 2), (70, g - 1)] if t > 0.5 else \
        [(48, by - 4), (38, by - 12), (33, by - 24), (38, by - 34)]
    out += tail_part(c, tail)
    out += side_body(c, 74, by + breathe * 0.5, 30 + 3 * t, 16.5 - 2 * t + breathe)
    if t > 0.5:
        out += inked([ell(100, g - 5, 9, 5, c["suit"]["dark"] if c.get("suit") else c.get("point", c["paw"]))], c["ink"])
    else:
        out += legs_part(c, [((92, by + 6), (95, g - 3)), ((57, by + 6), (58, g - 3))], near=True)
    hy = by - 12 + 8 * t - head_up
    out += neck_extras(c, 98, by - 2, 20)
    out += side_head(c, 107, hy, 19.5, eyes=eyes, tilt=10 * t - head_up)
    return out


def side_stretch(c):
    """The wake-up stretch: front legs forward, rear up."""
    g = GROUND
    out = [shadow(74, g - 1, 40, 5)]
    out += legs_part(c, [((60, g - 38), (58, g - 3))], near=False)
    out += tail_part(c, [(50, g - 42), (42, g - 54), (44, g - 68), (52, g - 74)])
    out += side_body(c, 74, g - 28, 30, 14, rot=18)
    out += legs_part(c, [((92, g - 20), (112, g - 3)), ((64, g - 38), (63, g - 3))], near=True)
    out += side_head(c, 104, g - 24, 19.5, eyes="closed", tilt=12, mouth=True)
    return out


def bowl(c):
    return inked([rect(103, GROUND - 10, 30, 11, 5, "#e05a5a"), ell(118, GROUND - 10, 15, 3.5, "#ffe2a8")], c["ink"], 2.0)


def eating(c, k):
    """Head down in a bowl; the bowl in front of the cat."""
    return side_standing(c, None, head_dy=11 + 2.5 * k, tilt=24 + 5 * k, eyes="closed") + bowl(c)


def zzz(k):
    """Two letters rising from a sleeper's head."""
    out = []
    for i, (dx, dy, s) in enumerate([(0, 0, 20), (13, -14, 15)]):
        y = 40 + dy - 4 * k
        out.append(text("z", 110 + dx, y, 24, 24, s, "#ffffff", stroke="#3a4a8a", strokeWidth=2.5))
    return out


# --- front and back -------------------------------------------------------------------

def front(c, phase=None, bob=0.0, eyes="open", tail_side=1):
    """Facing south (toward the camera)."""
    g = GROUND
    ink = c["ink"]
    suit = c.get("suit")
    fill = suit["main"] if suit else c["coat"]
    pawc = suit["dark"] if suit else c.get("point", c["paw"])
    cx = 75
    out = [shadow(cx, g - 1, 24, 5)]
    # Tail curling out to one side.
    tx = cx + 16 * tail_side
    out += tail_part(c, [(cx + 8 * tail_side, g - 22), (tx + 6 * tail_side, g - 28), (tx + 10 * tail_side, g - 42),
                         (tx + 6 * tail_side, g - 52)])
    lift = [0, 0] if phase is None else [[0, 3], [0, 0], [3, 0], [0, 0]][phase]
    # Rear paws at the sides, the body, then the front legs.
    for s in (-1, 1):
        out += inked([ell(cx + 15 * s, g - 5, 7, 5, shade(fill, 0.15))], ink)
    out += inked([ell(cx, g - 27 + bob, 19, 20, fill)], ink)
    if not suit:
        out.append(ell(cx, g - 20 + bob, 11, 13, c["belly"], clip=True))
        if c.get("patchC"):
            out.append(ell(cx - 12, g - 32 + bob, 10, 12, c["patchC"], clip=True))
        if c.get("stripes"):
            for s in (-1, 1):
                out.append(line([(cx + 16 * s, g - 38), (cx + 11 * s, g - 30)], 3, c["stripes"], clip=True))
    else:
        out.append(ell(cx, g - 20 + bob, 11, 13, suit["light"], clip=True))
    for i, s in enumerate((-1, 1)):
        x = cx + 7 * s
        out += inked([line([(x, g - 24 + bob), (x, g - 4 - lift[i])], LEG_W, fill)], ink)
        out.append(ell(x, g - 5 - lift[i], 5, 3.8, pawc))
    out += neck_extras(c, cx, g - 42 + bob, 20)
    out += front_head(c, cx, g - 58 + bob, 21, eyes)
    return out


def front_head(c, cx, cy, r, eyes):
    ink = c["ink"]
    suit = c.get("suit")
    out = []

    def at(dx, dy):
        return (cx + dx, cy + dy)

    if suit:
        out += hood_ears(c, suit, lambda dx, dy: (cx + dx * 1.3, cy + dy), r)
    else:
        ear = c.get("point", c["coat"])
        for s in (-1, 1):
            out += inked([poly([(cx + s * 0.95 * r, cy - 0.15 * r), (cx + s * 0.8 * r, cy - 1.25 * r),
                                (cx + s * 0.15 * r, cy - 0.75 * r)], ear, 2)], ink)
            out.append(poly([(cx + s * 0.75 * r, cy - 0.35 * r), (cx + s * 0.72 * r, cy - 1.0 * r),
                             (cx + s * 0.35 * r, cy - 0.72 * r)], c["ear"], 2))
    out += inked([ell(cx, cy, r * 1.1, r * 0.96, suit["main"] if suit else c["coat"])], ink)
    if suit:
        out.append(ell(cx, cy + 0.12 * r, r * 0.8, r * 0.7, c["coat"]))
    else:
        if c.get("patchA"):
            out.append(ell(cx - 0.7 * r, cy - 0.45 * r, r * 0.6, r * 0.55, c["patchA"], clip=True))
        if c.get("patchB"):
            out.append(ell(cx + 0.7 * r, cy - 0.45 * r, r * 0.6, r * 0.55, c["patchB"], clip=True))
        if c.get("mask"):
            out.append(poly([(cx - 0.28 * r, cy + r), (cx, cy - 0.9 * r), (cx + 0.28 * r, cy + r)], c["mask"], 3,
                            clip=True))
            out.append(ell(cx, cy + 0.5 * r, r * 0.7, r * 0.5, c["mask"], clip=True))
        if c.get("stripes"):
            for dx in (-0.3, 0, 0.3):
                out.append(line([(cx + dx * r, cy - 0.95 * r), (cx + dx * 0.8 * r, cy - 0.55 * r)], 3,
                                c["stripes"], clip=True))
        if c.get("point"):
            out.append(ell(cx, cy + 0.3 * r, r * 0.62, r * 0.55, c["point"], opacity=0.75, clip=True))
        if c.get("eyepatch"):
            out.append(ell(cx + 0.38 * r, cy - 0.05 * r, r * 0.3, r * 0.32, c["eyepatch"], clip=True))
        if c.get("mark"):
            out.append(ell(cx, cy - 0.55 * r, r * 0.14, r * 0.14, c["mark"], clip=True))
    out.append(ell(cx, cy + 0.38 * r, r * 0.44, r * 0.28, c["muzzle"] if not c.get("point") else c["point"]))
    for s in (-1, 1):
        out += eye(c, cx + s * 0.4 * r, cy - 0.02 * r, r, eyes)
        out.append(ell(cx + s * 0.62 * r, cy + 0.36 * r, r * 0.18, r * 0.1, "#ff9fb4", opacity=0.55))
    out.append(poly([(cx - 2.6, cy + 0.22 * r), (cx + 2.6, cy + 0.22 * r), (cx, cy + 0.22 * r + 2.6)], "#ff8fa6", 1))
    m = cy + 0.36 * r
    out.append(line([(cx - 5, m + 1.5), (cx - 2.5, m + 3.5), (cx, m + 1.5), (cx + 2.5, m + 3.5), (cx + 5, m + 1.5)],
                    1.7, ink))
    if c.get("brows") and not suit:
        for s in (-1, 1):
            out.append(line([(cx + s * 0.25 * r, cy - 0.32 * r), (cx + s * 0.55 * r, cy - 0.38 * r)], 2.4, c["brows"]))
    return out


def back(c, phase=None, bob=0.0, tail_sway=0.0):
    """Facing north (away from the camera)."""
    g = GROUND
    ink = c["ink"]
    suit = c.get("suit")
    fill = suit["main"] if suit else c["coat"]
    pawc = suit["dark"] if suit else c.get("point", c["paw"])
    cx = 75
    out = [shadow(cx, g - 1, 24, 5)]
    lift = [0, 0] if phase is None else [[0, 3], [0, 0], [3, 0], [0, 0]][phase]
    for i, s in enumerate((-1, 1)):
        x = cx + 10 * s
        out += inked([line([(x, g - 22 + bob), (x, g - 4 - lift[i])], LEG_W + 1, fill)], ink)
        out.append(ell(x, g - 5 - lift[i], 5.5, 3.8, pawc))
    out += inked([ell(cx, g - 27 + bob, 20, 19, fill)], ink)
    if not suit:
        if c.get("patchD"):
            out.append(ell(cx + 8, g - 30 + bob, 12, 12, c["patchD"], clip=True))
        if c.get("patchC"):
            out.append(ell(cx - 9, g - 34 + bob, 11, 10, c["patchC"], clip=True))
        if c.get("stripes"):
            for dy in (-36, -28, -20):
                out.append(line([(cx - 14, g + dy + bob), (cx, g + dy + 3 + bob), (cx + 14, g + dy + bob)], 3.2,
                                c["stripes"], clip=True))
        if c.get("speckles"):
            for dx, dy in ((-8, -32), (6, -24), (10, -36), (-4, -20)):
                out.append(ell(cx + dx, g + dy + bob, 1.8, 1.8, c["speckles"], clip=True))
    out += tail_part(c, [(cx, g - 18 + bob), (cx + 2 + tail_sway, g - 36), (cx + 8 + tail_sway * 1.6, g - 50),
                         (cx + 3 + tail_sway * 2, g - 60)])
    r = 21
    hy = g - 56 + bob
    if suit:
        out += hood_ears(c, suit, lambda dx, dy: (cx + dx * 1.3, hy + dy), r)
    else:
        ear = c.get("point", c["coat"])
        for s in (-1, 1):
            out += inked([poly([(cx + s * 0.95 * r, hy - 0.15 * r), (cx + s * 0.8 * r, hy - 1.25 * r),
                                (cx + s * 0.15 * r, hy - 0.75 * r)], shade(ear, 0.1), 2)], ink)
    out += inked([ell(cx, hy, r * 1.1, r * 0.96, fill)], ink)
    if not suit:
        if c.get("patchA"):
            out.append(ell(cx + 0.7 * r, hy - 0.45 * r, r * 0.6, r * 0.55, c["patchA"], clip=True))
        if c.get("patchB"):
            out.append(ell(cx - 0.7 * r, hy - 0.45 * r, r * 0.6, r * 0.55, c["patchB"], clip=True))
        if c.get("stripes"):
            for dx in (-0.3, 0, 0.3):
                out.append(line([(cx + dx * r, hy - 0.95 * r), (cx + dx * 0.8 * r, hy - 0.3 * r)], 3,
                                c["stripes"], clip=True))
    return out


# --- the animation set ----------------------------------------------------------------

def frames(c):
    """Every frame of a cat's set: name -> layers. Names are <State>_<Dir>_<i>."""
    f = {}
    for i in range(2):
        f["Cat_ldle_E_%d" % i] = side_standing(c, None, tail_lift=4 * i, bob=0.6 * i)
        f["Cat_ldle_S_%d" % i] = front(c, None, bob=0.6 * i, tail_side=1 if i == 0 else 1, eyes="open")
        f["Cat_ldle_N_%d" % i] = back(c, None, tail_sway=3 * i)
    for i in range(4):
        bob = [0, -1.6, 0, -1.6][i]
        f["Cat_Walk_E_%d" % i] = side_standing(c, i, bob=bob, tail_lift=2 * (i % 2))
        f["Cat_Walk_S_%d" % i] = front(c, i, bob=bob)
        f["Cat_Walk_N_%d" % i] = back(c, i, bob=bob, tail_sway=[0, 2, 0, -2][i])
    f["Cat_Sitdown_E_0"] = side_sitting(c, 0.45)
    f["Cat_Sitdown_E_1"] = side_sitting(c, 1.0)
    f["Cat_Sit_E_0"] = side_sitting(c, 1.0)
    f["Cat_Sit_E_1"] = side_sitting(c, 1.0, tail_sway=4, eyes="happy")
    f["Cat_Standup_E_0"] = side_sitting(c, 1.0)
    f["Cat_Standup_E_1"] = side_sitting(c, 0.45)
    for i in range(3):
        f["Cat_Grooming_E_%d" % i] = side_sitting(c, 1.0, paw_up=[0.6, 1.0, 0.8][i], eyes="closed", tilt=[-8, -14, -10][i])
    f["Cat_Liedown_E_0"] = side_lying(c, 0.45, eyes="open")
    f["Cat_Liedown_E_1"] = side_lying(c, 1.0, eyes="closed")
    for i in range(2):
        f["Cat_Sleeping_E_%d" % i] = side_lying(c, 1.0, eyes="closed", breathe=1.2 * i) + zzz(i)
    f["Cat_Wakeup_E_0"] = side_lying(c, 1.0, eyes="open", head_up=6)
    f["Cat_Wakeup_E_1"] = side_stretch(c)
    f["Cat_Wakeup_E_2"] = side_standing(c, None, eyes="happy")
    for i in range(2):
        f["Cat_Eating_E_%d" % i] = eating(c, i)
    return f


# How long each state's clip runs and whether it loops (the sprite view steps through the
# frames over the clip's length).
CLIPS = {
    "Cat_ldle": (1.6, True), "Cat_Walk": (0.6, True), "Cat_Sitdown": (0.5, False), "Cat_Sit": (1.8, True),
    "Cat_Standup": (0.5, False), "Cat_Grooming": (1.2, True), "Cat_Liedown": (0.6, False),
    "Cat_Sleeping": (2.0, True), "Cat_Wakeup": (1.0, False), "Cat_Eating": (0.7, True),
}
