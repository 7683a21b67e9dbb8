#!/usr/bin/env python3
"""Writes the cats' art recipes, 2D character models and model prefabs (see README.md)."""
import json
import math
import os
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MASTER = os.path.join(ROOT, "resources", "GameMasterData_ja")
RECIPES = os.path.join(ROOT, "tools", "artgen", "recipes")
MODELS = os.path.join(ROOT, "resources", "Chara2D", "Models")
PREFABS = os.path.join(ROOT, "resources", "Chara2D", "Prefabs")
UI = os.path.join(ROOT, "resources", "UI")

INK = "#4a2c1e"
PINK = "#ff9fb4"
CANVAS = 400
PPU = 100
LAYER = 8  # engine::chara2d::kLayer

# --- the cats ---------------------------------------------------------------------------
# coat: fur; belly/muzzle/paw: the lighter parts; ear: inner ear; eye: iris; tip: tail tip.
# Patterns (optional): patchA/patchB (head, left/right), patchC/patchD (body),
# stripes (tabby stripe colour), mask (hachiware white face), point (siamese points),
# mark (forehead star), ruff (long-hair collar of fur), collar (with a bell), brows,
# eyepatch, speckles. ink: outline colour. a1/a2: the colours of the cat's dress items.

CATS = {
    1: dict(coat="#fffaf2", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#ffc2cf", eye="#d98a1c",
            tip="#2d2420", patchA="#f09a3e", patchB="#3a2c26", patchC="#f09a3e", patchD="#3a2c26",
            a1="#ff6f91", a2="#ffd166"),
    2: dict(coat="#2b2530", belly="#3a3340", muzzle="#3a3340", paw="#3a3340", ear="#8c6f7d", eye="#f2c230",
            tip="#2b2530", ink="#120d14", a1="#7b5cff", a2="#c0b3ff"),
    3: dict(coat="#ffffff", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#ffb3c6", eye="#4aa8ff",
            tip="#ffffff", ink="#6b5a66", a1="#6ec6ff", a2="#ffffff"),
    4: dict(coat="#f7a648", belly="#fff1dd", muzzle="#fff1dd", paw="#fff1dd", ear="#ffc2a8", eye="#7ac142",
            tip="#d9741f", stripes="#d9741f", a1="#2f9e66", a2="#ffe066"),
    5: dict(coat="#d8cbbb", belly="#fffaf3", muzzle="#fffaf3", paw="#fffaf3", ear="#ffc9cf", eye="#5fb0e0",
            tip="#b5a391", a1="#ffb86b", a2="#9be3c2"),
    6: dict(coat="#2e2a2b", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#b58a93", eye="#7dd36a",
            tip="#ffffff", mask="#ffffff", ink="#1a1517", a1="#ff5a5a", a2="#ffffff"),
    7: dict(coat="#3b2a22", belly="#5a3d2c", muzzle="#5a3d2c", paw="#3b2a22", ear="#a06a5a", eye="#e9b03a",
            tip="#d5843b", patchA="#d5843b", patchB="#8a4b24", patchC="#d5843b", patchD="#8a4b24",
            ink="#1f140f", a1="#ff9f1c", a2="#6a4c93"),
    8: dict(coat="#9a7a5c", belly="#efe3d0", muzzle="#efe3d0", paw="#efe3d0", ear="#d9a7a0", eye="#9acd32",
            tip="#4e3a2a", stripes="#4e3a2a", a1="#3d9970", a2="#f4d35e"),
    9: dict(coat="#ffb347", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#ffc9b0", eye="#3fa34d",
            tip="#ff9a1f", a1="#ff7f11", a2="#4ecdc4"),
    10: dict(coat="#f5ead8", belly="#fbf5ea", muzzle="#7a5c48", paw="#5a4334", ear="#6b4f3d", eye="#3d8bff",
             tip="#5a4334", point="#5a4334", a1="#3d5a80", a2="#e0fbfc"),
    11: dict(coat="#f2dede", belly="#fff5f5", muzzle="#fff5f5", paw="#fff5f5", ear="#ffb7c5", eye="#e07a3a",
             tip="#e8c6c6", ruff="#fff5f5", ink="#7a5560", a1="#ff69b4", a2="#ffffff"),
    12: dict(coat="#7d7f86", belly="#b9bbc0", muzzle="#b9bbc0", paw="#b9bbc0", ear="#c9a1a6", eye="#e3c23a",
             tip="#55575d", stripes="#5a5c62", brows="#3c3d42", ink="#2a2b2f", a1="#8d5524", a2="#c0c0c0"),
    13: dict(coat="#8b5e3c", belly="#d9b99b", muzzle="#d9b99b", paw="#d9b99b", ear="#e0a6a0", eye="#6cc0e5",
             tip="#6b4328", ink="#3b2417"),
    14: dict(coat="#ffffff", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#ffb3c6", eye="#8e6cff",
             tip="#2a2426", patchA="#2a2426", patchB="#2a2426", collar="#e23b4e", ink="#5b4a52"),
    15: dict(coat="#9c6b43", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#e3b0a0", eye="#c98a2b",
             tip="#9c6b43", mask="#ffffff", patchC="#ffffff", ink="#3e2716"),
    16: dict(coat="#7e93a8", belly="#98abbf", muzzle="#98abbf", paw="#98abbf", ear="#c2a3b5", eye="#4fd17b",
             tip="#6b8096", ink="#33404d"),
    17: dict(coat="#ffffff", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#b07a52", eye="#4b3a2f",
             tip="#b07a52", eyepatch="#b07a52", patchD="#b07a52", ink="#5b4636"),
    18: dict(coat="#27305a", belly="#36407a", muzzle="#36407a", paw="#36407a", ear="#6b6fa8", eye="#ffd84a",
             tip="#ffd84a", mark="#ffd84a", speckles="#fff6c2", ink="#0f1430"),
    19: dict(coat="#e4e7ee", belly="#ffffff", muzzle="#ffffff", paw="#ffffff", ear="#f4b8c8", eye="#5aa9e6",
             tip="#cfd4de", ruff="#ffffff", ink="#6d7280"),
    20: dict(coat="#c9cdd6", belly="#eef0f5", muzzle="#eef0f5", paw="#eef0f5", ear="#c8b0d8", eye="#9b6cff",
             tip="#a9aebb", mark="#fff7cc", markCount=4, ink="#4f5466"),
}

