"""The building blocks of our UI template generators: rect transforms, nodes, images and
the template writer, so that every generator writes its templates the same way."""
import json
import os


def rt(size, pos=(0, 0), amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), scale=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "sizeDelta": list(size),
         "anchoredPosition": list(pos), "pivot": list(pivot)}
    if scale is not None:
        r["localScale"] = [scale, scale, 1]
    return r


def full(inset=0):
    """Stretched over the parent, `inset` pixels in from each side."""
    return rt((-2 * inset, -2 * inset), (0, 0), (0, 0), (1, 1))


def node(name, components, children=None, active=True):
    n = {"name": name, "layer": 5, "components": components}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, raycast=False, sliced=False, aspect=False, filled=None):
    """An Image (horizontally filled to `filled` when given), plus its 9-slice when sliced."""
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if aspect:
        c["preserveAspect"] = True
    if filled is not None:
        c["imageType"] = 3
        c["fillMethod"] = 0
        c["fillOrigin"] = 0
        c["fillAmount"] = filled
    out = [c]
    if sliced:
        out.append({"type": "SlicedImage"})
    return out


def click_sound():
    """The click of a button (ButtonSEPlayer, SE.ButtonClick). Left off a button whose own
    handler already plays a sound, so that a tap never sounds twice."""
    return {"type": "ButtonSEPlayer"}


def write_prefab(path, tree):
    """Writes a template as the game reads it (UTF-8 JSON, one space of indent)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")
