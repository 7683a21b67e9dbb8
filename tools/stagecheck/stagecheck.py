#!/usr/bin/env python3
"""Checks puzzle stage files against the format the game reads, and for faults of design
that the loader would accept silently (a key with no key hole, a warp with no partner, a
statue left uncovered, a mission that cannot be met, cells that are never refilled).

    stagecheck.py [--map] [--quiet] FILE_OR_DIR...

Exit code 0 when no file has an error (warnings are printed but allowed), 1 otherwise,
2 on bad usage. Standard library only.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stageformat as sf  # noqa: E402


def born_points(st):
    """Born points the board will have: the stage's own, or the automatic ones."""
    given = [idx for idx, k in st.grid.items() if k == "BornPoint"]
    if given:
        return sorted(given), False
    auto = []
    for x in range(sf.COLS):
        for y in range(sf.ROWS - 1, 0, -1):
            below = (x, y - 1)
            if sf.PLACEABLE[st.grid[below]] and not st.is_blocked((x, y), below):
                if st.grid[(x, y)] != "Warp":
                    auto.append((x, y))
                break
    return auto, True


PERMANENT = {"Parterre", "SpaceNoThrough"}

# Frame cells of the bottom row that the puzzle screen's buttons cover: a warp ring there
# is hidden (the pause button spans columns 0-2, the scoop button column 8).
UNDER_BUTTONS = {(0, 0): "pause", (1, 0): "pause", (2, 0): "pause", (8, 0): "scoop"}


def main_type(st, idx):
    m = st.main_codes(idx)
    return sf.PIECE_CODES[m[0]][0] if m else None


def fixed_colours(st):
    """{cell: colour} of the plain pieces when the stage places every piece itself, so the
    board keeps its colours; None when a random piece is made (the start shuffle recolours)."""
    colours = {}
    for idx, kind in st.grid.items():
        if kind not in sf.GENERATES_AT_START:
            continue
        codes, mains = st.codes(idx), st.main_codes(idx)
        if not mains and 1000 not in codes:
            return None
        if len(mains) == 1 and 1 <= mains[0] <= 6:
            colours[idx] = mains[0]
    return colours


