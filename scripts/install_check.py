#!/usr/bin/env python3
"""Installs the game into a temporary prefix and plays it from there, away from its sources.

    scripts/install_check.py --build build/release [--cmake cmake]

1. `cmake --install BUILD --prefix P`, then P is moved elsewhere (so nothing can lean on
   the path it was installed to);
2. the moved game plays the main road (scripts/title_to_map.txt) to the island; its log
   must name the moved share/lumora as its resources; and, where a private mount namespace
   can be made here (unshare, no privileges needed), it plays the road again with the
   source tree and the build folder hidden behind empty folders;
3. a copy of the executable with no share/ beside it runs from $LUMORA_RESOURCES;
4. $LUMORA_RESOURCES naming a folder without resources stops the game with exit code 2.

Exits 0 when all of it held, 1 otherwise (saying what), 2 on a usage error.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# Runs a command with folders hidden: each bound over by an empty folder in a mount
# namespace of its own, so that only this command sees them empty. Arguments: the empty
# folder, the folders to hide, "--", the command.
HIDE = 'e=$1; shift; while [ "$1" != "--" ]; do mount --bind "$e" "$1" || exit 97; shift; done; shift; exec "$@"'


def hiding(empty, folders):
    return ["unshare", "--user", "--map-root-user", "--mount", "sh", "-c", HIDE, "sh", empty] + folders + ["--"]


def hiding_works(work):
    if not shutil.which("unshare"):
        return False
    empty, probe = os.path.join(work, "empty-probe"), os.path.join(work, "probe")
    os.makedirs(empty)
    os.makedirs(probe)
    open(os.path.join(probe, "seen"), "w").close()
    done = subprocess.run(hiding(empty, [probe]) + ["test", "!", "-e", os.path.join(probe, "seen")],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return done.returncode == 0


def play(binary, work, name, env_extra=None, hide=None):
    """Runs the main road headless (with the folders of hide out of sight); returns (exit
    code, stderr, log text, screenshot path)."""
    run = os.path.join(work, name)
    os.makedirs(run)
    log = os.path.join(run, "run.log")
    script = os.path.join(run, "title_to_map.txt")
    shutil.copy(os.path.join(ROOT, "scripts", "title_to_map.txt"), script)
    cmd = [binary, "--headless", "--input", script, "--frames", "400", "--log", log, "--data-dir",
           os.path.join(run, "data"), "--screenshot", "390:" + os.path.join(run, "island.png")]
    if hide:
        empty = os.path.join(run, "hidden")
        os.makedirs(empty)
        cmd = hiding(empty, hide) + cmd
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
        # The same road once more with the source tree and the build out of sight: the game
        # cannot lean on them. (No tracer: a sanitised build's leak checker cannot run
        # under one, and here it runs as everywhere else.)
        if hiding_works(work):
            source = os.path.realpath(args.source)
            real_build = os.path.realpath(build)
            hide = [source] + ([real_build] if not (real_build + os.sep).startswith(source + os.sep) else [])
            code, err, log, shot = play(game, work, "hidden", hide=hide)
            if code != 0 or "scene loaded: Map" not in log or not os.path.isfile(shot):
                problems.append("with its source tree and build hidden, the installed game did not reach the "
                                "island (exit %d): %s" % (code, err))
        else:
            print("install_check: no private mount namespace here; the check of the source tree rests on the log")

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
