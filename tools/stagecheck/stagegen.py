#!/usr/bin/env python3
"""Writes the stage files of resources/PuzzleStageFiles/ from the designs in designs.py and
checks each one with stagecheck.

    stagegen.py [--out DIR] [--map] [ID...]

A design is a board drawn as 9 rows (top row y = 9 first) or 11 rows (with the frame rows
y = 10 and y = 0, which may hold only warps). Each cell is one token; several are joined
with '+'. Tokens:

    .  plain cell (code 0)       #  empty space (232)        o  see-through hole (231)
    v  born point (233)          P  fixed cell (234)         H  key hole (235)
    N  no piece at start (1000)  T  see-through piece (20)   U  blocking piece (21)
    -  frame cell (rows 10 and 0 only)
    c1 c2 c3  chart level 1 with 1-3 hit points (30-32); cO level 2 (40); cB level 3 (45)
    r1 r2 r3  rock (70-72)       t1 t2 t3  treasure rock (80-82)
    s  small rock (86)           BR big rock (470)
    a1..a5  apple +1..+5 moves (90-94)      b1..b5  blue apple (100-104)
    K  key (110)   K2 key after 20 deletions (111)   K3 key after 30 (112)
    HP heart piece (107)         AS add-score piece (480)
    F  flower bed (460)          g1 g2  ground with 1 or 2 layers (431, 432)
    wR wL wU wD  wall on that side (250-253)
    In0..In6 / Out0..Out6  warp entrance / exit of that colour on this cell
        (Blue, Cian, Green, Orange, Purple, Red, Yellow)
    bC colour bomb (60)  bV column bomb (62)  bH row bomb (63)  bL either line bomb (64)
    bW wrapping bomb (65)  bs small cross (66)  bX cross bomb (67)
    any whole number: that code (colours 1-6, statues 401-524, ...)
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import stageformat as sf  # noqa: E402
import stagecheck  # noqa: E402

TOKENS = {
    ".": 0, "#": 232, "o": 231, "v": 233, "P": 234, "H": 235, "N": 1000, "T": 20, "U": 21,
    "c1": 30, "c2": 31, "c3": 32, "cO": 40, "cB": 45,
    "r1": 70, "r2": 71, "r3": 72, "t1": 80, "t2": 81, "t3": 82, "s": 86, "BR": 470,
    "K": 110, "K2": 111, "K3": 112, "HP": 107, "AS": 480, "F": 460, "g1": 431, "g2": 432,
    "wR": 250, "wL": 251, "wU": 252, "wD": 253,
    "bC": 60, "bV": 62, "bH": 63, "bL": 64, "bW": 65, "bs": 66, "bX": 67,
}
for _i in range(1, 6):
    TOKENS["a%d" % _i] = 89 + _i
    TOKENS["b%d" % _i] = 99 + _i


def parse_grid(text):
    rows = [r.split() for r in text.strip("\n").splitlines() if r.strip()]
    if len(rows) == 9:
        rows = [["-"] * 9] + rows + [["-"] * 9]
    if len(rows) != 11 or any(len(r) != 9 for r in rows):
        raise ValueError("a board is 9 or 11 rows of 9 tokens: %s" % [len(r) for r in rows])
    grid = {}
    for r, row in enumerate(rows):
        y = 10 - r
        for x, tok in enumerate(row):
            grid[(x, y)] = tok.split("+")
    return grid


def cell_texts(grid):
    """The 81 cell texts, with warp codes moved into the cell that carries them."""
    own = {(x, y): [] for x in range(9) for y in range(1, 10)}
    carried = {(x, y): [] for x in range(9) for y in range(1, 10)}
    taken = set()
    for (x, y), toks in grid.items():
        for tok in toks:
            if tok.startswith("In") or tok.startswith("Out"):
                wid = int(tok[-1])
                if tok.startswith("In"):
                    code, carrier = 201 + 2 * wid, (x, y + 1)
                else:
                    code, carrier = 200 + 2 * wid, (x, y - 1)
                if carrier not in carried:
                    raise ValueError("warp %s at %s has no carrier cell" % (tok, (x, y)))
                carried[carrier].append(code)
                taken.add((x, y))
            elif tok == "-":
                if 1 <= y <= 9:
                    raise ValueError("frame token inside the board at %s" % ((x, y),))
            else:
                if not (1 <= y <= 9):
                    raise ValueError("%s in a frame row at %s" % (tok, (x, y)))
                code = TOKENS.get(tok)
                if code is None:
                    code = int(tok)
                own[(x, y)].append(code)
    texts = []
    for y in range(9, 0, -1):
        for x in range(9):
            codes = [] if (x, y) in taken else own[(x, y)]
            codes = codes + carried[(x, y)]
            texts.append("/".join(str(c) for c in codes))
    return texts


def stage_json(design):
    texts = cell_texts(parse_grid(design["board"]))
    return json.dumps({"Count": design["moves"], "Board": ",".join(texts), "Rule": design["rules"]},
                      ensure_ascii=False) + "\n"


def main(argv):
    import designs
    out = os.path.join(HERE, "..", "..", "resources", "PuzzleStageFiles")
    show = False
    ids = []
    it = iter(argv)
    for a in it:
        if a == "--out":
            out = next(it)
        elif a == "--map":
            show = True
        else:
            ids.append(int(a))
    os.makedirs(out, exist_ok=True)
    bad = 0
    for sid, design in sorted(designs.STAGES.items()):
        if ids and sid not in ids:
            continue
        name = "stage_%d" % sid
        try:
            text = stage_json(design)
        except ValueError as e:
            print("%s: error: %s" % (name, e))
            bad += 1
            continue
        st = stagecheck.check(sf.Stage(name, text))
        for e in st.errors:
            print("%s: error: %s" % (name, e))
        for w in st.warnings:
            print("%s: warning: %s" % (name, w))
        if st.errors:
            bad += 1
            continue
        with open(os.path.join(out, name + ".txt"), "w", encoding="utf-8") as f:
            f.write(text)
        if show:
            print("%s: %s — %d moves, %s" % (name, design.get("title", ""), st.moves,
                                            ", ".join("%s x%s" % t for t in st.targets)))
            print(stagecheck.draw(st))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