# The costume (kind 10) of each cat that has one: an animal suit with its hood.
COSTUMES = {
    1: dict(kind="bear", main="#a4703f", light="#e8c9a0", dark="#6b4425"),
    2: dict(kind="frog", main="#6cc04a", light="#d8f5b0", dark="#2f7a2a"),
    3: dict(kind="rabbit", main="#ffd1e0", light="#ffffff", dark="#e893b2"),
    4: dict(kind="chick", main="#ffd93d", light="#fff3b0", dark="#f08a24"),
    5: dict(kind="dino", main="#58b368", light="#c7e9b0", dark="#2f6b3a"),
    6: dict(kind="penguin", main="#2f3a4a", light="#ffffff", dark="#f4a261"),
}


def cat_value(cat, key, default=None):
    return CATS[cat].get(key, default)


# --- layer helpers (cat space: 400 x 400 pixels, y down) ---------------------------------

def ell(x, y, w, h, fill=None, **kw):
    layer = {"shape": "ellipse", "rect": [x, y, w, h]}
    if fill is not None:
        layer["fill"] = fill
    layer.update(kw)
    return layer


def rrect(x, y, w, h, radius, fill=None, **kw):
    layer = {"shape": "rect", "rect": [x, y, w, h], "radius": radius}
    if fill is not None:
        layer["fill"] = fill
    layer.update(kw)
    return layer


def poly(points, fill=None, **kw):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, y0, x1, y1 = min(xs), min(ys), max(xs), max(ys)
    w, h = max(x1 - x0, 1e-3), max(y1 - y0, 1e-3)
    layer = {"shape": "polygon", "rect": [x0, y0, w, h],
             "points": [[round((x - x0) / w, 4), round((y - y0) / h, 4)] for x, y in points]}
    if fill is not None:
        layer["fill"] = fill
    layer.update(kw)
    return layer


def line(points, width, fill, **kw):
    pad = width
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, y0 = min(xs) - pad, min(ys) - pad
    w, h = max(xs) - x0 + pad, max(ys) - y0 + pad
    layer = {"shape": "line", "rect": [x0, y0, w, h], "width": width, "fill": fill,
             "points": [[round((x - x0) / w, 4), round((y - y0) / h, 4)] for x, y in points]}
    layer.update(kw)
    return layer


def star(x, y, w, h, fill, count=5, inner=0.5, **kw):
    layer = {"shape": "star", "rect": [x, y, w, h], "fill": fill, "count": count, "inner": inner}
    layer.update(kw)
    return layer


def outline(layer, ink, width=3.5):
    """The silhouette of a layer again, as an outline only."""
    o = {k: v for k, v in layer.items() if k not in ("fill", "shadow", "clip", "opacity")}
    o["stroke"] = ink
    o["strokeWidth"] = width
    return o


def inked(layer, ink, width=3.5):
    l = dict(layer)
    l["stroke"] = ink
    l["strokeWidth"] = width
    return l


def extent(layer):
    x, y, w, h = layer["rect"]
    m = layer.get("strokeWidth", 0) + 2
    if layer.get("shape") == "line":
        m += 0
    sh = layer.get("shadow")
    if sh:
        ox, oy = sh.get("offset", [0, 2])
        b = sh.get("blur", 3)
        return (min(x, x + ox) - m - b, min(y, y + oy) - m - b, max(x + w, x + w + ox) + m + b,
                max(y + h, y + h + oy) + m + b)
    return (x - m, y - m, x + w + m, y + h + m)


def place(layers, dx, dy, s=1.0):
    """Layers moved by (dx, dy) and then scaled by s (for crops, stills and icons)."""
    out = []
    for l in layers:
        l = dict(l)
        x, y, w, h = l["rect"]
        l["rect"] = [round((x + dx) * s, 2), round((y + dy) * s, 2), round(w * s, 2), round(h * s, 2)]
        for key in ("strokeWidth", "width", "radius", "round"):
            if key in l:
                l[key] = round(l[key] * s, 2)
        if "shadow" in l:
            sh = dict(l["shadow"])
            if "offset" in sh:
                sh["offset"] = [round(sh["offset"][0] * s), round(sh["offset"][1] * s)]
            if "blur" in sh:
                sh["blur"] = max(1, round(sh["blur"] * s))
            l["shadow"] = sh
        out.append(l)
    return out


def bbox(layers):
    x0 = min(extent(l)[0] for l in layers)
    y0 = min(extent(l)[1] for l in layers)
    x1 = max(extent(l)[2] for l in layers)
    y1 = max(extent(l)[3] for l in layers)
    return math.floor(x0), math.floor(y0), math.ceil(x1), math.ceil(y1)


# --- the cat's parts ------------------------------------------------------------------------

HEAD = (92, 62, 216, 176)
HEAD_PIVOT = (200, 236)
BODY = (118, 200, 164, 170)
BODY_PIVOT = (200, 368)


