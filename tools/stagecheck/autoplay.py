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
which move count wins which seeds without playing every count; only on the stages with a
guide (1 and 5-10) the copy, which has none, plays another way. Apples and treasure give
moves during a play, so on their stages the count is the net use and a play can still run
dry before the apples come.

The "bonus" column is the longest time, over the seeds won, from the last move to the end
of the play: the last bonus, in seconds of play. A run is stopped once the play has handed
back to the island.
"""

import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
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
FRAME = re.compile(r"\[\s*(\d+)\]")
MOVE = re.compile(r" autoplay: \(")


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
    """One play; returns (sid, seed, end, errors, log, bonus seconds or None).

    The run is stopped once the puzzle scene has handed back to the island (or a few
    seconds after the end line, should it not), since the island adds nothing here."""
    log = os.path.join(logdir, "stage_%d_seed_%d.log" % (sid, seed))
    data = tempfile.mkdtemp(prefix="data_", dir=logdir)
    cmd = [game, "--headless", "--scene", "Puzzle", "--test-stage", str(sid), "--autoplay",
           "--seed", str(seed), "--frames", str(frames), "--data-dir", data]
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(data, "cache"))
    lines = []
    end_frame = None
    timed_out = []
    try:
        proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                                text=True, errors="replace")
        timer = threading.Timer(600, lambda: (timed_out.append(True), proc.kill()))
        timer.start()
        try:
            for ln in proc.stdout:
                ln = ln.rstrip("\n")
                lines.append(ln)
                m = FRAME.match(ln)
                if END.search(ln) and m:
                    end_frame = int(m.group(1))
                elif end_frame is not None and ("ChangeScene" in ln or (m and int(m.group(1)) > end_frame + 600)):
                    break
        finally:
            if proc.poll() is None:
                proc.kill()
            proc.wait()
            timer.cancel()
    finally:
        shutil.rmtree(data, ignore_errors=True)
    with open(log, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    if timed_out and end_frame is None:
        return sid, seed, None, ["timed out"], log, None
    errors = [ln for ln in lines if " E " in ln]
    end, left = None, ""
    last_move = None
    bonus = None
    for ln in lines:
        m = LEFT.search(ln)
        if m:
            # Only the missions still open: "Key=1/2 Chart=0/9" -> "Key=1/2".
            left = " ".join(t for t in m.group(1).split() if not t.startswith(tuple("0123456789")) and
                            not re.search(r"=0/", t))
        f = FRAME.match(ln)
        if f and MOVE.search(ln):
            last_move = int(f.group(1))
        m = END.search(ln)
        if m:
            end = (m.group(1) == "win", int(m.group(3)), left)
            if f and last_move is not None and end[0]:
                # The board runs at 60 frames a second; from the last move to the end line is
                # the last bonus and the falls of the last move.
                bonus = (int(f.group(1)) - last_move) / 60.0
    return sid, seed, end, errors, log, bonus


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
    bonus = {}
    trouble = []
    for sid, seed, end, errors, log, secs in results:
        by.setdefault(sid, []).append(end)
        if secs is not None:
            bonus.setdefault(sid, []).append(secs)
        if end is None or errors:
            trouble.append((sid, seed, end, errors[:3], log))
    what = "needed per seed" if extra else "left per seed"
    print("%-9s %5s %6s %5s %-18s %6s %s" % ("stage", "wins", "needed" if extra else "left", "moves", what, "bonus",
                                            "brings in"))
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
        # The longest last bonus of a win, in seconds of play from the last move to the end.
        longest = "%.0fs" % max(bonus[sid]) if bonus.get(sid) else "-"
        print("%-9d %3d/%d %6s %5s %-18s %6s %s" % (sid, len(wins), len(ends), med, counts[sid], per, longest,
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
