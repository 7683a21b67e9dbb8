#!/usr/bin/env python3
"""Installs the game into a temporary prefix and plays it from there, away from its sources.

    scripts/install_check.py --build build/release [--cmake cmake]

1. `cmake --install BUILD --prefix P`, then P is moved elsewhere (so nothing can lean on
   the path it was installed to);
2. the moved game plays the main road (scripts/title_to_map.txt) to the island; its log
   must name the moved share/lumora as its resources, and when strace works here, no file
   under the source tree's resources/ or config/ or the build's generated/ may be opened;
3. a copy of the executable with no share/ beside it runs from $LUMORA_RESOURCES;
4. $LUMORA_RESOURCES naming a folder without resources stops the game with exit code 2.

Exits 0 when all of it held, 1 otherwise (saying what), 2 on a usage error.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def strace_works(work):
    if not shutil.which("strace"):
        return False
    probe = subprocess.run(["strace", "-f", "-qq", "-e", "trace=openat", "-o", os.path.join(work, "probe.txt"),
                            "true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return probe.returncode == 0


def play(binary, work, name, env_extra=None, strace=None):
    """Runs the main road headless; returns (exit code, stderr, log text)."""
    run = os.path.join(work, name)
    os.makedirs(run)
    log = os.path.join(run, "run.log")
    script = os.path.join(run, "title_to_map.txt")
    shutil.copy(os.path.join(ROOT, "scripts", "title_to_map.txt"), script)
    cmd = [binary, "--headless", "--input", script, "--frames", "400", "--log", log, "--data-dir",
           os.path.join(run, "data"), "--screenshot", "390:" + os.path.join(run, "island.png")]
    if strace:
        cmd = ["strace", "-f", "-qq", "-e", "trace=open,openat,stat,newfstatat,statx,access,faccessat2",
               "-o", strace] + cmd
    env = dict(os.environ, XDG_CACHE_HOME=os.path.join(run, "cache"), LUMORA_LOG_QUIET="1")
    env.pop("LUMORA_RESOURCES", None)
    env.pop("LUMORA_CONFIG", None)
    env.update(env_extra or {})
    done = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=600)
    text = open(log, encoding="utf-8", errors="replace").read() if os.path.exists(log) else ""
    return done.returncode, done.stderr.strip(), text, os.path.join(run, "island.png")


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--build", required=True, help="a configured and built build folder")
    p.add_argument("--cmake", default="cmake")
    p.add_argument("--source", default=ROOT, help="the source tree the build came from")
    args = p.parse_args()
    build = os.path.abspath(args.build)
    if not os.path.isfile(os.path.join(build, "CMakeCache.txt")):
        print("install_check: %s is no build folder" % build, file=sys.stderr)
        return 2

    problems = []
    work = tempfile.mkdtemp(prefix="lumora-install-")
    try:
        staged = os.path.join(work, "staged")
        done = subprocess.run([args.cmake, "--install", build, "--prefix", staged], stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
        if done.returncode != 0:
            print("install_check: cmake --install failed: " + done.stderr.strip(), file=sys.stderr)
            return 1
        prefix = os.path.join(work, "moved", "prefix")
        os.makedirs(os.path.dirname(prefix))
        shutil.move(staged, prefix)
        share = os.path.join(prefix, "share", "lumora")
        game = os.path.join(prefix, "bin", "lumora")
        for sub in ("resources", "config", "generated"):
            if not os.path.isdir(os.path.join(share, sub)):
                problems.append("the install has no share/lumora/" + sub)

        code, err, log, shot = play(game, work, "installed")
        if code != 0 or "scene loaded: Map" not in log or not os.path.isfile(shot):
            problems.append("the installed game did not reach the island (exit %d): %s" % (code, err))
        if "resources: %s/resources" % share not in log:
            problems.append("the installed game did not read its own share/lumora")
        # The same road once more under strace, for every file it looks at (the leak checker
        # of a sanitised build cannot run under a tracer, so it sits this one out).
        trace = os.path.join(work, "trace.txt") if strace_works(work) else None
        if trace:
            play(game, work, "traced", {"ASAN_OPTIONS": "detect_leaks=0"}, strace=trace)
            source = os.path.realpath(args.source)
            forbidden = [os.path.join(source, "resources"), os.path.join(source, "config"),
                         os.path.join(build, "generated")]
            touched = sorted({m.group(1) for m in re.finditer(r'"([^"]+)"', open(trace).read())
                              if any(m.group(1).startswith(f + "/") or m.group(1) == f for f in forbidden)})
            if touched:
                problems.append("the installed game looked at its build's files: " + ", ".join(touched[:5]))
        else:
            print("install_check: strace is not usable here; the file check rests on the log")

        # The executable alone, pointed at the content.
        alone = os.path.join(work, "alone")
        os.makedirs(alone)
        shutil.copy(game, alone)
        code, err, log, shot = play(os.path.join(alone, "lumora"), work, "env", {"LUMORA_RESOURCES": share})
        if code != 0 or "scene loaded: Map" not in log:
            problems.append("the game with LUMORA_RESOURCES did not reach the island (exit %d): %s" % (code, err))
        if "resources: %s/resources" % share not in log:
            problems.append("the game did not read the folder LUMORA_RESOURCES names")
        empty = os.path.join(work, "empty")
        os.makedirs(empty)
        code, err, log, shot = play(game, work, "wrong", {"LUMORA_RESOURCES": empty})
        if code != 2 or "LUMORA_RESOURCES" not in err:
            problems.append("a LUMORA_RESOURCES without resources did not stop the game with code 2 (%d: %s)"
                            % (code, err))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for problem in problems:
        print("install_check: " + problem)
    print("install_check: %s" % ("passed" if not problems else "FAILED"))
    return 0 if not problems else 1


if __name__ == "__main__":
    sys.exit(main())