def head_layers(cat, with_ears_inner=False):
    c = CATS[cat]
    ink = c.get("ink", INK)
    # The outline under the head and its cheeks is the same shapes in ink, a little larger.
    shapes = [ell(80, 148, 84, 72), ell(236, 148, 84, 72), ell(*HEAD)]
    layers = [dict(sh, fill=ink, inset=-3.5) for sh in shapes]
    layers[0]["shadow"] = {"offset": [0, 3], "blur": 4, "color": "#00000030"}
    layers += [dict(sh, fill=c["coat"]) for sh in shapes]
    clip = []
    if "patchA" in c:
        clip.append(ell(70, 40, 128, 112, c["patchA"], clip=True))
    if "patchB" in c:
        clip.append(ell(206, 36, 130, 120, c["patchB"], clip=True))
    if "stripes" in c:
        s = c["stripes"]
        clip += [line([(182, 64), (186, 104)], 9, s, clip=True), line([(200, 60), (200, 108)], 9, s, clip=True),
                 line([(218, 64), (214, 104)], 9, s, clip=True),
                 line([(96, 150), (130, 156)], 7, s, clip=True), line([(98, 170), (128, 170)], 7, s, clip=True),
                 line([(304, 150), (270, 156)], 7, s, clip=True), line([(302, 170), (272, 170)], 7, s, clip=True)]
    if "mask" in c:
        clip.append(poly([(200, 104), (262, 246), (138, 246)], c["mask"], clip=True, round=18))
    if "point" in c:
        clip.append(ell(136, 138, 128, 102, c["point"], clip=True, opacity=0.9))
    if "eyepatch" in c:
        clip.append(ell(208, 112, 72, 76, c["eyepatch"], clip=True))
    layers += clip
    layers.append(ell(150, 168, 100, 58, c["muzzle"]))
    if "mark" in c:
        layers.append(star(186, 78, 28, 28, c["mark"], count=c.get("markCount", 5), inner=0.45 if c.get("markCount", 5) == 5 else 0.3))
    if "brows" in c:
        layers += [line([(134, 118), (176, 128)], 8, c["brows"]), line([(266, 118), (224, 128)], 8, c["brows"])]
    # Cheeks, nose, mouth and whiskers belong to the head; the eyes are parts of their own.
    layers += [ell(116, 184, 34, 16, PINK, opacity=0.55), ell(250, 184, 34, 16, PINK, opacity=0.55)]
    layers.append(poly([(190, 178), (210, 178), (200, 190)], "#ff7f9c", round=4, stroke=ink, strokeWidth=2))
    layers.append(line([(184, 196), (192, 203), (200, 195), (208, 203), (216, 196)], 3.5, ink))
    wc = "#00000055" if c["coat"] in ("#2b2530", "#2e2a2b", "#3b2a22", "#27305a") else ink
    layers += [line([(126, 184), (84, 176)], 2.5, wc, opacity=0.7), line([(126, 194), (84, 198)], 2.5, wc, opacity=0.7),
               line([(274, 184), (316, 176)], 2.5, wc, opacity=0.7), line([(274, 194), (316, 198)], 2.5, wc, opacity=0.7)]
    return layers


def ear_layers(cat, side):
    c = CATS[cat]
    ink = c.get("ink", INK)
    if side == "L":
        outer = [(102, 122), (112, 34), (176, 80)]
        inner = [(116, 110), (120, 54), (160, 84)]
    else:
        outer = [(298, 122), (288, 34), (224, 80)]
        inner = [(284, 110), (280, 54), (240, 84)]
    fill = c["coat"]
    if side == "L" and "patchA" in c:
        fill = c["patchA"]
    if side == "R" and "patchB" in c:
        fill = c["patchB"]
    if "point" in c:
        fill = c["point"]
    if "eyepatch" in c:
        fill = c["ear"]
    return [inked(poly(outer, fill, round=10), ink), poly(inner, c["ear"], round=8)]


EAR_PIVOT = {"L": (140, 100), "R": (260, 100)}


def eyes_open_layers(cat):
    c = CATS[cat]
    out = []
    for cx in (158, 242):
        out += [ell(cx - 19, 130, 38, 46, "#2a1c16"), ell(cx - 15, 135, 30, 37, c["eye"]),
                ell(cx - 8, 140, 16, 28, "#1a100c"), ell(cx - 13, 137, 12, 12, "#ffffff"),
                ell(cx + 4, 160, 6, 6, "#ffffff", opacity=0.85)]
    return out


def eyes_closed_layers(cat):
    ink = cat_value(cat, "ink", INK)
    return [line([(140, 156), (158, 142), (176, 156)], 5.5, ink), line([(224, 156), (242, 142), (260, 156)], 5.5, ink)]


def eyes_cutin_layers(cat):
    ink = cat_value(cat, "ink", INK)
    c = CATS[cat]
    out = []
    for cx, d in ((158, 1), (242, -1)):
        out += [ell(cx - 18, 136, 36, 40, "#2a1c16"), ell(cx - 14, 140, 28, 32, c["eye"]),
                ell(cx - 7, 146, 14, 22, "#1a100c"), ell(cx - 12, 141, 11, 11, "#ffffff"),
                line([(cx - 22 * d, 122), (cx + 14 * d, 132)], 6, ink)]
    return out


def body_layers(cat):
    c = CATS[cat]
    ink = c.get("ink", INK)
    base = ell(*BODY, c["coat"], shadow={"offset": [0, 4], "blur": 5, "color": "#00000030"})
    hl = ell(100, 300, 80, 72, c["coat"])
    hr = ell(220, 300, 80, 72, c["coat"])
    layers = [inked(hl, ink), inked(hr, ink), base]
    if "patchC" in c:
        layers.append(ell(206, 222, 96, 86, c["patchC"], clip=True))
    if "patchD" in c:
        layers.append(ell(104, 276, 76, 70, c["patchD"], clip=True))
    if "stripes" in c:
        s = c["stripes"]
        layers += [line([(120, 250), (150, 262)], 9, s, clip=True), line([(118, 278), (146, 286)], 9, s, clip=True),
                   line([(280, 250), (250, 262)], 9, s, clip=True), line([(282, 278), (254, 286)], 9, s, clip=True)]
    if "speckles" in c:
        layers += [star(132, 250, 14, 14, c["speckles"], clip=True), star(252, 236, 12, 12, c["speckles"], clip=True),
                   star(246, 300, 16, 16, c["speckles"], clip=True), star(140, 314, 10, 10, c["speckles"], clip=True)]
    layers.append(ell(150, 228, 100, 130, c["belly"], clip=True))
    layers.append(outline(base, ink))
    if "ruff" in c:
        for i, x in enumerate(range(126, 276, 26)):
            layers.append(ell(x, 204 + (6 if i % 2 else 0), 38, 34, c["ruff"]))
    if "collar" in c:
        layers += [rrect(142, 232, 116, 16, 8, c["collar"], stroke=ink, strokeWidth=2.5),
                   ell(188, 240, 24, 24, "#ffd84a", stroke=ink, strokeWidth=2.5), line([(194, 256), (206, 256)], 2.5, ink)]
    return layers


def paws_layers(cat):
    c = CATS[cat]
    ink = c.get("ink", INK)
    out = []
    for x in (148, 206):
        p = ell(x, 336, 46, 36, c["paw"])
        out += [inked(p, ink), line([(x + 16, 352), (x + 16, 366)], 2.5, ink, opacity=0.6),
                line([(x + 30, 352), (x + 30, 366)], 2.5, ink, opacity=0.6)]
    return out


