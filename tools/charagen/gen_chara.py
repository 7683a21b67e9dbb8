#!/usr/bin/env python3
"""Writes the island characters' art recipes, templates, animator controller and effects
(see README.md)."""
import importlib.util
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cats  # noqa: E402
import people  # noqa: E402
from shapes import ell, inked, line, poly, rect, text  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
MASTER = os.path.join(ROOT, "resources", "GameMasterData_ja")
RECIPES = os.path.join(ROOT, "tools", "artgen", "recipes")
TEMPLATES = os.path.join(ROOT, "resources", "map_charas")
ANIM = os.path.join(ROOT, "resources", "Anim", "Chara")

PPU = 165
ATLAS_DIR = "Images/Chara/Island"
CONTROLLER = "Anim/Chara/IslandChara"
FX_ATLAS = ATLAS_DIR + "/Fx"

# The clips every island character's controller knows (the animation controller's clip
# names), and the states they hand over to when they end.
PLAYER_CLIPS = ["Idle", "Walk", "Sitdown", "Sitting", "Standup", "Liedown", "Sleeping", "Wakeup", "Singing", "Reading"]
CAT_CLIPS = ["Cat_ldle", "Cat_Walk", "Cat_Sitdown", "Cat_Grooming", "Cat_Standup", "Cat_Liedown", "Cat_Sleeping",
             "Cat_Wakeup", "Cat_Eating"]
FOLLOW = {"Sitdown": "Sitting", "Standup": "Idle", "Liedown": "Sleeping", "Wakeup": "Idle",
          "Cat_Sitdown": "Cat_Sit", "Cat_Standup": "Cat_ldle", "Cat_Liedown": "Cat_Sleeping",
          "Cat_Wakeup": "Cat_ldle"}


def load_catgen():
    """The cats' looks and costumes, shared with the 2D character models."""
    sys.path.insert(0, os.path.join(ROOT, "tools", "catgen"))
    try:
        mod = importlib.import_module("gen_cats")
    finally:
        sys.path.pop(0)
    return mod.CATS, mod.COSTUMES


