#!/usr/bin/env python3
"""The main road against the fake server, headless: a new player signs up, reaches the
island, opens the task list and the stage window, plays stage 1 with --autoplay, sees the
results and is back on the island.

Starts tests/fake_server/server.py on a free port with the game's packed bundles and plays
scripts/server_road_title_to_puzzle.txt (DebugServer, Server_AssetBundle) from a fresh data
folder. The island's opening notices are kept quiet through the server's control endpoint
(no tutorials, news or login bonuses pending), so the taps of the road land where they
should. Prints the scenes in the order they loaded, then checks the server's state: stage 1
cleared (the player's stage moved on), the heart used and the stage's rewards credited.

    scripts/smoke_server_road.py --bin build/test/lumora --bundles build/test/bundles

Exits 0 when the road passed, 1 when it did not, 2 on a usage or set-up error.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE_LINE = re.compile(r"scene loaded: (\S+)")
from server_road import start_server  # noqa: E402  (the same fake server as the sign-up road)

EXPECTED_ROAD = "Title ResourceRelease Loading ResourceRelease Map ResourceRelease Puzzle ResourceRelease Map"


def control(port, doc):
    req = urllib.request.Request("http://127.0.0.1:%d/control" % port, data=json.dumps(doc).encode("utf-8"),
                                 headers={"Content-Type": "application/json"}, method="POST")
    with urllib.request.urlopen(req, timeout=10) as answer:
        return json.loads(answer.read().decode("utf-8"))


def users(port):
    with urllib.request.urlopen("http://127.0.0.1:%d/control/users" % port, timeout=10) as answer:
        return json.loads(answer.read().decode("utf-8"))["users"]


def quiet_island(port):
    """No first tutorials, news or login bonuses: the opening chain shows nothing. The
    server takes one override per batch, so the island's batch gets one with every answer."""
    control(port, {"command": "user_tutorial_status", "times": 50, "api_return": {"user_tutorial_status": []}})
    control(port, {"command": "login_bonus", "times": 50,
                   "api_return": {"user_news_count": 0, "user_news_popup": [], "login_bonus": [],
                                  "login_bonus_stamp": []}})


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(ROOT, "build", "test", "lumora"), help="the game")
    p.add_argument("--bundles", default=None, help="the packed bundles (default: beside the game)")
    p.add_argument("--bundle-version", default="1.0.0")
    p.add_argument("--input", default=os.path.join(ROOT, "scripts", "server_road_title_to_puzzle.txt"))
    p.add_argument("--frames", type=int, default=8000, help="frames the run lasts")
    p.add_argument("--timeout", type=float, default=600, help="seconds the run may take")
    p.add_argument("--shots", default=None, help="keep the pictures of the island here")
    p.add_argument("--keep", action="store_true", help="keep the run's folder (log, pictures)")
    args = p.parse_args()
    bundles = args.bundles or os.path.join(os.path.dirname(args.bin), "bundles")
    for what, path in (("game", args.bin), ("bundles", bundles), ("input script", args.input)):
        if not os.path.exists(path):
            print("smoke_server_road: no %s at %s" % (what, path), file=sys.stderr)
            return 2

    work = tempfile.mkdtemp(prefix="lumora-server-road-")
    server = None
    problems = []
    try:
        server, port = start_server(bundles, args.bundle_version)
        quiet_island(port)
        config = os.path.join(work, "settings.json")
        base = "http://127.0.0.1:%d" % port
        with open(config, "w", encoding="utf-8") as f:
            f.write('{"servers": {"DebugServer": {"api": "%s", "asset": "%s/assets", "web": "%s/web"}}}\n'
                    % (base, base, base))
        log = os.path.join(work, "run.log")
        cmd = [args.bin, "--headless", "--seed", "1", "--autoplay", "--server-type", "DebugServer",
               "--asset-mode", "Server_AssetBundle", "--config", config, "--data-dir", os.path.join(work, "data"),
               "--input", args.input, "--frames", str(args.frames), "--log", log,
               "--screenshot", "%d:%s" % (args.frames - 1, os.path.join(work, "island_after.png"))]
        env = dict(os.environ, XDG_CACHE_HOME=os.path.join(work, "cache"), LUMORA_LOG_QUIET="1")
        done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                              timeout=args.timeout)
        with open(log, encoding="utf-8", errors="replace") as f:
            text = f.read()
        road = " ".join(SCENE_LINE.findall(text))
        print("smoke: road " + road, flush=True)
        if done.returncode != 0:
            problems.append("exit code %d" % done.returncode)
        if road != EXPECTED_ROAD:
            problems.append("the road was not title, loading, island, puzzle and the island again")
        for needed, what in (("window opened: MapTaskWindow", "the task list never opened"),
                             ("window opened: MapStageWindiow", "the stage window never opened"),
                             ("puzzle end: win", "the play of stage 1 was not won"),
                             ("back from puzzle: stage 1 cleared", "the island was not reached with the stage cleared")):
            if needed not in text:
                problems.append(what)
        # The server's side of the play.
        players = list(users(port).values()) if isinstance(users(port), dict) else users(port)
        player = players[-1] if players else None
        if not player:
            problems.append("the server has no player")
        else:
            print("server: stage_id %s, heart %s, star %s, coin %s" % (
                player.get("stage_id"), player.get("heart"), player.get("star"), player.get("coin")))
            if player.get("stage_id", 0) < 2:
                problems.append("the server does not have stage 1 cleared")
            if player.get("heart", 5) >= 5:
                problems.append("the server did not take the play's heart")
            if player.get("star", 0) < 1:
                problems.append("the server did not credit the stage's stars")
        if args.shots:
            os.makedirs(args.shots, exist_ok=True)
            for name in os.listdir(work):
                if name.endswith(".png"):
                    shutil.copy(os.path.join(work, name), os.path.join(args.shots, "server_" + name))
        if problems:
            for line in text.splitlines():
                if re.search(r"scene loaded|window (opened|closed)|puzzle end|back from puzzle| E ", line):
                    print("  " + line)
    except (RuntimeError, subprocess.TimeoutExpired, OSError) as e:
        print("smoke_server_road: %s" % e, file=sys.stderr)
        problems.append(str(e))
    finally:
        if server:
            server.stdin.close()
            server.terminate()
            server.wait()
        if args.keep or problems:
            print("run kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    for problem in problems:
        print("smoke: " + problem)
    print("smoke: server road %s" % ("passed" if not problems else "FAILED"))
    return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main())