def tail_layers(cat):
    c = CATS[cat]
    ink = c.get("ink", INK)
    pts = [(262, 352), (322, 340), (352, 296), (344, 246)]
    out = [line(pts, 36, ink), line(pts, 29, c["coat"]),
           line([(351, 268), (344, 246)], 29, c["tip"]), ]
    if "stripes" in c:
        out += [line([(300, 334), (306, 358)], 7, c["stripes"]), line([(330, 318), (352, 332)], 7, c["stripes"])]
    return out


TAIL_PIVOT = (266, 352)


def paw_up_layers(cat):
    """The raised paw of the cut-in pose."""
    c = CATS[cat]
    ink = c.get("ink", INK)
    arm = [(262, 290), (292, 248), (300, 206)]
    return [line(arm, 34, ink), line(arm, 27, c["coat"]), inked(ell(278, 176, 46, 42, c["paw"]), ink),
            ell(290, 188, 10, 8, PINK), ell(302, 184, 8, 7, PINK), ell(282, 194, 8, 7, PINK)]


PAW_UP_PIVOT = (262, 292)


def burst_layers():
    return [star(20, 20, 360, 360, "#fff3a0", count=12, inner=0.62, opacity=0.9),
            star(70, 70, 260, 260, "#ffd24a", count=12, inner=0.55, opacity=0.8)]


BURST_PIVOT = (200, 200)

# --- dress items (kinds 1 to 6) -----------------------------------------------------------


def item_layers(cat, kind, a1, a2, ink=INK):
    if kind == 1:  # a bow on the head, by the right ear
        return [inked(poly([(252, 76), (212, 52), (214, 100)], a1, round=6), ink),
                inked(poly([(252, 76), (292, 52), (290, 100)], a1, round=6), ink),
                inked(ell(240, 64, 24, 24, a2), ink),
                line([(222, 66), (236, 74)], 3, "#ffffff", opacity=0.6)]
    if kind == 2:  # round glasses
        return [ell(126, 120, 64, 64, "#ffffff", opacity=0.22), ell(210, 120, 64, 64, "#ffffff", opacity=0.22),
                ell(126, 120, 64, 64, stroke=a1, strokeWidth=6), ell(210, 120, 64, 64, stroke=a1, strokeWidth=6),
                line([(190, 146), (200, 140), (210, 146)], 5, a1),
                line([(126, 146), (104, 140)], 5, a1), line([(274, 146), (296, 140)], 5, a1)]
    if kind == 3:  # a scarf round the neck, knotted at the front with two tails
        return [inked(rrect(124, 216, 152, 34, 16, a1), ink),
                line([(150, 220), (150, 246)], 6, a2), line([(176, 220), (176, 248)], 6, a2),
                line([(246, 220), (246, 248)], 6, a2),
                inked(rrect(190, 238, 26, 64, 11, a1, rotate=12), ink),
                inked(rrect(214, 236, 26, 58, 11, a1, rotate=-18), ink),
                line([(192, 290), (212, 294)], 5, a2), line([(222, 284), (240, 278)], 5, a2),
                inked(ell(194, 220, 38, 32, a1), ink), ell(204, 226, 14, 10, "#ffffff", opacity=0.35)]
    if kind == 4:  # a knitted sweater over the body
        body = ell(114, 214, 172, 150, a1)
        return [inked(body, ink), ell(150, 232, 100, 108, a2, clip=True, opacity=0.35),
                line([(132, 330), (268, 330)], 5, ink, opacity=0.35, clip=True),
                line([(124, 342), (276, 342)], 5, ink, opacity=0.35, clip=True),
                {"shape": "heart", "rect": [182, 262, 36, 32], "fill": a2, "stroke": ink, "strokeWidth": 2.5}]
    if kind == 5:  # a backpack: the pack behind, the straps in front (kind 50)
        return [inked(rrect(88, 226, 224, 112, 30, a1), ink), rrect(104, 300, 192, 30, 12, a2, opacity=0.9),
                inked(rrect(92, 240, 26, 60, 10, a2), ink), inked(rrect(282, 240, 26, 60, 10, a2), ink)]
    if kind == 50:
        return [line([(152, 222), (160, 306)], 11, ink), line([(248, 222), (240, 306)], 11, ink),
                line([(152, 222), (160, 306)], 7, a1), line([(248, 222), (240, 306)], 7, a1)]
    if kind == 6:  # a flower corsage on the chest
        cx, cy = 200, 268
        petals = []
        for i in range(5):
            a = math.radians(-90 + 72 * i)
            px, py = cx + 17 * math.cos(a), cy + 17 * math.sin(a)
            petals.append(inked(ell(px - 14, py - 14, 28, 28, a1), ink, 2.5))
        leaves = [inked(poly([(cx - 8, cy + 8), (cx - 44, cy + 26), (cx - 18, cy + 34)], "#5cb85c", round=5), ink, 2.5),
                  inked(poly([(cx + 8, cy + 8), (cx + 44, cy + 26), (cx + 18, cy + 34)], "#5cb85c", round=5), ink, 2.5)]
        return leaves + petals + [inked(ell(cx - 11, cy - 11, 22, 22, a2), ink, 2.5)]
    raise ValueError(kind)


ITEM_SLOT = {  # kind -> (part id, parent part, draw order, pivot)
    1: ("item_head", "head", 60, (252, 92)),
    2: ("item_face", "head", 58, (200, 150)),
    3: ("item_neck", "body", 40, (200, 236)),
    4: ("item_body", "body", 32, (200, 368)),
    5: ("item_back", "body", 14, (200, 368)),
    50: ("item_back_straps", "body", 34, (200, 368)),
    6: ("item_front", "body", 44, (200, 268)),
}

# --- costumes -----------------------------------------------------------------------------