def load(name):
    with open(os.path.join(MASTER, name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def write_json(path, data, compact=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            json.dump(data, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def atlas(path, size, pivot, frames):
    return {"path": path, "pixelsPerUnit": PPU, "padding": 2,
            "sprites": [{"name": n, "size": size, "pivot": pivot, "layers": layers} for n, layers in frames.items()]}


# --- templates ------------------------------------------------------------------------

def character_template(name, set_atlas, first_frame, is_cat, book=False, kitten=False):
    agent = {"type": "NavAgent", "speed": 0.5, "acceleration": 6, "angularSpeed": 360,
             "radius": 0.1 if kitten else (0.12 if is_cat else 0.15),
             "stoppingDistance": 0.3 if is_cat else 0}
    comps = [
        {"type": "Transform"},
        {"type": "Character", "body": "body"},
        agent,
        {"type": "SortingLayer", "SortingLayerName": "MapObj", "IsAutoSortingWhenGameStart": False},
        {"type": "SphereCollider", "isTrigger": True,
         "radius": 0.1 if is_cat else 0.12},
        {"type": "AniController", "animator": "body/view"},
        {"type": "MotionHandler", "m_Animator": "body/view"},
    ]
    if is_cat:
        # Taken for taps before the map objects (which stand at height 2) and the ground.
        k = 0.8 if kitten else 1.0
        comps.append({"type": "BoxCollider", "center": [0, 2.5, round(0.27 * k, 3)],
                      "size": [round(0.6 * k, 3), 0.2, round(0.56 * k, 3)]})
    children = [{
        "name": "body",
        "components": [{"type": "Transform"}],
        "children": [{
            "name": "view",
            "components": [
                {"type": "Transform", "localRotation": [90, 0, 0]},
                {"type": "SpriteRenderer", "sprite": set_atlas + "#" + first_frame, "sortingLayerName": "MapObj"},
                {"type": "Animator", "controller": CONTROLLER},
                {"type": "CharaSpriteView", "atlas": set_atlas, "animator": "body/view", "spriteRenderer": "body/view",
                 "body": "body"},
            ],
        }],
    }]
    if book:
        children.append({
            "name": "book", "active": False,
            "components": [
                # In the hands of the reading pose, 40 pixels above the feet.
                {"type": "Transform", "localPosition": [0, 0.6, round(40 / PPU, 3)], "localRotation": [90, 0, 0]},
                {"type": "SpriteRenderer", "sprite": FX_ATLAS + "#Book", "sortingLayerName": "MapObj"},
            ],
        })
    return {"name": name, "active": True, "components": comps, "children": children}


def controller():
    states = []
    transitions = []
    clip_len = dict(people.CLIPS)
    clip_len.update(cats.CLIPS)
    for name in PLAYER_CLIPS + ["Cat_Sit"] + CAT_CLIPS:
        length, loop = clip_len.get(name, (1.0, True))
        states.append({"name": name, "clip": {"length": length, "wrapMode": "Loop" if loop else "ClampForever"},
                       "loop": loop})
    for src, dst in FOLLOW.items():
        transitions.append({"from": src, "to": dst, "hasExitTime": True, "exitTime": 1.0, "duration": 0})
    # The character's own clip names are the animation controller's; "Cat_Sit" is the seated
    # loop after "Cat_Sitdown".
    return {"parameters": [{"name": "velocity", "type": "Float", "default": 0}],
            "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": states, "transitions": transitions}]}


def effects():
    """The badge above a cat, the wading spray and the singing notes (effect templates)."""
    badge = lambda n, sprite: {"name": n, "components": [
        {"type": "Transform", "localPosition": [0, 1.0, 0.32], "localRotation": [90, 0, 0]},
        {"type": "SpriteRenderer", "sprite": FX_ATLAS + "#" + sprite, "sortingLayerName": "MapObj",
         "sortingOrder": 2000}]}
    mood = {"name": "Map3DMood", "active": True, "components": [
        {"type": "Transform"},
        {"type": "EffectBase", "liveTime": -1, "callbackTime": -1},
        {"type": "Map3DMood", "uiTakeBatch": "take", "uiMood": "mood"},
        {"type": "Animator", "controller": "Anim/Chara/MoodBadge"},
    ], "children": [badge("take", "BadgeTake"), badge("mood", "BadgeMood")]}
    spray = {"name": "WaterSpray", "active": True, "components": [
        {"type": "Transform"},
        {"type": "EffectBase", "liveTime": 0.5, "callbackTime": -1},
        {"type": "Animator", "controller": "Anim/Chara/WaterSpray"},
    ], "children": [
        {"name": "ripple", "components": [
            {"type": "Transform", "localPosition": [0, 0.2, 0.0], "localRotation": [90, 0, 0]},
            {"type": "SpriteRenderer", "sprite": FX_ATLAS + "#Ripple", "sortingLayerName": "MapObj"}]},
        {"name": "drops", "components": [
            {"type": "Transform", "localPosition": [0, 0.8, 0.06], "localRotation": [90, 0, 0]},
            {"type": "SpriteRenderer", "sprite": FX_ATLAS + "#Drops_0", "sortingLayerName": "MapObj"}]}]}
    notes = {"name": "PlayerSingEffect", "active": True, "components": [
        {"type": "Transform"},
        {"type": "EffectBase", "liveTime": -1, "callbackTime": -1},
        {"type": "Animator", "controller": "Anim/Chara/SingNotes"},
    ], "children": [
        {"name": "note1", "components": [
            {"type": "Transform", "localPosition": [0.05, 1.0, 0.5], "localRotation": [90, 0, 0]},
            {"type": "SpriteRenderer", "sprite": FX_ATLAS + "#Note_0", "sortingLayerName": "MapObj",
             "sortingOrder": 2000}]},
        {"name": "note2", "components": [
            {"type": "Transform", "localPosition": [0.2, 1.0, 0.7], "localRotation": [90, 0, 0]},
            {"type": "SpriteRenderer", "sprite": FX_ATLAS + "#Note_1", "sortingLayerName": "MapObj",
             "sortingOrder": 2000}]}]}
    return {"Map3DMood": mood, "WaterSpray": spray, "PlayerSingEffect": notes}


def effect_controllers():
    """The effects' small loops, one state each."""
    def one(state, clip):
        return {"layers": [{"name": "Base Layer", "defaultState": state, "states": [{"name": state, "clip": clip}]}]}
    bob = {"length": 1.6, "wrapMode": "Loop", "curves": [
        {"path": p, "type": "Transform", "property": "localPosition.z", "keys": [[0, 0.32], [0.8, 0.37], [1.6, 0.32]]}
        for p in ("take", "mood")]}
    splash = {"length": 0.5, "wrapMode": "Loop",
              "curves": [{"path": "ripple", "type": "Transform", "property": "localScale",
                          "keys": [[0, [0.8, 0.8, 1]], [0.5, [1.15, 1.15, 1]]]}],
              "sprites": [{"path": "drops", "type": "SpriteRenderer", "property": "sprite",
                           "keys": [[0, FX_ATLAS + "#Drops_0"], [0.17, FX_ATLAS + "#Drops_1"],
                                    [0.34, FX_ATLAS + "#Drops_2"]]}]}
    sing = {"length": 1.6, "wrapMode": "Loop", "curves": [
        {"path": "note1", "type": "Transform", "property": "localPosition.z", "keys": [[0, 0.5], [1.6, 0.85]]},
        {"path": "note1", "type": "SpriteRenderer", "property": "color.a", "keys": [[0, 0], [0.3, 1], [1.2, 1], [1.6, 0]]},
        {"path": "note2", "type": "Transform", "property": "localPosition.z",
         "keys": [[0, 0.7], [0.8, 0.9], [0.81, 0.5], [1.6, 0.7]]},
        {"path": "note2", "type": "SpriteRenderer", "property": "color.a",
         "keys": [[0, 1], [0.8, 0], [0.81, 0], [1.1, 1], [1.6, 1]]}]}
    return {"MoodBadge": one("Bob", bob), "WaterSpray": one("Splash", splash), "SingNotes": one("Sing", sing)}


def fx_sprites():
    ink = "#5e2800"
    take = inked([ell(24, 24, 20, 20, {"gradient": "vertical", "colors": ["#ffe27a", "#ffb020"]})], ink, 2.5) + [
        poly([(24, 9), (28.5, 19), (39, 19.5), (31, 26.5), (33.5, 37), (24, 31.5), (14.5, 37), (17, 26.5), (9, 19.5),
              (19.5, 19)], "#ffffff", 1.5),
        ell(17, 15, 6, 3.5, "#ffffff", opacity=0.45, rot=-30)]
    mood = inked([ell(24, 24, 20, 20, {"gradient": "vertical", "colors": ["#ffd0e0", "#ff7aa8"]})], "#7a2040", 2.5) + [
        {"shape": "heart", "rect": [12, 13, 24, 22], "fill": "#ffffff"},
        ell(17, 15, 6, 3.5, "#ffffff", opacity=0.45, rot=-30)]
    ripple = [ell(40, 14, 36, 11, "#ffffff00", stroke="#ffffffd0", strokeWidth=3),
              ell(40, 14, 24, 7, "#ffffff00", stroke="#dff6ffa0", strokeWidth=2)]

    def drops(k):
        out = []
        for i, (x, y) in enumerate([(14, 30), (40, 18), (66, 28), (26, 12), (56, 10)]):
            dy = -6 * ((k + i) % 3)
            out += inked([ell(x, y + dy, 4, 5, "#bfeaff")], "#3a7ab0", 1.5)
        return out

    notes = [text(ch, 2, 2, 36, 36, 28, "#ffd24a", stroke="#7a3a10", strokeWidth=3) for ch in ("♪", "♪")]
    book = people.book_layers()
    sprites = {"BadgeTake": ([48, 48], take), "BadgeMood": ([48, 48], mood), "Ripple": ([80, 28], ripple),
               "Book": ([44, 36], book), "Note_0": ([40, 40], [notes[0]]), "Note_1": ([40, 40], [notes[1]])}
    for k in range(3):
        sprites["Drops_%d" % k] = ([80, 40], drops(k))
    return {"path": FX_ATLAS, "pixelsPerUnit": PPU, "padding": 2,
            "sprites": [{"name": n, "size": s, "layers": l} for n, (s, l) in sprites.items()]}


def cat_sets():
    """Every cat of the cat table, each island costume and the stand-in cat: (template name,
    atlas key, colours, cat id)."""
    cat_looks, costumes = load_catgen()
    equipment = load("MasterCharacterEquipment")
    sets = []
    for cid in sorted(cat_looks):
        sets.append(("cat_%d" % cid, "Cat_%d" % cid, cats.colours(cat_looks[cid]), cid))
    for row in equipment:
        if row.get("kind") == 10 and row["master_id"] in costumes and row["master_id"] in cat_looks:
            cid = row["master_id"]
            sets.append(("cat_%d_%03d" % (cid, row["id"]), "Cat_%d_%03d" % (cid, row["id"]),
                         cats.colours(cat_looks[cid], costumes[cid]), cid))
    stand_in = dict(coat="#d9c7b0", belly="#fff6ea", muzzle="#fff6ea", paw="#fff6ea", ear="#ffc2cf", eye="#6aa84f",
                    tip="#b89e80", stripes="#b89e80")
    sets.append(("cat_A", "Cat_A", cats.colours(stand_in), 0))
    return sets


def is_kitten(masters, cid):
    return masters.get(cid, {}).get("motion_type") == 1


def write_cats_recipe(path):
    """The cats' art recipe: some three megabytes of drawing, so the build writes it (into its
    own tree) instead of the repository keeping it."""
    masters = {r["id"]: r for r in load("MasterCharacter")}
    cat_atlases = []
    for _, key, look, cid in cat_sets():
        frames = cats.frames(look)
        if is_kitten(masters, cid):
            frames = {n: scaled(l, 0.8, cats.W / 2, cats.GROUND) for n, l in frames.items()}
        cat_atlases.append(atlas(ATLAS_DIR + "/" + key, [cats.W, cats.H], cats.PIVOT, frames))
    write_json(path,
               {"note": "The island's walking cats (ours, written by tools/charagen): every cat of the cat table, "
                        "each costume a cat can wear, and the stand-in cat, in every clip of their animation set.",
                "atlases": cat_atlases}, compact=True)
    return len(cat_atlases)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--cats-recipe":
        print("charagen: %d cat sets" % write_cats_recipe(sys.argv[2]))
        return
    if len(sys.argv) != 1:
        sys.exit("usage: gen_chara.py [--cats-recipe OUT.json]")
    masters = {r["id"]: r for r in load("MasterCharacter")}

    # People.
    person_atlases = []
    for key, name in (("boy", "player_boy"), ("girl", "player_girl"), ("maid", "character_maid")):
        path = ATLAS_DIR + "/" + key.capitalize()
        person_atlases.append(atlas(path, [people.W, people.H], people.PIVOT, people.frames(people.LOOKS[key])))
        write_json(os.path.join(TEMPLATES, name + ".prefab"),
                   character_template(name, path, "Idle_S_0", is_cat=False, book=True))

    # Cats, with the costumes they can wear on the island, and the stand-in cat; their art
    # recipe is written by the build (--cats-recipe).
    sets = cat_sets()
    for name, key, _, cid in sets:
        write_json(os.path.join(TEMPLATES, name + ".prefab"),
                   character_template(name, ATLAS_DIR + "/" + key, "Cat_ldle_S_0", is_cat=True,
                                      kitten=is_kitten(masters, cid)))

    write_json(os.path.join(RECIPES, "88_island_chara_people.json"),
               {"note": "The island's walking figures (ours, written by tools/charagen): the avatar as a boy and as "
                        "a girl, and the maid; every clip of their animation set from the front, the back and the side.",
                "atlases": person_atlases}, compact=True)
    write_json(os.path.join(RECIPES, "88_island_chara_fx.json"),
               {"note": "The island characters' effects (ours, written by tools/charagen): the favourite and "
                        "good-mood badges, the wading spray, the singing notes and the reading book.",
                "atlases": [fx_sprites()]})
    write_json(os.path.join(ANIM, "IslandChara.controller"), controller())
    for name, c in effect_controllers().items():
        write_json(os.path.join(ANIM, name + ".controller"), c)
    for name, prefab in effects().items():
        write_json(os.path.join(TEMPLATES, "fx", name + ".prefab"), prefab)
    print("charagen: %d people, %d cat templates" % (len(person_atlases), len(sets)))


def scaled(layers, s, ox, oy):
    """Layers scaled by s about (ox, oy) (kittens are small cats)."""
    out = []
    for l in layers:
        l = dict(l)
        x, y, w, h = l["rect"]
        l["rect"] = [round(ox + (x - ox) * s, 2), round(oy + (y - oy) * s, 2), round(w * s, 2), round(h * s, 2)]
        for key in ("strokeWidth", "width", "radius", "round", "size"):
            if key in l:
                l[key] = round(l[key] * s, 2) if key != "size" else max(6, int(l[key] * s))
        out.append(l)
    return out


if __name__ == "__main__":
    main()
