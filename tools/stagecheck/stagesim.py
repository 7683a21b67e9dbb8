#!/usr/bin/env python3
"""A rough play-through of stage files by a greedy player, to tune moves and mission counts.

    stagesim.py [--runs N] [--seed S] FILE_OR_DIR...

For each stage it plays N times and prints the share of wins and the moves left on a win.
The model follows the board's rules closely enough for balancing (matches, bombs and their
blasts, falls through holes and warps, born points, charts with their levels, ground and
statues, rocks, big rocks, apples, keys and late keys, flower beds), but it is not the game:
the game's own unattended play (--autoplay) is the reference. The player looks one swap
ahead and prefers the swaps that advance the missions.
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import stageformat as sf  # noqa: E402
import stagecheck  # noqa: E402

MATCHABLE = {"Normal", "Bomb_Stripe", "Bomb_Border", "Bomb_Wrapping", "Bomb_Cross", "Bomb_SmallCross"}
BOMBS = {"Bomb_Stripe", "Bomb_Border", "Bomb_Wrapping", "Bomb_Cross", "Bomb_SmallCross", "Bomb_Color"}
FALLS = MATCHABLE | {"Bomb_Color", "Apple", "AppleBlue", "Key", "HPRecoveryPiece", "AddScore"}
SWAPS = FALLS
DIRS = ((0, 1), (0, -1), (1, 0), (-1, 0))


class Board:
    def __init__(self, st, rng):
        self.st, self.rng = st, rng
        self.kind = dict(st.grid)
        self.main, self.over = {}, {}
        self.waiting_charts = []
        self.late = []
        self.queue = []
        self.deleted = 0
        self.score = 0
        self.lated = 0
        self.moves = st.moves
        self.progress = {}
        self.beds_armed = set()
        self.statues = []
        self.found_statues = []
        borns, _ = stagecheck.born_points(st)
        for b in borns:
            self.kind[b] = "BornPoint"
        self.borns = sorted(borns)
        self.pairs = {}
        for wid, p in st.warp_pairs().items():
            if p["in"] and p["out"]:
                self.pairs[p["in"][0]] = p["out"][0]
        for idx, codes in st.deploy.items():
            for c in codes:
                if c in sf.STATUE_SHAPES:
                    cells = [q for q in sf.statue_cells(c, *idx) if q in self.kind]
                    self.statues.append({"kind": "Statue" if c < 500 else "Statue_Collaboration",
                                         "cells": set(q for q in cells if self.has_ground(st, q)), "found": False})
        for x in range(sf.COLS):
            for y in range(sf.ROWS):
                self.place_start((x, y))
        self.shuffle_start()

    @staticmethod
    def has_ground(st, q):
        return any(o in (431, 432) for o in st.overlay_codes(q))

    def place_start(self, idx):
        kind = self.kind[idx]
        codes = self.st.codes(idx)
        colour = None
        nopiece = 1000 in codes
        for c in codes:
            if 1 <= c <= 6:
                colour = c
            info = sf.PIECE_CODES.get(c)
            if not info:
                continue
            t, hp, overlay = info
            if c in (111, 112):
                self.late.append((20 if c == 111 else 30, {"t": "Key"}))
                continue
            if c in (107, 480):
                continue
            if t != "Normal" and kind not in sf.TAKES_SPECIAL_AT_START:
                continue
            if c in (40, 45):
                self.waiting_charts.append((sf.CHART_LEVEL[c], idx))
                continue
            if overlay:
                self.over[idx] = {"t": t, "hp": hp, "lvl": sf.CHART_LEVEL.get(c, 1)}
                continue
            if t == "Bomb_Line":
                t = self.rng.choice(("Bomb_Stripe", "Bomb_Border"))
            p = {"t": t, "hp": hp, "c": colour if t == "Normal" or t in BOMBS else None}
            if t == "RockTreasure":
                p = {"t": "Rock", "hp": hp, "treasure": True}
            if t == "Apple":
                p["moves"] = c - 89
            self.main[idx] = p
        if idx not in self.main and not nopiece and kind in sf.GENERATES_AT_START:
            self.main[idx] = {"t": "Normal", "c": None, "hp": 1}
        for p in [self.main.get(idx)]:
            if p and p.get("c") is None and (p["t"] == "Normal" or p["t"] in BOMBS):
                p["c"] = self.rng.randint(1, 5)

    def shuffle_start(self, keep=False):
        for x in range(sf.COLS):
            for y in range(sf.ROWS):
                p = self.main.get((x, y))
                if not p or p["t"] != "Normal" or p["c"] == 6:
                    continue
                if keep and (x, y) in self.over and self.over[(x, y)]["t"] == "SmallRock":
                    continue
                bad = set()
                for d in DIRS:
                    q = self.main.get((x + d[0], y + d[1]))
                    if q and q["t"] == "Normal":
                        bad.add(q["c"])
                opts = [c for c in range(1, 6) if c not in bad] or list(range(1, 6))
                p["c"] = self.rng.choice(opts)

    # --- questions ------------------------------------------------------------------------

    def can_match(self, idx):
        p = self.main.get(idx)
        return p is not None and p["t"] in MATCHABLE and self.kind[idx] in ("Normal", "KeyHole")

    def replaceable(self, idx):
        p = self.main.get(idx)
        if p is None or p["t"] not in SWAPS:
            return False
        if not sf.PLACEABLE[self.kind[idx]]:
            return False
        o = self.over.get(idx)
        return not (o and o["t"] == "SmallRock")

    def free(self, idx):
        return idx in self.kind and sf.PLACEABLE[self.kind[idx]] and idx not in self.main and not (
            idx in self.over and self.over[idx]["t"] == "SmallRock")

    def through(self, idx):
        p = self.main.get(idx)
        return idx in self.kind and (self.kind[idx] == "SpaceThrough" or (p is not None and p["t"] == "SpaceThrough"))

    # --- matches --------------------------------------------------------------------------

    def find_matches(self):
        runs = []
        for horiz in (True, False):
            for a in range(sf.ROWS if horiz else sf.COLS):
                b = 0
                n = sf.COLS if horiz else sf.ROWS
                while b < n:
                    idx = (b, a) if horiz else (a, b)
                    if not self.can_match(idx):
                        b += 1
                        continue
                    c = self.main[idx]["c"]
                    e = b
                    while e + 1 < n:
                        nxt = (e + 1, a) if horiz else (a, e + 1)
                        if self.can_match(nxt) and self.main[nxt]["c"] == c:
                            e += 1
                        else:
                            break
                    if e - b >= 2:
                        runs.append((horiz, [((k, a) if horiz else (a, k)) for k in range(b, e + 1)]))
                    b = e + 1
        groups = []
        for r in runs:
            cells = set(r[1])
            merged = [g for g in groups if g["cells"] & cells]
            g = {"cells": cells, "runs": [r]}
            for m in merged:
                g["cells"] |= m["cells"]
                g["runs"] += m["runs"]
                groups.remove(m)
            groups.append(g)
        return groups

    def bomb_of(self, g):
        longest = max(len(r[1]) for r in g["runs"])
        dirs = {r[0] for r in g["runs"]}
        if longest >= 5:
            return "Bomb_Color"
        if len(dirs) == 2:
            return "Bomb_Wrapping"
        if longest == 4:
            return "Bomb_Cross"
        return None

    # --- hits -----------------------------------------------------------------------------

    def accepts(self, p, ds):
        t = p["t"]
        if t in ("Normal", "Bomb_Stripe", "Bomb_Border", "Bomb_Wrapping", "Bomb_Cross", "Bomb_SmallCross"):
            return ds in ("Normal", "Macthing", "Bomb", "Skill")
        if t == "Bomb_Color":
            return ds in ("Normal", "Macthing")
        if t in ("Rock", "AddScore"):
            return ds in ("NextPieceMacthing", "Bomb", "Skill")
        if t == "BigRock":
            return ds in ("Bomb", "Skill") or (ds == "NextPieceMacthing" and p["hp"] == 1)
        if t == "Parterre":
            return ds in ("NextPieceMacthing", "Bomb", "Skill")
        if t in ("Apple", "HPRecoveryPiece"):
            return ds in ("Bomb", "Skill", "NextPieceDelete")
        if t == "AppleBlue":
            return ds == "NextPieceDelete"
        if t == "Key":
            return ds == "DestoryKey"
        return False

    def hit(self, idx, ds, pending):
        if idx not in self.kind:
            return
        o = self.over.get(idx)
        p = self.main.get(idx)
        if o:
            if o["t"] == "SmallRock":
                if ds in ("Normal", "Macthing", "Bomb", "Skill"):
                    o["hp"] -= 1
                    if o["hp"] <= 0:
                        del self.over[idx]
                return
            if p is not None and ds in ("Normal", "Macthing", "Bomb", "Skill"):
                o["hp"] -= 1
                if o["hp"] <= 0:
                    del self.over[idx]
                    if o["t"] == "Chart":
                        self.count({1: "Chart", 2: "AdvancedChart", 3: "BlueChart"}.get(o["lvl"]))
                    else:
                        for s in self.statues:
                            s["cells"].discard(idx)
        if p is None or p.get("gone") or not self.accepts(p, ds):
            return
        if p["t"] == "Parterre":
            if idx in self.beds_armed:
                return
            if p["hp"] > 1:
                p["hp"] -= 1
            else:
                self.beds_armed.add(idx)
            return
        if p["hp"] >= 2:
            p["hp"] -= 1
            return
        p["gone"] = True
        pending.append((idx, p, ds))

    def destroy(self, idx, p, ds, pending):
        if self.main.get(idx) is p:
            del self.main[idx]
        self.deleted += 1
        t = p["t"]
        self.score += {"Normal": 1, "Bomb_Stripe": 5, "Bomb_Border": 5, "Bomb_Color": 15}.get(
            t, 10 if t in BOMBS else 5)
        if t == "Normal":
            self.count({1: "Normal_Color01", 2: "Normal_Color02", 3: "Normal_Color03", 4: "Normal_Color04",
                        5: "Normal_Color05", 6: "Normal_Color06"}[p["c"]])
        elif t == "Key":
            self.count("Key")
        if t == "Apple":
            self.moves = min(99, self.moves + p.get("moves", 1))
        if t == "Rock" and p.get("treasure"):
            self.main[idx] = {"t": "Apple", "hp": 1, "moves": 5}
        for d in DIRS:
            q = (idx[0] + d[0], idx[1] + d[1])
            n = self.main.get(q)
            if n and not n.get("gone"):
                if n["t"] in ("Apple", "AppleBlue", "HPRecoveryPiece"):
                    self.hit(q, "NextPieceDelete", pending)
                if ds == "Macthing" and n["t"] in ("Rock", "BigRock", "AddScore", "Parterre"):
                    self.hit(q, "NextPieceMacthing", pending)
        if t in BOMBS and t != "Bomb_Color":
            for q in self.blast(idx, t):
                self.hit(q, "Bomb", pending)
        self.late_count()

    def blast(self, idx, t):
        x, y = idx
        if t == "Bomb_Border":
            return [(i, y) for i in range(sf.COLS)]
        if t == "Bomb_Stripe":
            return [(x, j) for j in range(sf.ROWS)]
        if t == "Bomb_Cross":
            return [(x + a, y + b) for a, b in ((1, 0), (-1, 0), (0, 1), (0, -1), (2, 0), (-2, 0), (0, 2), (0, -2))]
        if t == "Bomb_SmallCross":
            return [(x + a, y + b) for a, b in DIRS]
        if t == "Bomb_Wrapping":
            return [(x + a, y + b) for a in (-1, 0, 1) for b in (-1, 0, 1) if a or b]
        return []

    def run_pending(self, pending):
        while pending:
            idx, p, ds = pending.pop(0)
            self.destroy(idx, p, ds, pending)

    def count(self, target):
        if target:
            self.progress[target] = self.progress.get(target, 0) + 1

    def late_count(self):
        keys_on = sum(1 for p in self.main.values() if p["t"] == "Key")
        if self.late and keys_on < 2:
            self.lated += 1
            for item in list(self.late):
                if item[0] <= self.lated:
                    self.late.remove(item)
                    self.queue.append(dict(item[1]))

    # --- one resolution --------------------------------------------------------------------

    def resolve(self, groups, origin=None):
        made = []
        for g in groups:
            bomb = self.bomb_of(g)
            if bomb:
                spot = origin if origin in g["cells"] else sorted(g["cells"])[len(g["cells"]) // 2]
                made.append((spot, bomb, self.main[spot]["c"]))
        pending = []
        for g in groups:
            for idx in sorted(g["cells"]):
                self.hit(idx, "Macthing", pending)
        self.run_pending(pending)
        for spot, bomb, colour in made:
            if spot not in self.main:
                self.main[spot] = {"t": bomb, "hp": 1, "c": colour}

    def charts_check(self):
        levels = {o["lvl"] for o in self.over.values() if o["t"] == "Chart"}
        for lvl in (1, 2):
            if levels and min(levels) <= lvl:
                break
            if any(w[0] <= lvl for w in self.waiting_charts):
                break
            if any(w[0] == lvl + 1 for w in self.waiting_charts):
                for w in [w for w in self.waiting_charts if w[0] == lvl + 1]:
                    self.waiting_charts.remove(w)
                    if w[1] not in self.over:
                        self.over[w[1]] = {"t": "Chart", "hp": 1, "lvl": lvl + 1}
                break

    def fall_target(self, p_idx, vertical=False):
        x, y = p_idx
        if self.kind.get(p_idx) == "CanPutNoThroughGrid":
            return None
        o = self.over.get(p_idx)
        if o and o["t"] == "SmallRock":
            return None
        b = (x, y - 1)
        if b not in self.kind:
            return None
        if self.free(b) and not self.st.is_blocked(p_idx, b):
            return b
        if self.through(b):
            t = self.fall_target(b, vertical)
            if t:
                return t
        if b in self.pairs:
            t = self.fall_target(self.pairs[b], vertical)
            if t:
                return t
        if vertical:
            return None
        if self.kind[p_idx] in ("BornPoint", "Warp"):
            return None
        if self.main.get(p_idx, {}).get("t") == "SpaceThrough":
            return None
        for d in (-1, 1):
            q = (x + d, y - 1)
            if self.free(q) and not self.st.is_blocked(p_idx, q) and not self.fed_from_above(q):
                return q
        return None

    def fed_from_above(self, q):
        x, y = q
        for i in range(1, sf.ROWS + 1):
            c = (x, y + i)
            if c not in self.kind:
                return False
            p = self.main.get(c)
            if p is not None:
                if p["t"] not in FALLS:
                    return False
                if self.fall_target(c, vertical=True):
                    return True
            if self.kind[c] == "Warp":
                return False
        return False

    def spawn(self):
        made = False
        for b in self.borns:
            if b in self.main:
                continue
            below = (b[0], b[1] - 1)
            if below in self.kind and (self.free(below) or self.through(below)):
                p = self.queue.pop(0) if self.queue else {"t": "Normal"}
                p = dict(p)
                p.setdefault("hp", 1)
                if p["t"] == "Normal":
                    p["c"] = self.rng.randint(1, 5)
                self.main[b] = p
                made = True
        return made

    def settle(self):
        for _ in range(400):
            moved = self.spawn()
            for x in range(sf.COLS):
                for y in range(sf.ROWS):
                    p = self.main.get((x, y))
                    if p is None or p["t"] not in FALLS:
                        continue
                    t = self.fall_target((x, y))
                    if t and t != (x, y):
                        del self.main[(x, y)]
                        self.main[t] = p
                        moved = True
            if not moved:
                return

    def at_rest(self):
        """Matches, falls and the rest-time gimmicks until the board is quiet."""
        for _ in range(60):
            self.settle()
            groups = self.find_matches()
            if groups:
                self.resolve(groups)
                self.charts_check()
                continue
            changed = False
            for idx, p in list(self.main.items()):
                if p["t"] == "Key" and self.kind[idx] == "KeyHole":
                    pending = []
                    p["gone"] = True
                    self.destroy(idx, p, "DestoryKey", pending)
                    self.run_pending(pending)
                    changed = True
            for s in self.statues:
                if not s["found"] and not s["cells"]:
                    s["found"] = True
                    self.count(s["kind"])
                    break
            for idx in list(self.beds_armed):
                self.beds_armed.discard(idx)
                self.main[idx]["hp"] = 3
                cands = [q for q, p in self.main.items() if p["t"] == "Normal" and p["c"] != 6
                         and not (q in self.over and self.over[q]["t"] == "SmallRock")]
                for q in self.rng.sample(cands, min(3, len(cands))):
                    self.main[q]["c"] = 6
                changed = True
            self.charts_check()
            if not changed:
                return

    # --- the player -----------------------------------------------------------------------

    def swaps(self):
        out = []
        for (x, y) in list(self.main):
            for d in ((1, 0), (0, 1)):
                a, b = (x, y), (x + d[0], y + d[1])
                if b in self.main and self.replaceable(a) and self.replaceable(b) and not self.st.is_blocked(a, b):
                    out.append((a, b))
        return out

    def swap(self, a, b):
        self.main[a], self.main[b] = self.main[b], self.main[a]

    def play_move(self, targets):
        best, best_v = None, -1
        for a, b in self.swaps():
            pa, pb = self.main[a], self.main[b]
            special = pa["t"] == "Bomb_Color" or pb["t"] == "Bomb_Color" or (pa["t"] in BOMBS and pb["t"] in BOMBS)
            self.swap(a, b)
            groups = self.find_matches()
            v = self.value(groups, targets, a, b) if groups else (-1 if not special else 0)
            if special:
                v += 6
            self.swap(a, b)
            v += self.rng.random() * 0.5
            if v > best_v:
                best, best_v = (a, b), v
        if best is None or best_v < 0:
            self.shuffle_start(keep=True)
            return False
        a, b = best
        pa, pb = self.main[a], self.main[b]
        self.swap(a, b)
        self.moves -= 1
        pending = []
        if pa["t"] == "Bomb_Color" or pb["t"] == "Bomb_Color":
            other = pb if pa["t"] == "Bomb_Color" else pa
            colour = other.get("c")
            for idx, p in list(self.main.items()):
                if colour and p.get("c") == colour and p["t"] in MATCHABLE:
                    self.hit(idx, "Normal", pending)
            for idx in (a, b):
                if self.main.get(idx, {}).get("t") == "Bomb_Color":
                    self.main[idx]["gone"] = True
                    pending.append((idx, self.main[idx], "Normal"))
            self.run_pending(pending)
        elif pa["t"] in BOMBS and pb["t"] in BOMBS:
            for idx in (a, b):
                self.hit(idx, "Macthing", pending)
            self.run_pending(pending)
        else:
            self.resolve(self.find_matches(), origin=b)
        self.charts_check()
        self.at_rest()
        return True

    def value(self, groups, targets, a, b):
        v = 0.0
        need = {t: n - self.progress.get(t, 0) for t, n in targets if n - self.progress.get(t, 0) > 0}
        for g in groups:
            bomb = self.bomb_of(g)
            if bomb:
                v += {"Bomb_Cross": 4, "Bomb_Wrapping": 5, "Bomb_Color": 8}[bomb]
            for idx in g["cells"]:
                p = self.main[idx]
                v += 0.3
                if p["t"] in BOMBS:
                    v += 5
                colour_t = "Normal_Color0%d" % p["c"]
                if colour_t in need:
                    v += 2
                o = self.over.get(idx)
                if o:
                    if o["t"] == "Chart" and {1: "Chart", 2: "AdvancedChart", 3: "BlueChart"}[o["lvl"]] in need:
                        v += 3
                    elif o["t"] == "Ground":
                        v += 2.5 if any(idx in s["cells"] for s in self.statues) else 0.5
                    elif o["t"] == "SmallRock":
                        v += 1
                for d in DIRS:
                    q = (idx[0] + d[0], idx[1] + d[1])
                    n = self.main.get(q)
                    if n and n["t"] in ("Rock", "BigRock", "Parterre", "Apple", "AppleBlue"):
                        v += 1.5 if n["t"] != "Parterre" else (2.5 if "Normal_Color06" in need else 0.5)
                    if n and n["t"] == "Key":
                        v += 0.5
        # a key swapped toward a key hole
        holes = [q for q, k in self.kind.items() if k == "KeyHole"]
        for src, dst in ((a, b), (b, a)):
            p = self.main.get(dst)
            if p and p["t"] == "Key" and holes:
                dist = lambda q: min(abs(q[0] - h[0]) + max(0, h[1] - q[1]) * 2 for h in holes)
                if dist(dst) < dist(src):
                    v += 3
        # keys move down when the cells under them empty
        if "Key" in need:
            for idx, p in self.main.items():
                if p["t"] == "Key" and self.kind[idx] != "KeyHole":
                    for g in groups:
                        v += 4 * sum(1 for c in g["cells"] if c[0] == idx[0] and c[1] < idx[1])
        return v

    def won(self, targets):
        return all(self.progress.get(t, 0) >= n for t, n in targets)


def play(st, rng):
    b = Board(st, rng)
    targets, drawn = [], []
    for t, n in st.targets:
        if t == "Normal_Random":
            c = rng.choice([c for c in range(1, 6) if c not in drawn] or [1])
            drawn.append(c)
            t = "Normal_Color0%d" % c
        targets.append((t, n))
    score_target = None
    if targets and targets[0][0] == "Score":
        score_target = targets[0][1]
        targets = []
    b.at_rest()
    fails = 0
    while b.moves > 0:
        if score_target is not None:
            if b.score >= score_target:
                return True, b.moves
        elif b.won(targets):
            return True, b.moves
        if not b.play_move(targets):
            fails += 1
            if fails > 9:
                return False, b.moves
        else:
            fails = 0
    if score_target is not None:
        return b.score >= score_target, 0
    return b.won(targets), 0


def main(argv):
    runs, seed = 20, 1
    args = []
    it = iter(argv)
    for a in it:
        if a == "--runs":
            runs = int(next(it))
        elif a == "--seed":
            seed = int(next(it))
        else:
            args.append(a)
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    for path in stagecheck.stage_files(args):
        name = os.path.splitext(os.path.basename(path))[0]
        with open(path, encoding="utf-8") as f:
            st = stagecheck.check(sf.Stage(name, f.read()))
        rng = random.Random(seed)
        wins, left = 0, []
        for _ in range(runs):
            won, m = play(st, rng)
            if won:
                wins += 1
                left.append(m)
        avg = sum(left) / len(left) if left else 0
        print("%-16s %3d moves  wins %3d%%  moves left on a win %4.1f  (%s)" % (
            name, st.moves, 100 * wins // runs, avg, ", ".join("%s x%s" % t for t in st.targets)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