def hood_layers(cos, ink=INK):
    k, m, l, d = cos["kind"], cos["main"], cos["light"], cos["dark"]
    layers = []
    if k == "bear":
        layers += [inked(ell(86, 30, 64, 64, m), ink), inked(ell(250, 30, 64, 64, m), ink),
                   ell(100, 44, 36, 36, l), ell(264, 44, 36, 36, l)]
    if k == "rabbit":
        layers += [inked(rrect(112, -36, 50, 130, 25, m, rotate=-12), ink), inked(rrect(238, -36, 50, 130, 25, m, rotate=12), ink),
                   rrect(125, -22, 24, 100, 12, d, rotate=-12, opacity=0.6), rrect(251, -22, 24, 100, 12, d, rotate=12, opacity=0.6)]
    if k == "frog":
        layers += [inked(ell(104, 22, 70, 64, m), ink), inked(ell(226, 22, 70, 64, m), ink),
                   ell(118, 34, 42, 40, "#ffffff"), ell(240, 34, 42, 40, "#ffffff"),
                   ell(130, 44, 20, 22, "#1a100c"), ell(252, 44, 20, 22, "#1a100c")]
    if k == "chick":
        layers += [inked(poly([(186, 50), (176, 14), (198, 36), (208, 8), (214, 48)], d, round=4), ink)]
    if k == "dino":
        for i, (x, y) in enumerate([(120, 58), (158, 34), (200, 26), (242, 34), (280, 58)]):
            layers.append(inked(poly([(x - 18, y + 22), (x, y - 16), (x + 18, y + 22)], d, round=4), ink))
    hood = ell(74, 40, 252, 212, m)
    layers += [inked(hood, ink, 4)]
    if k == "penguin":
        layers.append(poly([(186, 232), (214, 232), (200, 256)], d, round=4, stroke=ink, strokeWidth=2.5))
    # The face shows through an opening cut out of the hood.
    layers.append(ell(110, 100, 180, 140, "#000000", blend="erase"))
    layers.append(ell(110, 100, 180, 140, stroke=l, strokeWidth=8))
    layers.append(ell(106, 96, 188, 148, stroke=ink, strokeWidth=3))
    if k == "chick":
        layers.append(poly([(178, 234), (222, 234), (200, 254)], d, round=5, stroke=ink, strokeWidth=2.5))
    return layers


def suit_layers(cos, ink=INK):
    m, l, d = cos["main"], cos["light"], cos["dark"]
    base = ell(*BODY, m, shadow={"offset": [0, 4], "blur": 5, "color": "#00000030"})
    layers = [inked(ell(100, 300, 80, 72, m), ink), inked(ell(220, 300, 80, 72, m), ink), base,
              ell(146, 228, 108, 134, l, clip=True), outline(base, ink),
              line([(200, 232), (200, 350)], 3, ink, opacity=0.45)]
    for y in (252, 282, 312):
        layers.append(ell(195, y, 10, 10, d, stroke=ink, strokeWidth=1.5))
    if cos["kind"] == "dino":
        layers += [inked(poly([(282, 290), (330, 300), (290, 330)], d, round=6), ink)]
    if cos["kind"] == "penguin":
        layers += [inked(poly([(116, 250), (96, 320), (132, 300)], m, round=8), ink),
                   inked(poly([(284, 250), (304, 320), (268, 300)], m, round=8), ink)]
    return layers


def mitten_layers(cos, ink=INK):
    out = []
    for x in (148, 206):
        out += [inked(ell(x, 336, 46, 36, cos["light"]), ink), ell(x + 8, 346, 30, 18, cos["dark"], opacity=0.35)]
    return out


def suit_tail_layers(cos, ink=INK):
    k, m, l = cos["kind"], cos["main"], cos["light"]
    if k in ("bear", "rabbit"):
        return [inked(ell(280, 320, 44, 42, l if k == "rabbit" else m), ink)]
    if k == "dino":
        return [inked(poly([(262, 330), (356, 300), (300, 360)], m, round=10), ink)]
    if k == "chick":
        return [inked(poly([(266, 330), (318, 300), (312, 350)], m, round=8), ink)]
    if k == "penguin":
        return [inked(poly([(266, 346), (318, 340), (280, 366)], m, round=6), ink)]
    return [inked(ell(276, 326, 36, 34, m), ink)]


def suit_paw_up_layers(cos, ink=INK):
    arm = [(262, 290), (292, 248), (300, 206)]
    return [line(arm, 34, ink), line(arm, 27, cos["main"]), inked(ell(278, 176, 46, 42, cos["light"]), ink)]


# --- wallpapers (kind 99: not part of the model, an icon and a backdrop) -------------------

def wallpaper_layers(obj_id, w, h):
    if obj_id == 1:  # the seaside
        return [{"shape": "rect", "rect": [0, 0, w, h], "fill": {"gradient": "vertical", "colors": ["#8fd3ff", "#d9f3ff"]}},
                {"shape": "rect", "rect": [0, h * 0.55, w, h * 0.2], "fill": "#3fa7d6"},
                {"shape": "rect", "rect": [0, h * 0.72, w, h * 0.28], "fill": "#f6e3b4"},
                ell(w * 0.7, h * 0.1, w * 0.18, w * 0.18, "#fff3a0")]
    if obj_id == 2:  # the forest
        out = [{"shape": "rect", "rect": [0, 0, w, h], "fill": {"gradient": "vertical", "colors": ["#c9f0c0", "#f2fbe8"]}},
               {"shape": "rect", "rect": [0, h * 0.75, w, h * 0.25], "fill": "#7cc26d"}]
        for i, x in enumerate((0.08, 0.36, 0.64)):
            out += [{"shape": "rect", "rect": [w * (x + 0.1), h * 0.55, w * 0.06, h * 0.25], "fill": "#8a5a3b"},
                    {"shape": "polygon", "rect": [w * x, h * (0.18 + 0.05 * (i % 2)), w * 0.26, h * 0.45],
                     "points": [[0.5, 0], [1, 1], [0, 1]], "fill": "#3e9b55"}]
        return out
    if obj_id == 3:  # the starry sky
        out = [{"shape": "rect", "rect": [0, 0, w, h], "fill": {"gradient": "vertical", "colors": ["#1b1f4b", "#47408a"]}}]
        for x, y, s in ((0.15, 0.2, 0.1), (0.6, 0.12, 0.07), (0.8, 0.4, 0.09), (0.35, 0.55, 0.06), (0.1, 0.7, 0.05)):
            out.append(star(w * x, h * y, w * s, w * s, "#fff6c2"))
        return out
    # a cat's own room
    return [{"shape": "rect", "rect": [0, 0, w, h], "fill": "#ffe3c2"},
            {"shape": "rect", "rect": [0, h * 0.7, w, h * 0.3], "fill": "#c98f5f"},
            rrect(w * 0.15, h * 0.15, w * 0.3, h * 0.3, 6, "#bfe6ff", stroke="#8a5a3b", strokeWidth=4),
            {"shape": "heart", "rect": [w * 0.6, h * 0.2, w * 0.22, h * 0.2], "fill": "#ff8fab"}]