def still_parts(st):
    """Parts of a board that lines of three cannot cross and that pass no piece on to another
    part: only their own matches change them, so once one has no move left it stays as it is
    while the rest of the board plays on (the board shuffles only when no part has a move).
    A list of sorted cell lists; empty for a board of one part."""
    pairs = st.warp_pairs()

    def cell(idx):
        return (idx in st.grid and st.grid[idx] in sf.GENERATES_AT_START
                and main_type(st, idx) not in PERMANENT and main_type(st, idx) != "SpaceThrough")

    part = {}
    parts = []
    for start in sorted(st.grid):
        if not cell(start) or start in part:
            continue
        todo, members = [start], []
        part[start] = len(parts)
        while todo:
            x, y = todo.pop()
            members.append((x, y))
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if cell(n) and n not in part and not st.is_blocked((x, y), n):
                    part[n] = len(parts)
                    todo.append(n)
        parts.append(sorted(members))
    if len(parts) < 2:
        return []

    def below(idx):
        """The part a piece leaving this cell downward comes to rest in, or None."""
        x, y = idx
        q = (x, y - 1)
        for _ in range(3 * sf.ROWS):
            if q not in st.grid or st.is_blocked((q[0], q[1] + 1), q):
                return None
            codes = st.codes(q)
            if codes and sf.is_warp(codes[0]) and codes[0] % 2:
                out = pairs.get((codes[0] - 200) // 2, {}).get("out", [])
                if len(out) != 1:
                    return None
                q = (out[0][0], out[0][1] - 1)
                continue
            if cell(q):
                return part[q]
            if st.grid[q] == "SpaceThrough" or main_type(st, q) == "SpaceThrough":
                q = (q[0], q[1] - 1)
                continue
            return None
        return None

    passes = set()
    for i, members in enumerate(parts):
        for idx in members:
            j = below(idx)
            if j is not None and j != i:
                passes.add(i)
    return [members for i, members in enumerate(parts) if i not in passes]


def fill_reach(st, borns):
    """Cells that falling pieces can reach from the born points (walls, holes, warps and
    diagonal falls as the board allows them)."""
    pairs = st.warp_pairs()

    def exit_of(idx):
        for p in pairs.values():
            if idx in p["in"] and p["out"]:
                return p["out"][0]
        return None

    def resting(idx):
        return (idx in st.grid and sf.PLACEABLE[st.grid[idx]] and main_type(st, idx) not in PERMANENT
                and main_type(st, idx) != "SpaceThrough")

    def through(idx):
        return idx in st.grid and (st.grid[idx] == "SpaceThrough" or main_type(st, idx) == "SpaceThrough")

    seen_rest, seen = set(), set()
    todo = list(borns)
    while todo:
        p = todo.pop()
        if p in seen:
            continue
        seen.add(p)
        kind = st.grid.get(p)
        if kind == "CanPutNoThroughGrid":
            continue
        x, y = p
        b = (x, y - 1)
        if b in st.grid:
            if resting(b) and not st.is_blocked(p, b):
                seen_rest.add(b)
                todo.append(b)
            elif through(b):
                todo.append(b)
            elif st.grid[b] == "Warp":
                e = exit_of(b)
                if e is not None:
                    todo.append(e)
        bevel = kind not in ("BornPoint", "Warp") and main_type(st, p) != "SpaceThrough"
        if bevel:
            for d in (-1, 1):
                q = (x + d, y - 1)
                if q in st.grid and resting(q) and not st.is_blocked(p, q):
                    seen_rest.add(q)
                    todo.append(q)
    return seen_rest


def check(st):
    E, W = st.errors, st.warnings
    if len(st.cells) != sf.BOARD_CELLS:
        E.append("board has %d cells, not %d" % (len(st.cells), sf.BOARD_CELLS))
    for i, cell in enumerate(st.cells[:sf.BOARD_CELLS]):
        if cell == "":
            continue  # an empty cell: a plain cell the loader does not list
        for part in cell.split("/"):
            part = part.strip()
            if part == "":
                E.append("cell %d %s: empty code" % (i, sf.cell_index(i)))
                continue
            try:
                code = int(part)
            except ValueError:
                E.append("cell %d %s: %r is not a code" % (i, sf.cell_index(i), part))
                continue
            if code not in sf.KNOWN_CODES:
                E.append("cell %d %s: unknown code %d" % (i, sf.cell_index(i), code))
            elif code in sf.BROKEN_CODES:
                E.append("cell %d %s: code %d makes no piece" % (i, sf.cell_index(i), code))
    if st.moves < 1 or st.moves > 99:
        E.append("Count %d is outside 1..99" % st.moves)

    # cells: one main piece and one overlay at most; special pieces where they can stand
    charts = {1: 0, 2: 0, 3: 0}
    keys_start, keys_late, colour6, beds, statues = 0, 0, 0, 0, {"Statue": [], "Statue_Collaboration": []}
    for idx, codes in st.deploy.items():
        kind = st.grid[idx]
        mains, overlays = st.main_codes(idx), st.overlay_codes(idx)
        if len(mains) > 1:
            E.append("%s: more than one main piece %s" % (idx, mains))
        start = [c for c in overlays if c not in (40, 45)]
        if len(start) > 1 or overlays.count(40) > 1 or overlays.count(45) > 1:
            E.append("%s: more than one overlay %s" % (idx, overlays))
        if len(start) and start[0] not in (30, 31, 32) and (40 in overlays or 45 in overlays):
            W.append("%s: a waiting chart over %d" % (idx, start[0]))
        grids = [c for c in codes if sf.grid_kind(c)]
        if len(grids) > 1:
            W.append("%s: several cell kinds %s; the first counts" % (idx, grids))
        for c in mains + overlays:
            special = sf.PIECE_CODES[c][0] != "Normal"
            if special and c not in sf.LATE_CODES and kind not in sf.TAKES_SPECIAL_AT_START:
                E.append("%s: piece code %d on a %s cell is never placed" % (idx, c, kind))
            if c in sf.CHART_LEVEL:
                charts[sf.CHART_LEVEL[c]] += 1
            if c == 110:
                keys_start += 1
            if c in (111, 112):
                keys_late += 1
            if c == 6:
                colour6 += 1
            if c == 460:
                beds += 1
            if c in (107, 480):
                W.append("%s: code %d comes in only while deletions are counted (a late key waits, or a cat puzzle)" % (idx, c))
        if overlays and not mains and kind not in sf.GENERATES_AT_START:
            W.append("%s: overlay on a cell that starts empty" % (idx,))
        if 1000 in codes and mains:
            W.append("%s: 1000 (no piece) with a placed piece" % (idx,))
        if idx[1] in (0, sf.ROWS - 1) and kind not in ("Warp", "BornPoint", "SpaceNoThrough"):
            E.append("%s: frame row cell of kind %s" % (idx, kind))
        for c in codes:
            if c in sf.STATUE_SHAPES:
                k = "Statue" if c < 500 else "Statue_Collaboration"
                statues[k].append((c, idx))

    # warps: every colour used has one entrance and one exit
    for wid, p in st.warp_pairs().items():
        name = sf.WARP_NAMES[wid]
        if len(p["in"]) != 1 or len(p["out"]) != 1:
            E.append("warp %s has %d entrances and %d exits" % (name, len(p["in"]), len(p["out"])))
            continue
        i, o = p["in"][0], p["out"][0]
        above = (i[0], i[1] + 1)
        if above not in st.grid or not sf.PLACEABLE[st.grid[above]]:
            W.append("warp %s entrance %s has no playing cell above it" % (name, i))
        below = (o[0], o[1] - 1)
        if below not in st.grid or not sf.PLACEABLE[st.grid[below]]:
            E.append("warp %s exit %s has no playing cell below it" % (name, o))
        if i in UNDER_BUTTONS:
            W.append("warp %s entrance %s lies under the %s button: put it a row up" % (name, i, UNDER_BUTTONS[i]))

    # keys and key holes
    holes = [idx for idx, k in st.grid.items() if k == "KeyHole"]
    if (keys_start + keys_late > 0) != bool(holes):
        E.append("keys (%d) and key holes (%d) must come together" % (keys_start + keys_late, len(holes)))
    if keys_late and not keys_start:
        W.append("late keys with no key at the start")

    # statues: every covered cell on the board, under ground, not shared
    claimed = {}
    for kind, lst in statues.items():
        for code, (x, y) in lst:
            for c in sf.statue_cells(code, x, y):
                if not (0 <= c[0] < sf.COLS and 1 <= c[1] <= 9):
                    E.append("statue %d at %s covers %s outside the board" % (code, (x, y), c))
                    continue
                if c in claimed:
                    E.append("statue %d at %s overlaps statue at %s on %s" % (code, (x, y), claimed[c], c))
                claimed[c] = (x, y)
                if not any(o in (431, 432) for o in st.overlay_codes(c)):
                    E.append("statue %d at %s: cell %s has no ground over it" % (code, (x, y), c))

    # charts that wait need the level below on the board
    if charts[2] and not charts[1]:
        E.append("level-2 charts wait for level-1 charts, and the stage has none")
    if charts[3] and not charts[2]:
        E.append("level-3 charts wait for level-2 charts, and the stage has none")

    # missions
    if not st.rules:
        E.append("no rules")
    try:
        targets = sf.mission_targets(st.rules)
    except ValueError as e:
        E.append(str(e))
        targets = []
    if st.rules and not targets:
        E.append("the rules give no mission")
    kinds = [t for t, _ in targets]
    need = {}
    for t, n in targets:
        need[t] = need.get(t, 0) + n
    have = {"Chart": charts[1], "AdvancedChart": charts[2], "BlueChart": charts[3],
            "Key": keys_start + keys_late, "Statue": len(statues["Statue"]),
            "Statue_Collaboration": len(statues["Statue_Collaboration"])}
    for t, n in need.items():
        if t in have and n > have[t]:
            E.append("mission %s %d, but the stage has %d" % (t, n, have[t]))
        if t == "Normal_Color06" and not beds and n > colour6:
            E.append("mission colour 6 x%d: no flower bed and %d red pieces placed" % (n, colour6))
    types = [sf.parse_rule(r)[0] for r in st.rules if _parses(r)]
    if "Sorce" in types and "Delete" in types:
        W.append("a score rule with delete rules: only one of them is the mission")
    if have["Key"] and "Key" not in kinds:
        W.append("keys on the board with no key mission")
    if (statues["Statue"] and "Statue" not in kinds) or (statues["Statue_Collaboration"] and "Statue_Collaboration" not in kinds):
        W.append("statues with no statue mission")

    # a board that places every piece itself keeps its colours (no start shuffle): a line of
    # three there would go before the player moves
    fixed = fixed_colours(st)
    if fixed is not None:
        for (x, y), c in sorted(fixed.items()):
            for dx, dy in ((1, 0), (0, 1)):
                line = [(x + k * dx, y + k * dy) for k in range(3)]
                if all(fixed.get(q) == c for q in line) and \
                        not any(st.is_blocked(a, b) for a, b in zip(line, line[1:])):
                    E.append("%s: three of colour %d in a line before the first move" % ((x, y), c))

    for members in still_parts(st):
        W.append("%d cells from %s to %s are a part of the board on their own that passes no piece on: "
                 "once it has no move it stays still" % (len(members), members[0], members[-1]))

    # refills
    borns, auto = born_points(st)
    if not borns:
        E.append("no born points: the board never refills")
    reach = fill_reach(st, borns)
    dead = [idx for idx, k in st.grid.items()
            if sf.PLACEABLE[k] and main_type(st, idx) not in PERMANENT and main_type(st, idx) != "SpaceThrough"
            and idx not in reach]
    if dead:
        W.append("cells never refilled: %s" % ", ".join(str(d) for d in sorted(dead)))
    # cells no line of three passes through: only blasts clear them
    def matchable(idx):
        # pieces that fall, and rocks that break, make way for plain pieces in time
        return (idx in st.grid and st.grid[idx] in ("Normal", "KeyHole")
                and main_type(st, idx) not in ("Parterre", "SpaceNoThrough", "SpaceThrough"))
    lonely = []
    for idx in st.grid:
        if not matchable(idx):
            continue
        x, y = idx
        lines = [[(x + k + d, y) for k in range(3)] for d in (-2, -1, 0)] + \
                [[(x, y + k + d) for k in range(3)] for d in (-2, -1, 0)]
        if not any(all(matchable(c) for c in line) for line in lines):
            lonely.append(idx)
    for idx in lonely:
        if st.overlay_codes(idx) and any(c in (30, 31, 32, 40, 45, 431, 432) for c in st.overlay_codes(idx)):
            E.append("%s: a chart or ground where no line of three can be made" % (idx,))
    if lonely:
        W.append("cells no line of three passes through: %s" % ", ".join(str(d) for d in sorted(lonely)))
    st.born_points, st.auto_born, st.targets = borns, auto, targets
    return st


def _parses(r):
    try:
        sf.parse_rule(r)
        return True
    except ValueError:
        return False


SYMBOL = {"Normal": " .", "KeyHole": " H", "SpaceThrough": " o", "SpaceNoThrough": "  ", "BornPoint": " v",
          "CanPutNoThroughGrid": " P", "Warp": " W"}
PIECE_SYMBOL = {"Normal": "n", "Bomb_Color": "C", "Bomb_Stripe": "|", "Bomb_Border": "-", "Bomb_Line": "+",
                "Bomb_Wrapping": "*", "Bomb_SmallCross": "x", "Bomb_Cross": "X", "SpaceThrough": "T",
                "SpaceNoThrough": "U", "Rock": "R", "RockTreasure": "$", "Apple": "a", "AppleBlue": "b",
                "Key": "K", "HPRecoveryPiece": "h", "AddScore": "S", "Parterre": "F", "BigRock": "B"}


def draw(st):
    lines = []
    for y in range(sf.ROWS - 1, -1, -1):
        row = []
        for x in range(sf.COLS):
            idx = (x, y)
            s = SYMBOL[st.grid[idx]]
            if idx in st.born_points:
                s = " v"
            codes = st.codes(idx)
            if codes and sf.is_warp(codes[0]):
                s = "%s%s" % ("i" if codes[0] % 2 else "o", sf.WARP_NAMES[(codes[0] - 200) // 2][0])
            m = main_type(st, idx)
            if m:
                s = s[0] + PIECE_SYMBOL[m] if m != "Normal" else s[0] + str(st.main_codes(idx)[0])
            ov = st.overlay_codes(idx)
            mark = " "
            if ov:
                mark = {30: "c", 31: "c", 32: "c", 40: "o", 45: "b", 86: "s", 431: "g", 432: "G"}[ov[0]]
            walls = st.walls.get(idx, [])
            w = "".join(d[0] for d in walls)
            row.append((mark + s[1] + (w[:1] if w else " ")))
        lines.append("%2d %s" % (y, "".join(row)))
    lines.append("   " + "".join(" %d " % x for x in range(sf.COLS)))
    return "\n".join(lines)


def stage_files(args):
    for a in args:
        if os.path.isdir(a):
            for f in sorted(os.listdir(a)):
                if f.startswith("stage_"):
                    yield os.path.join(a, f)
        else:
            yield a


def main(argv):
    show = "--map" in argv
    quiet = "--quiet" in argv
    args = [a for a in argv if not a.startswith("--")]
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    bad = 0
    for path in stage_files(args):
        name = os.path.splitext(os.path.basename(path))[0]
        try:
            with open(path, encoding="utf-8") as f:
                st = check(sf.Stage(name, f.read()))
        except (OSError, ValueError) as e:
            print("%s: error: %s" % (path, e))
            bad += 1
            continue
        for e in st.errors:
            print("%s: error: %s" % (path, e))
        for w in st.warnings:
            print("%s: warning: %s" % (path, w))
        if st.errors:
            bad += 1
        if not quiet:
            print("%s: %d moves, %s%s" % (name, st.moves, ", ".join("%s x%s" % t for t in st.targets),
                                          " (automatic born points)" if st.auto_born else ""))
        if show:
            print(draw(st))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
