#!/usr/bin/env python3
"""Compares what the game's own loader makes of each stage file (the stagedump tool) with
what stageformat.py reads, so the designs and the game agree on every cell.

    compare_dump.py STAGEDUMP FILE_OR_DIR...

Prints one line per disagreement and a summary; exit code 1 when any file disagrees or
stagedump fails on it.
"""

import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stageformat as sf  # noqa: E402
import stagecheck  # noqa: E402

COLOUR_MEMBERS = {c: "Color0%d" % c for c in range(1, 7)}


def expected_pieces(codes):
    """[type, colour or None (random), hp] per code, as GetPieceData makes them."""
    colour = None
    out = []
    for c in codes:
        if 1 <= c <= 6:
            colour = COLOUR_MEMBERS[c]
        info = sf.PIECE_CODES.get(c)
        if not info:
            continue
        t, hp, _ = info
        if t == "RockTreasure":
            t = "Rock"
        if t in ("Normal",) or t.startswith("Bomb") or t in ("SpaceThrough", "SpaceNoThrough", "SmallRock"):
            col = colour
        else:
            col = "None"
        out.append([t, col, hp])
    return out


def compare(path, dump, st):
    bad = []
    if dump["moves"] != st.moves:
        bad.append("moves %s, file %s" % (dump["moves"], st.moves))
    want = sf.mission_targets(st.rules)
    got = dump["targets"]
    if len(want) != len(got):
        bad.append("targets %s, expected %s" % (got, want))
    else:
        drawn = []
        for (wt, wn), (gt, gn) in zip(want, got):
            if wn != gn:
                bad.append("target count %s %s, expected %s" % (gt, gn, wn))
            if wt == "Normal_Random":
                if not gt.startswith("Normal_Color0") or gt in drawn:
                    bad.append("random target drawn as %s" % gt)
                drawn.append(gt)
            elif wt != gt:
                bad.append("target %s, expected %s" % (gt, wt))
    cells = dump["cells"]
    order = list(st.deploy.keys())
    got_order = [(c["x"], c["y"]) for c in cells]
    if got_order != order:
        bad.append("cell order differs (%d cells, expected %d)" % (len(got_order), len(order)))
    for c in cells:
        idx = (c["x"], c["y"])
        codes = st.deploy.get(idx)
        if codes is None:
            bad.append("%s listed, not in the file" % (idx,))
            continue
        if c["codes"] != codes:
            bad.append("%s codes %s, expected %s" % (idx, c["codes"], codes))
        kind = "Normal"
        for code in codes:
            k = sf.grid_kind(code)
            if k:
                kind = k
                break
        if c["grid"] != kind:
            bad.append("%s grid %s, expected %s" % (idx, c["grid"], kind))
        if kind == "Warp":
            w = c.get("warp") or {}
            code = codes[0]
            if w.get("id") != (code - 200) // 2 or w.get("in") != bool(code % 2):
                bad.append("%s warp %s, expected code %d" % (idx, w, code))
        if c["walls"] != st.walls.get(idx, []):
            bad.append("%s walls %s, expected %s" % (idx, c["walls"], st.walls.get(idx, [])))
        want_p = expected_pieces(codes)
        got_p = c["pieces"]
        if len(want_p) != len(got_p):
            bad.append("%s pieces %s, expected %s" % (idx, got_p, want_p))
        else:
            for w, g in zip(want_p, got_p):
                t_ok = g[0] == w[0] or (w[0] == "Bomb_Line" and g[0] in ("Bomb_Stripe", "Bomb_Border"))
                col_ok = (w[1] is None and g[1] in COLOUR_MEMBERS.values() and g[1] != "Color06") or g[1] == w[1] \
                    or w[1] == "None"
                hp_ok = g[2] == w[2] or w[0] == "AddScore"
                if not (t_ok and col_ok and hp_ok):
                    bad.append("%s piece %s, expected %s" % (idx, g, w))
        if c["no_piece"] != (1000 in codes):
            bad.append("%s no_piece %s" % (idx, c["no_piece"]))
    return bad


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    tool, args = argv[0], argv[1:]
    files = list(stagecheck.stage_files(args))
    failed = 0
    for path in files:
        name = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as f:
            st = stagecheck.check(sf.Stage(name, f.read()))
        run = subprocess.run([tool, path], capture_output=True, text=True)
        if run.returncode != 0:
            print("%s: stagedump failed (%d): %s" % (path, run.returncode, run.stderr.strip()[-300:]))
            failed += 1
            continue
        try:
            dump = json.loads(run.stdout)
        except ValueError as e:
            print("%s: stagedump printed no JSON: %s" % (path, e))
            failed += 1
            continue
        if dump.get("name") != name:
            print("%s: name %r" % (path, dump.get("name")))
        bad = compare(path, dump, st)
        for b in bad:
            print("%s: %s" % (path, b))
        failed += bool(bad)
    print("%d files, %d disagree" % (len(files), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
