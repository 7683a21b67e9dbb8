"""Small helpers that write artgen layers in frame pixels (origin top-left, y down).

A figure is a list of parts; each part is one shape with its fill. `inked` draws the
figure the way the island's art is drawn: first every part in the ink colour, grown by
the outline width (so touching parts share one outline), then every part in colour.
"""

OUTLINE = 2.6


def _r(v):
    return round(float(v), 2)


def ell(cx, cy, rx, ry, fill, rot=0.0, **kw):
    layer = {"shape": "ellipse", "rect": [_r(cx - rx), _r(cy - ry), _r(2 * rx), _r(2 * ry)], "fill": fill}
    if rot:
        layer["rotate"] = _r(rot)
    layer.update(kw)
    return layer


def rect(x, y, w, h, radius, fill, rot=0.0, **kw):
    layer = {"shape": "rect", "rect": [_r(x), _r(y), _r(w), _r(h)], "radius": _r(radius), "fill": fill}
    if rot:
        layer["rotate"] = _r(rot)
    layer.update(kw)
    return layer


def poly(points, fill, round_px=0.0, **kw):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, y0 = min(xs), min(ys)
    w, h = max(max(xs) - x0, 0.01), max(max(ys) - y0, 0.01)
    layer = {"shape": "polygon", "rect": [_r(x0), _r(y0), _r(w), _r(h)],
             "points": [[round((x - x0) / w, 4), round((y - y0) / h, 4)] for x, y in points], "fill": fill}
    if round_px:
        layer["round"] = _r(round_px)
    layer.update(kw)
    return layer


def line(points, width, fill, **kw):
    pad = width
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, y0 = min(xs) - pad, min(ys) - pad
    w, h = max(xs) - x0 + pad, max(ys) - y0 + pad
    layer = {"shape": "line", "rect": [_r(x0), _r(y0), _r(w), _r(h)], "width": _r(width), "fill": fill,
             "points": [[round((x - x0) / w, 4), round((y - y0) / h, 4)] for x, y in points]}
    layer.update(kw)
    return layer


def text(t, x, y, w, h, size, fill, **kw):
    layer = {"shape": "text", "rect": [_r(x), _r(y), _r(w), _r(h)], "text": t, "size": int(size), "bold": True,
             "fill": fill}
    layer.update(kw)
    return layer


def grown(layer, by, ink):
    """The layer's silhouette grown by `by` pixels, in ink."""
    g = {k: v for k, v in layer.items() if k not in ("shadow", "clip", "opacity", "stroke", "strokeWidth", "note")}
    g["fill"] = ink
    shape = layer["shape"]
    if shape == "line":
        g["width"] = _r(layer["width"] + 2 * by)
    elif shape in ("ellipse", "rect"):
        x, y, w, h = layer["rect"]
        g["rect"] = [_r(x - by), _r(y - by), _r(w + 2 * by), _r(h + 2 * by)]
        if shape == "rect":
            g["radius"] = _r(layer.get("radius", 0) + by)
    else:
        g["stroke"] = ink
        g["strokeWidth"] = _r(by)
        g["strokeAlign"] = "outside"
    return g


def inked(parts, ink, width=OUTLINE):
    """Every part outlined as one silhouette, then coloured."""
    return [grown(p, width, ink) for p in parts] + [dict(p) for p in parts]


def shadow(cx, cy, rx, ry, opacity=0.26):
    return ell(cx, cy, rx, ry, "#1e3a1a", opacity=opacity)


def mix(a, b, t):
    """Colour a moved toward b by t (both #rrggbb)."""
    a = a.lstrip("#")
    b = b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02x" % round(x + (y - x) * t) for x, y in zip(ca, cb))


def shade(c, t=0.22):
    return mix(c, "#2a1a10", t)


def light(c, t=0.35):
    return mix(c, "#ffffff", t)