# --- models --------------------------------------------------------------------------------


def world(p):
    return ((p[0] - 200) / PPU, (200 - p[1]) / PPU)


def rel(p, parent_pivot):
    a, b = world(p), world(parent_pivot)
    return [round(a[0] - b[0], 4), round(a[1] - b[1], 4)]


class Rig:
    """The parts of one model: sprite layers in cat space, pivot, parent and draw order."""

    def __init__(self):
        self.parts = []

    def add(self, pid, sprite, layers, pivot, parent=None, order=0, parameter=None):
        self.parts.append(dict(id=pid, sprite=sprite, layers=layers, pivot=pivot, parent=parent, order=order,
                               parameter=parameter))

    def pivot_of(self, pid):
        for p in self.parts:
            if p["id"] == pid:
                return p["pivot"]
        return (200, 200)

    def model(self, parameters, animations, default):
        parts = []
        # Parents before children, then the rest in the order they were added.
        for p in self.parts:
            entry = {"id": p["id"]}
            if p["sprite"]:
                entry["sprite"] = p["sprite"]
            if p["parent"]:
                entry["parent"] = p["parent"]
                entry["position"] = rel(p["pivot"], self.pivot_of(p["parent"]))
            else:
                entry["position"] = list(round(v, 4) for v in world(p["pivot"]))
            entry["order"] = p["order"]
            if p["parameter"]:
                entry["parameter"] = p["parameter"]
            parts.append(entry)
        return {"parameters": [{"id": pid, "default": 0, "min": 0, "max": 1} for pid in parameters],
                "parts": parts, "animations": animations, "defaultAnimation": default}


def sprite_recipe(path, layers, pivot):
    x0, y0, x1, y1 = bbox(layers)
    # The crop takes in the pivot, so it stays within the sprite.
    x0, y0 = min(x0, math.floor(pivot[0]) - 1), min(y0, math.floor(pivot[1]) - 1)
    x1, y1 = max(x1, math.ceil(pivot[0]) + 1), max(y1, math.ceil(pivot[1]) + 1)
    w, h = x1 - x0, y1 - y0
    moved = place(layers, -x0, -y0)
    return {"path": path, "size": [w, h], "pivot": [round((pivot[0] - x0) / w, 4), round(1 - (pivot[1] - y0) / h, 4)],
            "pixelsPerUnit": PPU, "layers": moved}


def idle_animation(has=lambda pid: True):
    tracks = [
        {"part": "body", "property": "scaleY", "interp": "smooth",
         "keys": [[0, 1], [1.5, 1.025], [3, 1], [4.5, 1.025], [6, 1]]},
        {"part": "head", "property": "y", "interp": "smooth", "keys": [[0, 0], [1.5, 0.04], [3, 0], [4.5, 0.04], [6, 0]]},
        {"part": "head", "property": "rotation", "interp": "smooth",
         "keys": [[0, 0], [1.5, 2], [3, 0], [4.5, -2], [6, 0]]},
        {"part": "tail", "property": "rotation", "interp": "smooth",
         "keys": [[0, 0], [1, 12], [2, -6], [3, 10], [4, -8], [5, 6], [6, 0]]},
        {"part": "eyes_open", "property": "opacity", "interp": "step",
         "keys": [[0, 1], [2.6, 0], [2.76, 1], [5.2, 0], [5.32, 1], [5.48, 0], [5.6, 1]]},
        {"part": "eyes_closed", "property": "opacity", "interp": "step",
         "keys": [[0, 0], [2.6, 1], [2.76, 0], [5.2, 1], [5.32, 0], [5.48, 1], [5.6, 0]]},
    ]
    if has("ear_L"):
        tracks += [{"part": "ear_L", "property": "rotation", "keys": [[0, 0], [1.9, 0], [1.98, 16], [2.1, -5], [2.2, 0], [6, 0]]},
                   {"part": "ear_R", "property": "rotation", "keys": [[0, 0], [4.1, 0], [4.18, -16], [4.3, 5], [4.4, 0], [6, 0]]}]
    return {"name": "idle", "duration": 6, "loop": True, "tracks": [t for t in tracks if has(t["part"])]}


def cutin_animation(has=lambda pid: True):
    tracks = [
        {"part": "burst", "property": "rotation", "keys": [[0, 0], [1.2, -30]]},
        {"part": "burst", "property": "scaleX", "interp": "smooth", "keys": [[0, 1], [0.6, 1.08], [1.2, 1]]},
        {"part": "burst", "property": "scaleY", "interp": "smooth", "keys": [[0, 1], [0.6, 1.08], [1.2, 1]]},
        {"part": "paw_up", "property": "rotation", "interp": "smooth", "keys": [[0, 0], [0.3, 14], [0.6, 0], [0.9, 14], [1.2, 0]]},
        {"part": "head", "property": "rotation", "interp": "smooth", "keys": [[0, -4], [0.6, 4], [1.2, -4]]},
        {"part": "tail", "property": "rotation", "interp": "smooth", "keys": [[0, 0], [0.3, 18], [0.6, -10], [0.9, 18], [1.2, 0]]},
        {"part": "body", "property": "scaleY", "interp": "smooth", "keys": [[0, 1], [0.6, 1.03], [1.2, 1]]},
    ]
    if has("ear_L"):
        tracks += [{"part": "ear_L", "property": "rotation", "keys": [[0, 0], [0.6, 8], [1.2, 0]]},
                   {"part": "ear_R", "property": "rotation", "keys": [[0, 0], [0.6, -8], [1.2, 0]]}]
    return {"name": "cutin", "duration": 1.2, "loop": True, "tracks": [t for t in tracks if has(t["part"])]}


