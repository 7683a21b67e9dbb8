#!/usr/bin/env python3
"""The stand-in-server road, headless: a new player signs up and reaches the island.

Starts tests/fake_server/server.py on a free port with the game's packed bundles, then
plays scripts/signup_to_map.txt with the game (DebugServer, Server_AssetBundle) from a
fresh data folder, once or --runs times. Each run's screens (scene changes and windows
opened and closed, in order, read from its log) must be the same, and the island must
be reached. --load N keeps N busy processes running meanwhile, as on a loaded machine.

    scripts/server_road.py --bin build/release/lumora --bundles build/release/bundles
    scripts/server_road.py --runs 10 --load 4 ...      (the repeatability check)

Exits 0 when every run passed, 1 when one did not (with the differing screens), 2 on a
usage or set-up error.
"""
import argparse
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN_LINE = re.compile(r"(scene loaded: \S+|window (?:opened|closed): \S+)")


def start_server(bundles, version):
    """The fake server as a child whose stdin we hold (it stops when that closes)."""
    cmd = [sys.executable, os.path.join(ROOT, "tests", "fake_server", "server.py"), "--assets", bundles,
           "--bundle-version", version]
    proc = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    ready, _, _ = select.select([proc.stdout], [], [], 20)
    line = proc.stdout.readline() if ready else ""
    if not line.startswith("LISTENING "):
        proc.kill()
        proc.wait()
        raise RuntimeError("the fake server did not start: %r" % line)
    return proc, int(line.split()[1])


def busy_processes(count):
    spin = "import signal, sys\nsignal.signal(signal.SIGTERM, lambda *a: sys.exit(0))\nwhile True: pass\n"
    return [subprocess.Popen([sys.executable, "-c", spin]) for _ in range(count)]


def screens(log_path):
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return [m.group(1) for m in (SCREEN_LINE.search(line) for line in f) if m]


def run_once(args, port, work, index):
    run_dir = os.path.join(work, "run%d" % index)
    os.makedirs(run_dir)
    config = os.path.join(run_dir, "settings.json")
    base = "http://127.0.0.1:%d" % port
    with open(config, "w", encoding="utf-8") as f:
        f.write('{"servers": {"DebugServer": {"api": "%s", "asset": "%s/assets", "web": "%s/web"}}}\n'
                % (base, base, base))
    log = os.path.join(run_dir, "run.log")
    shot = os.path.join(run_dir, "island.png")
    cmd = [args.bin, "--headless", "--server-type", "DebugServer", "--asset-mode", "Server_AssetBundle",
           "--config", config, "--data-dir", os.path.join(run_dir, "data"), "--input", args.input,
           "--frames", str(args.frames), "--log", log, "--screenshot", "%d:%s" % (args.frames - 1, shot)]
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(run_dir, "cache"), LUMORA_LOG_QUIET="1")
    started = time.monotonic()
    done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                          timeout=args.timeout)
    took = time.monotonic() - started
    seen = screens(log) if os.path.exists(log) else []
    return done.returncode, done.stderr.strip(), seen, took, log


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", default=os.path.join(ROOT, "build", "release", "lumora"), help="the game")
    p.add_argument("--bundles", default=os.path.join(ROOT, "build", "release", "bundles"),
                   help="the packed bundles (the build's bundles folder)")
    p.add_argument("--bundle-version", default="1.0.0")
    p.add_argument("--input", default=os.path.join(ROOT, "scripts", "signup_to_map.txt"))
    p.add_argument("--frames", type=int, default=1500, help="frames a run lasts")
    p.add_argument("--runs", type=int, default=1)
    p.add_argument("--load", type=int, default=0, help="busy processes kept running meanwhile")
    p.add_argument("--timeout", type=float, default=300, help="seconds one run may take")
    p.add_argument("--keep", action="store_true", help="keep the runs' folders (logs, pictures)")
    args = p.parse_args()
    for what, path in (("game", args.bin), ("bundles", args.bundles), ("input script", args.input)):
        if not os.path.exists(path):
            print("server_road: no %s at %s" % (what, path), file=sys.stderr)
            return 2

    work = tempfile.mkdtemp(prefix="lumora-road-")
    server = None
    load = []
    failed = 0
    try:
        server, port = start_server(args.bundles, args.bundle_version)
        load = busy_processes(args.load)
        first = None
        for i in range(args.runs):
            code, err, seen, took, log = run_once(args, port, work, i)
            problems = []
            if code != 0:
                problems.append("exit code %d%s" % (code, (": " + err.splitlines()[-1]) if err else ""))
            if "scene loaded: Map" not in seen:
                problems.append("the island was never reached")
            if first is None and not problems:
                first = seen
            elif first is not None and seen != first:
                problems.append("other screens than the first run:\n    " + "\n    ".join(
                    "%s %s" % ("+" if s not in first else " ", s) for s in seen))
            status = "ok" if not problems else "FAILED"
            print("run %d: %s (%.1f s, %d screens)" % (i + 1, status, took, len(seen)), flush=True)
            for problem in problems:
                print("  " + problem)
            if problems:
                failed += 1
                print("  log: " + log)
                args.keep = True
        if first is not None:
            print("screens: " + " > ".join(first))
    except (RuntimeError, subprocess.TimeoutExpired) as e:
        print("server_road: %s" % e, file=sys.stderr)
        failed = failed or 1
    finally:
        for proc in load:
            proc.terminate()
        for proc in load:
            proc.wait()
        if server:
            server.stdin.close()
            server.terminate()
            server.wait()
        if args.keep:
            print("runs kept in " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)
    print("server_road: %d of %d runs passed" % (args.runs - failed, args.runs))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
