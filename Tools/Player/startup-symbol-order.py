#!/usr/bin/env python3
"""Writes the player's start-up symbol order: the functions of quorl-player that its start runs.

  Tools/Player/startup-symbol-order.py [--build build] [--output Tools/Player/StartupSymbolOrder.txt]

The player's link lays these functions out first and side by side (lld's --symbol-ordering-file).
The kernel maps a program's code in runs of pages around each page a start touches, so code that a
start runs, spread among code it never runs, made nearly all of the player's 9 MiB of code resident
at its first frame. Packed together they take far fewer pages.

The start measured is scripts/peer-compare.py's minimal bundle (one camera, no scripts) run to its
first frame headless (a first start and one after it) and without graphics, each under valgrind's
callgrind: the union of the
functions either runs, by their link names, one a line and sorted, so that the file changes only
where the code does. A name the code no longer has is skipped by the link, and a function added
since lies with the rest: a stale order costs memory, never a behaviour. Run it again after larger
changes to the start.
"""
import argparse
import importlib.util
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# callgrind names an object or a function once, at its first mention (which may be as a callee's,
# "cob=" or "cfn="), and by its number after that; it marks a recursion's inner calls with a quote
# and names unknown code by its address.
NAMING_LINE = re.compile(r"^c?(ob|fn)=\((\d+)\)(?: (.*))?$")


def peer_compare():
    spec = importlib.util.spec_from_file_location("peer_compare", os.path.join(SOURCE, "scripts", "peer-compare.py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def functions_run(profile, program):
    """The link names of the functions of program that have a cost in the callgrind profile."""
    names = {"ob": {}, "fn": {}}
    current, found = None, set()
    with open(profile) as file:
        for line in file:
            naming = NAMING_LINE.match(line.rstrip("\n"))
            if naming is None:
                continue
            kind, index, name = naming.groups()
            if name:
                names[kind][index] = name
            if line.startswith("ob="):
                current = names["ob"].get(index)
            elif line.startswith("fn="):
                function = names["fn"].get(index, "")
                if current == program and function and not function.startswith("0x") and "'" not in function:
                    found.add(function)
    return found


def profiled_run(command, home, profile):
    env = dict(os.environ, QUORL_HOME=home)
    valgrind = ["valgrind", "--tool=callgrind", "--demangle=no", "--dump-instr=no", "--dump-line=no",
                "--callgrind-out-file=" + profile]
    subprocess.run(valgrind + command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(SOURCE, "build"))
    parser.add_argument("--output", default=os.path.join(SOURCE, "Tools", "Player", "StartupSymbolOrder.txt"))
    args = parser.parse_args()
    if shutil.which("valgrind") is None:
        sys.exit("no valgrind: apt-get install valgrind")
    player = os.path.realpath(os.path.join(args.build, "Tools", "quorl-player"))
    builder = os.path.join(args.build, "Tools", "quorl-databuilder")
    compare = peer_compare()
    with tempfile.TemporaryDirectory(prefix="quorl-order-") as work:
        bundle = compare.build_bundle(builder, os.path.join(work, "minimal"), ["QuorlEngine.dll"], compare.camera_objects())
        home = os.path.join(work, "home")
        # The first start fills the caches an installed player keeps, the second reads them.
        runs = [["--headless"], ["--headless"], ["-batchmode", "-nographics"]]
        names = set()
        for number, switches in enumerate(runs):
            profile = os.path.join(work, "start%d.callgrind" % number)
            profiled_run([player, "--bundle", bundle] + switches + ["--frames", "1"], home, profile)
            names |= functions_run(profile, player)
    if not names:
        sys.exit("no function of %s was found in the profiles" % player)
    with open(args.output, "w") as file:
        file.write("".join(name + "\n" for name in sorted(names)))
    print("%d functions written to %s" % (len(names), args.output))


if __name__ == "__main__":
    main()