def load(name):
    with open(os.path.join(MASTER, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def dress_rows(equipment, cat):
    return [e for e in equipment if e["master_id"] == cat and e["kind"] in (1, 2, 3, 4, 5, 6)]


def param_id(cat, kind, obj_id):
    return "Param_Item_{:03d}_{:03d}_{:03d}".format(cat, kind, obj_id)


def build_rig(cat, equipment, costume=None, cutin=False):
    """The parts of a cat's model and the part sprites it draws (path -> (layers, pivot))."""
    rig = Rig()
    rig.cat = cat
    sprites = {}
    base = "Chara2D/Cats/cat_{:03d}/".format(cat)
    cos = COSTUMES.get(cat) if costume else None
    cbase = "Chara2D/Cats/cat_{:03d}/costume_{:02d}/".format(cat, costume) if costume else None
    ink = cat_value(cat, "ink", INK)

    def part(pid, path, layers, pivot, parent=None, order=0, parameter=None):
        if path not in sprites:
            sprites[path] = (layers, pivot)
        rig.add(pid, path, layers, pivot, parent, order, parameter)

    if cutin:
        part("burst", "Chara2D/Cats/cutin_burst", burst_layers(), BURST_PIVOT, order=0)
    part("body", (cbase + "suit") if cos else base + "body", suit_layers(cos) if cos else body_layers(cat), BODY_PIVOT,
         order=20)
    part("tail", (cbase + "tail") if cos else base + "tail", suit_tail_layers(cos) if cos else tail_layers(cat),
         TAIL_PIVOT, parent="body", order=10)
    part("paws", (cbase + "mittens") if cos else base + "paws", mitten_layers(cos) if cos else paws_layers(cat),
         (200, 352), order=36)
    part("head", base + "head", head_layers(cat), HEAD_PIVOT, order=50)
    if not cos:
        part("ear_L", base + "ear_L", ear_layers(cat, "L"), EAR_PIVOT["L"], parent="head", order=48)
        part("ear_R", base + "ear_R", ear_layers(cat, "R"), EAR_PIVOT["R"], parent="head", order=49)
    else:
        part("hood", cbase + "hood", hood_layers(cos, ink), HEAD_PIVOT, parent="head", order=51)
    if cutin:
        part("eyes_open", base + "eyes_cutin", eyes_cutin_layers(cat), (200, 152), parent="head", order=54)
    else:
        part("eyes_open", base + "eyes_open", eyes_open_layers(cat), (200, 152), parent="head", order=54)
    part("eyes_closed", base + "eyes_closed", eyes_closed_layers(cat), (200, 152), parent="head", order=55)
    for row in dress_rows(equipment, cat):
        kind = row["kind"]
        a1 = cat_value(cat, "a1", "#ff6f91")
        a2 = cat_value(cat, "a2", "#ffffff")
        pid_param = param_id(cat, kind, row["obj_id"])
        for k in ((5, 50) if kind == 5 else (kind,)):
            pid, parent, order, pivot = ITEM_SLOT[k]
            path = "Chara2D/Dress/cat_{:03d}/{}_{:03d}{}".format(cat, "item_{:03d}".format(kind), row["obj_id"],
                                                                 "_straps" if k == 50 else "")
            part("{}_{:03d}".format(pid, row["obj_id"]), path, item_layers(cat, k, a1, a2, ink), pivot, parent=parent,
                 order=order + (1 if cutin else 0), parameter=pid_param)
    if cutin:
        part("paw_up", (cbase + "paw_up") if cos else base + "paw_up",
             suit_paw_up_layers(cos, ink) if cos else paw_up_layers(cat), PAW_UP_PIVOT, order=70)
    params = [param_id(cat, r["kind"], r["obj_id"]) for r in dress_rows(equipment, cat)]
    names = {p["id"] for p in rig.parts}
    anim = (cutin_animation if cutin else idle_animation)(lambda pid: pid in names)
    # Blinking runs in the cut-in too, over its idle loop.
    animations = [anim]
    if cutin:
        idle = idle_animation(lambda pid: pid in names)
        animations.append(idle)
    return rig, sprites, rig.model(params, animations, anim["name"])


def still_layers(rig):
    """Every part of a rig at rest, back to front, in cat space (eyes open, no dress)."""
    out = []
    parts = {p["id"]: p for p in rig.parts}
    for p in sorted(rig.parts, key=lambda p: p["order"]):
        if p["parameter"] or p["id"] == "eyes_closed":
            continue
        out += p["layers"]
        if p["id"] == "hood":
            # In one picture the hood's opening cuts through the face drawn before it: the
            # face is drawn again inside the opening.
            out.append(ell(110, 100, 180, 140, CATS[rig.cat]["coat"]))
            out += [dict(l, clip=True) for l in parts["head"]["layers"][3:]]
            out += [dict(l, clip=True) for l in parts["eyes_open"]["layers"]]
    return out


def fit(layers, size, margin=4):
    x0, y0, x1, y1 = bbox(layers)
    s = min((size - 2 * margin) / (x1 - x0), (size - 2 * margin) / (y1 - y0))
    ox = (size / s - (x1 - x0)) / 2 - x0
    oy = (size / s - (y1 - y0)) / 2 - y0
    return place(layers, ox, oy, s)


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            f.write(json.dumps(data, ensure_ascii=False, separators=(",", ":")))
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def model_prefab(name, model_path):
    return {"name": name, "layer": LAYER, "components": [
        {"type": "CharaAnimator"},
        {"type": "CharaModel", "model": model_path},
        {"type": "Live2DDressedParam"}]}


def rect_transform(anchor_min, anchor_max, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def model_rows(cats):
    rows = []
    for row in cats:
        cat = row["id"]
        rows.append({"Description": row["name"], "ID": str(cat), "PrefabPath": "Chara2D/Prefabs/cat_{:03d}".format(cat),
                     "Scale": [1, 1, 1], "LocalPosition": [0, 0, 2]})
    for row in cats:
        cat = row["id"]
        rows.append({"Description": row["name"] + " cut-in", "ID": str(cat + 100),
                     "PrefabPath": "Chara2D/Prefabs/cat_{:03d}_cutin".format(cat),
                     "Scale": [1.12, 1.12, 1], "LocalPosition": [0, -0.12, 2]})
    return rows


def still_rows(cats):
    return [{"Description": row["name"], "ID": str(row["id"]), "PrefabPath": "cat{:03d}_pic".format(row["id"]),
             "Scale": [1, 1.12, -0.12], "LocalPosition": [0, 0, 2]} for row in cats]


def display_prefab(name, texture, cats, with_still):
    """The scene's character display: far from every scene view, with its own camera."""
    components = [{"type": "Live2DCharaManager", "charaDatas": model_rows(cats)},
                  {"type": "CharaDressedManager"}]
    if with_still:
        components.append({"type": "PuzzleCatAniOffMode", "charaDatas": still_rows(cats)})
    return {"name": name, "layer": LAYER,
            "components": [{"type": "Transform", "localPosition": [5000, 0, 0]}] + components,
            "children": [{"name": "Live2D Camera", "layer": LAYER, "components": [
                {"type": "Transform", "localPosition": [0, 0, -10]},
                {"type": "Camera", "orthographic": True, "orthographicSize": 2, "nearClipPlane": 0.3,
                 "farClipPlane": 50, "clearFlags": 2, "backgroundColor": [0, 0, 0, 0], "depth": -50,
                 "cullingMask": 1 << LAYER, "targetTexture": texture}]}]}


def main():
    cats = load("MasterCharacter")
    equipment = load("MasterCharacterEquipment")
    part_sprites = {}
    dress_sprites = {}
    stills = []
    icons = []
    written_models = []
    for row in cats:
        cat = row["id"]
        if cat not in CATS:
            sys.exit("no look for cat {}".format(cat))
        variants = [(None, False), (None, True)]
        if cat in COSTUMES:
            variants += [(1, False), (1, True)]
        for costume, cutin in variants:
            rig, sprites, model = build_rig(cat, equipment, costume, cutin)
            for path, (layers, pivot) in sprites.items():
                target = dress_sprites if path.startswith("Chara2D/Dress/") else part_sprites
                target[path] = sprite_recipe(path, layers, pivot)
            name = "cat_{:03d}{}{}".format(cat, "_cutin" if cutin else "", "_{:02d}".format(costume) if costume else "")
            write_json(os.path.join(MODELS, name + ".chara2d"), model)
            write_json(os.path.join(PREFABS, name + ".prefab"), model_prefab(name, "Chara2D/Models/" + name))
            written_models.append(name)
            if not cutin:
                # The still picture "cat001_pic" / "cat001_01_pic" of the animation-off mode.
                still = "cat{:03d}{}_pic".format(cat, "_{:02d}".format(costume) if costume else "")
                path = ("map_adv_testPro/Texture/Character/assets/tale_projects/map_adv_testpro/resources/"
                        "map_adv_testPro/Texture/Character/" + still)
                layers = place(still_layers(rig), 0, 0, 0.64)
                stills.append({"path": path, "size": [256, 256], "pivot": [0.5, 0.5], "pixelsPerUnit": 64,
                               "layers": layers})
                if not costume:
                    head = [l for p in sorted(rig.parts, key=lambda p: p["order"])
                            if p["id"] in ("head", "ear_L", "ear_R", "eyes_open") for l in p["layers"]]
                    icons.append({"path": "Images/CharacterIcon/icon_cat_{:03d}".format(cat), "size": [96, 96],
                                  "layers": [ell(2, 2, 92, 92, "#fff4e0", stroke="#e8c9a0", strokeWidth=3)] + fit(head, 96, 10)})
    # Dress icons: the item alone, fitted into 96 x 96 (wallpapers as small pictures).
    for e in equipment:
        cat, kind = e["master_id"], e["kind"]
        path = "Images/DressedIcon/dressed_{:03d}/dressed_{:03d}_{:03d}_{:03d}".format(cat, cat, kind, e["obj_id"])
        if kind == 99:
            layers = [rrect(4, 4, 88, 88, 12, "#ffffff")] + place(wallpaper_layers(e["obj_id"], 80, 80), 8, 8)
            layers.append(rrect(4, 4, 88, 88, 12, stroke="#c9a27a", strokeWidth=3))
        elif kind == 10:
            cos = COSTUMES.get(cat)
            if not cos:
                continue
            layers = fit(hood_layers(cos), 96, 8)
        else:
            a1 = cat_value(cat, "a1", "#ff6f91")
            a2 = cat_value(cat, "a2", "#ffffff")
            ink = cat_value(cat, "ink", INK)
            layers = item_layers(cat, kind, a1, a2, ink)
            if kind == 5:
                layers = layers + item_layers(cat, 50, a1, a2, ink)
            layers = fit([{k: v for k, v in l.items() if k != "clip"} for l in layers], 96, 8)
        dress_sprites[path] = {"path": path, "size": [96, 96], "layers": layers}

    # The dress-up cell backgrounds: plain and worn.
    for name, fill, edge in (("DressItemBg", "#fffaf0", "#e8c9a0"), ("DressItemBg_Worn", "#fff1b8", "#ff9f1c")):
        path = "UI/Dress/" + name
        dress_sprites[path] = {"path": path, "size": [128, 128], "border": [24, 24, 24, 24], "layers": [
            rrect(4, 6, 120, 118, 20, fill, stroke=edge, strokeWidth=5,
                  shadow={"offset": [0, 3], "blur": 3, "color": "#00000030"})]}
    write_json(os.path.join(RECIPES, "90_cats_parts.json"), {
        "note": "Written by tools/catgen/gen_cats.py: every cat's model parts, costume and cut-in parts.",
        "sprites": [part_sprites[k] for k in sorted(part_sprites)]}, compact=True)
    write_json(os.path.join(RECIPES, "91_cats_dress.json"), {
        "note": "Written by tools/catgen/gen_cats.py: the dress items' model parts and their icons.",
        "sprites": [dress_sprites[k] for k in sorted(dress_sprites)]}, compact=True)
    write_json(os.path.join(RECIPES, "92_cats_stills.json"), {
        "note": "Written by tools/catgen/gen_cats.py: the still pictures of the animation-off mode and the cat icons.",
        "sprites": stills + icons}, compact=True)
    write_json(os.path.join(UI, "PuzzleCat", "PuzzleCatDisplay.prefab"),
               display_prefab("Live2DCharaManager", "RenderTextures/Live2DTex_puzzle", cats, True))
    write_json(os.path.join(ROOT, "resources", "Chara2D", "Live2DDisplay_Map.prefab"),
               display_prefab("Live2DCharaManager", "RenderTextures/Live2DTex_map", cats, False))
    print("models:", len(written_models), "part sprites:", len(part_sprites), "dress sprites:", len(dress_sprites),
          "stills:", len(stills), "icons:", len(icons))


if __name__ == "__main__":
    main()
