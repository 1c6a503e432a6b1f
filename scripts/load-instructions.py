#!/usr/bin/env python3
"""Instructions an object of a whole-file load against the plain-loader floor, under callgrind.

    scripts/load-instructions.py [--build build] [--counts 1000,10000]

Runs bench/SerializedFileLoadBenchmark once per side and object count under callgrind, collecting
only the side's one-load function (LoadFileOnce, PlainLoadFileOnce) over enough loads that the
first one's cold start weighs little; both sides parse the file's
object table once a load (ReadSerializedFileMetadata), so its calls count the loads. Prints one
"ratio" line per count in the form scripts/bench-ratios.sh reads, with the goal that a load costs
at most 5x the floor's instructions an object. Needs valgrind; without it, prints nothing and
says so on stderr.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

SIDES = (("BM_LoadWholeFileAndIntegrate", "*::LoadFileOnce(*"), ("BM_PlainLoaderFloor", "*::PlainLoadFileOnce(*"))
LOAD_MARKER = "ReadSerializedFileMetadata("
GOAL = 0.2


def collected_instructions(program, benchmark, count, toggle):
    """(instructions collected, loads) of one side's run."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--toggle-collect=" + toggle, program,
                        "--benchmark_filter=^%s/%d/" % (benchmark, count), "--benchmark_min_time=0.5"],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        names, total, loads, target = {}, 0, 0, None
        with open(out) as lines:
            for line in lines:
                named = re.match(r"c?fn=\((\d+)\)(?: (.*))?", line)
                if named:
                    name = names.setdefault(named.group(1), named.group(2) or "")
                    if line.startswith("cfn="):
                        target = name
                    continue
                calls = re.match(r"calls=(\d+)", line)
                if calls and target is not None and LOAD_MARKER in target:
                    loads += int(calls.group(1))
                summary = re.match(r"(?:summary|totals): (\d+)", line)
                if summary:
                    total = int(summary.group(1))
        return total, loads


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--counts", default="1000,10000")
    arguments = parser.parse_args()
    if shutil.which("valgrind") is None:
        print("load-instructions: valgrind is not installed, no instruction counts", file=sys.stderr)
        return 0
    program = os.path.join(arguments.build, "bench", "SerializedFileLoadBenchmark")
    for count in (int(text) for text in arguments.counts.split(",")):
        per_object = {}
        for benchmark, toggle in SIDES:
            total, loads = collected_instructions(program, benchmark, count, toggle)
            if loads == 0:
                print("load-instructions: %s/%d ran no load" % (benchmark, count), file=sys.stderr)
                return 1
            per_object[benchmark] = (total / (loads * count), loads)
        (engine, (engine_cost, engine_loads)), (floor, (floor_cost, floor_loads)) = per_object.items()
        ratio = floor_cost / engine_cost
        print("ratio %s/%d against %s/%d: %.3gx instructions, goal %.3gx %s (%.0f and %.0f instructions an object, %d and %d loads)"
              % (engine, count, floor, count, ratio, GOAL, "met" if ratio >= GOAL else "missed", engine_cost, floor_cost,
                 engine_loads, floor_loads))
    return 0


if __name__ == "__main__":
    sys.exit(main())
