#!/usr/bin/env python3
"""Plays stages with the game's own unattended player and prints a table for tuning.

    autoplay.py [--game PATH] [--seeds 1-5] [--jobs 3] [--frames 20000] [--logs DIR] [--extra N]
                ID|A-B|main|event|hard|feature...

Each stage is played once per seed (`lumora --headless --scene Puzzle --test-stage ID
--autoplay --seed S`). The table shows the wins, the median moves left on a win, the
moves of the design and what the stage brings in (its design title). A play whose log has
an error line, or that ends without a `puzzle end:` line, is listed below the table.

With --extra N each stage is played from a copy with N more moves (written next to the
stage files as stage_<1000000000 + ID> and removed afterwards) and the table shows the
moves each seed needed to win. The move count changes nothing else in a play, so this tells
which move count wins which seeds without playing every count. Apples and treasure give
moves during a play, so on their stages the count is the net use and a play can still run
dry before the apples come.
"""

import json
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

STAGE_DIR = os.path.join(ROOT, "resources", "PuzzleStageFiles")
COPY_BASE = 1000000000

GROUPS = {
    "main": list(range(1, 41)),
    "event": [31000000 + i for i in range(1, 6)] + [31010000 + i for i in range(1, 6)],
    "hard": list(range(201, 211)),
    "feature": list(range(900, 919)),
}
END = re.compile(r"puzzle end: (win|lose) score=(-?\d+) moves_left=(-?\d+)")
LEFT = re.compile(r"puzzle missions left: (.*)")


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
    if os.path.exists(log):
        os.remove(log)  # the game appends to its log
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
    end, left = None, ""
    for ln in lines:
        m = LEFT.search(ln)
        if m:
            # Only the missions still open: "Key=1/2 Chart=0/9" -> "Key=1/2".
            left = " ".join(t for t in m.group(1).split() if not t.startswith(tuple("0123456789")) and
                            not re.search(r"=0/", t))
        m = END.search(ln)
        if m:
            end = (m.group(1) == "win", int(m.group(3)), left)
    return sid, seed, end, errors, log


def main(argv):
    game = os.path.join(ROOT, "build", "dbg", "lumora")
    seeds = list(range(1, 6))
    jobs, frames = 3, 20000
    logdir = None
    extra = 0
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
        elif a == "--extra":
            extra = int(next(it))
        else:
            rest.append(a)
    if not os.access(game, os.X_OK):
        print("no game at %s (build the lumora target, or give --game)" % game)
        return 2
    ids = parse_ids(rest or ["main"])
    logdir = logdir or tempfile.mkdtemp(prefix="autoplay_")
    os.makedirs(logdir, exist_ok=True)
    counts = {}
    for sid in ids:
        with open(os.path.join(STAGE_DIR, "stage_%d.txt" % sid), encoding="utf-8") as f:
            counts[sid] = json.load(f)["Count"]
    copies = []
    if extra:
        if max(ids) + COPY_BASE > 2 ** 31 - 1:
            print("--extra: stage ids up to %d only (the game reads ids as 32-bit numbers)" % (2 ** 31 - 1 - COPY_BASE))
            return 2
        for sid in ids:
            with open(os.path.join(STAGE_DIR, "stage_%d.txt" % sid), encoding="utf-8") as f:
                data = json.load(f)
            data["Count"] += extra
            path = os.path.join(STAGE_DIR, "stage_%d.txt" % (COPY_BASE + sid))
            with open(path, "w", encoding="utf-8") as f:
                f.write(json.dumps(data, ensure_ascii=False) + "\n")
            copies.append(path)
    work = [(sid, s) for sid in ids for s in seeds]
    try:
        with ThreadPoolExecutor(max_workers=jobs) as pool:
            results = list(pool.map(lambda w: play(game, w[0] + (COPY_BASE if extra else 0), w[1], frames, logdir)[1:],
                                    work))
    finally:
        for path in copies:
            os.remove(path)
    results = [(w[0],) + r for w, r in zip(work, results)]
    by = {}
    trouble = []
    for sid, seed, end, errors, log in results:
        by.setdefault(sid, []).append(end)
        if end is None or errors:
            trouble.append((sid, seed, end, errors[:3], log))
    what = "needed per seed" if extra else "left per seed"
    print("%-9s %5s %6s %5s %-18s %s" % ("stage", "wins", "needed" if extra else "left", "moves", what, "brings in"))
    losses = []
    for sid in ids:
        ends = by[sid]
        if extra:
            # Moves used on a win: what the stage needed with that seed.
            ends = [(e[0], counts[sid] + extra - e[1], e[2]) if e else e for e in ends]
        wins = [e[1] for e in ends if e and e[0]]
        med = "%.0f" % statistics.median(wins) if wins else "-"
        per = " ".join(("%d" % e[1] if e[0] else "x") if e else "?" for e in ends)
        d = designs.STAGES.get(sid, {})
        print("%-9d %3d/%d %6s %5s %-18s %s" % (sid, len(wins), len(ends), med, counts[sid], per,
                                               d.get("title", "")))
        for seed, e in zip(seeds, ends):
            if e and not e[0]:
                losses.append("stage %d seed %d lost with %s" % (sid, seed, e[2] or "?"))
    for ln in losses:
        print(ln)
    for sid, seed, end, errors, log in trouble:
        print("stage %d seed %d: %s %s" % (sid, seed, "no end" if end is None else "errors", log))
        for e in errors:
            print("    " + e)
    return 1 if trouble else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
