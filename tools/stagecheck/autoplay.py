#!/usr/bin/env python3
"""Plays stages with the game's own unattended player and prints a table for tuning.

    autoplay.py [--game PATH] [--seeds 1-5] [--jobs 3] [--frames 9000] [--logs DIR] ID|A-B|main|event|hard|feature...

Each stage is played once per seed (`lumora --headless --scene Puzzle --test-stage ID
--autoplay --seed S`). The table shows the wins, the median moves left on a win, the
moves of the design and what the stage brings in (its design title). A play whose log has
an error line, or that ends without a `puzzle end:` line, is listed below the table.
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import designs  # noqa: E402

GROUPS = {
    "main": list(range(1, 41)),
    "event": [31000000 + i for i in range(1, 6)] + [31010000 + i for i in range(1, 6)],
    "hard": list(range(201, 211)),
    "feature": list(range(900, 919)),
}
END = re.compile(r"puzzle end: (win|lose) score=(-?\d+) moves_left=(-?\d+)")


def parse_ids(args):
    ids = []
    for a in args:
        if a in GROUPS:
            ids += GROUPS[a]
        elif "-" in a:
            lo, hi = a.split("-")
            ids += list(range(int(lo), int(hi) + 1))
        else:
            ids.append(int(a))
    return ids


def play(game, sid, seed, frames, logdir):
    log = os.path.join(logdir, "stage_%d_seed_%d.log" % (sid, seed))
    cmd = [game, "--headless", "--scene", "Puzzle", "--test-stage", str(sid), "--autoplay",
           "--seed", str(seed), "--frames", str(frames), "--log", log]
    try:
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, check=False)
    except subprocess.TimeoutExpired:
        return sid, seed, None, ["timed out"], log
    try:
        with open(log, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError:
        return sid, seed, None, ["no log"], log
    errors = [ln for ln in lines if " E " in ln]
    end = None
    for ln in lines:
        m = END.search(ln)
        if m:
            end = (m.group(1) == "win", int(m.group(3)))
    return sid, seed, end, errors, log


def main(argv):
    game = os.path.join(ROOT, "build", "dbg", "lumora")
    seeds = list(range(1, 6))
    jobs, frames = 3, 9000
    logdir = None
    rest = []
    it = iter(argv)
    for a in it:
        if a == "--game":
            game = next(it)
        elif a == "--seeds":
            lo, _, hi = next(it).partition("-")
            seeds = list(range(int(lo), int(hi or lo) + 1))
        elif a == "--jobs":
            jobs = int(next(it))
        elif a == "--frames":
            frames = int(next(it))
        elif a == "--logs":
            logdir = next(it)
        else:
            rest.append(a)
    ids = parse_ids(rest or ["main"])
    logdir = logdir or tempfile.mkdtemp(prefix="autoplay_")
    os.makedirs(logdir, exist_ok=True)
    work = [(sid, s) for sid in ids for s in seeds]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda w: play(game, w[0], w[1], frames, logdir), work))
    by = {}
    trouble = []
    for sid, seed, end, errors, log in results:
        by.setdefault(sid, []).append(end)
        if end is None or errors:
            trouble.append((sid, seed, end, errors[:3], log))
    print("%-9s %5s %6s %5s %-18s %s" % ("stage", "wins", "left", "moves", "left per seed", "brings in"))
    for sid in ids:
        ends = by[sid]
        wins = [e[1] for e in ends if e and e[0]]
        med = "%.0f" % statistics.median(wins) if wins else "-"
        per = " ".join(("%d" % e[1] if e[0] else "x") if e else "?" for e in ends)
        d = designs.STAGES.get(sid, {})
        print("%-9d %3d/%d %6s %5s %-18s %s" % (sid, len(wins), len(ends), med, d.get("moves", "?"), per,
                                               d.get("title", "")))
    for sid, seed, end, errors, log in trouble:
        print("stage %d seed %d: %s %s" % (sid, seed, "no end" if end is None else "errors", log))
        for e in errors:
            print("    " + e)
    return 1 if trouble else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
