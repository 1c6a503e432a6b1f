#!/usr/bin/env python3
"""Measures the game's runtime goals on a replayed session and prints one line per goal:

    name<TAB>figure<TAB>goal<TAB>met|not met

  logic-frame-instructions  instructions a logic frame (-nographics), frames FIRST..LAST, callgrind
  logic-frame-cpu           CPU time a logic frame over the same frames, median of the runs
  worst-frame               the worst frame after the first, headless under --frame-time (--stats)
  worst-frame-nographics    the same without graphics: the engine's own frames, no rasteriser
  peak-memory-spread        the spread of the peak resident memory over the runs of the session,
                            with the software rasteriser's threads (where runs used to differ)

scripts/game-runtime-goals.py [--build DIR] [--session NAME] [--runs N] [--first F] [--last L] [GOAL ...]

The frame range is the difference of two runs, one of FIRST frames and one of LAST frames, each
counting only what ShellRunFrame runs (callgrind's --toggle-collect), so start-up and shutdown fall
out. Every run has a home of its own, as the session tests give it, and draws on one rasteriser
thread as they do, except where a goal says otherwise.
"""
import argparse
import os
import re
import resource
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SESSIONS = os.path.join(ROOT, "tests", "Game", "Sessions")
FRAME_TIME = "0.016666667"


def session_arguments(name):
    """The session's own player arguments, without its frame count."""
    with open(os.path.join(SESSIONS, name + ".args")) as file:
        words = [word for line in file if not line.startswith("prefs:") for word in line.split()]
    if "--frames" in words:
        at = words.index("--frames")
        del words[at:at + 2]
    return words


def player_command(options, frames, extra=()):
    return [os.path.join(options.build, "Tools", "quorl-player"), "--bundle", os.path.join(options.build, "Tools", "GameBundle"),
            "--headless", "--frame-time", FRAME_TIME, "--input", os.path.join(SESSIONS, options.session + ".json"),
            "--frames", str(frames)] + session_arguments(options.session) + list(extra)


def run(command, rasteriser_threads="0"):
    """Runs command with a home of its own; returns its output and the CPU seconds it used. None
    for rasteriser_threads leaves the software rasteriser its own count (a thread a core)."""
    with tempfile.TemporaryDirectory(prefix="quorl-goals-") as home:
        environment = dict(os.environ, QUORL_HOME=home, LP_NUM_THREADS=rasteriser_threads)
        if rasteriser_threads is None:
            del environment["LP_NUM_THREADS"]
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        done = subprocess.run(command, env=environment, capture_output=True, text=True, errors="replace", cwd=home)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
    if done.returncode != 0:
        sys.exit("%s exited with %d:\n%s" % (" ".join(command), done.returncode, done.stderr[-4000:]))
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return done.stdout, cpu


def frame_instructions(options, frames):
    with tempfile.TemporaryDirectory(prefix="quorl-callgrind-") as work:
        profile = os.path.join(work, "frames.callgrind")
        run(["valgrind", "--tool=callgrind", "--toggle-collect=ShellRunFrame*", "--callgrind-out-file=" + profile] +
            player_command(options, frames, ["-nographics"]))
        with open(profile) as file:
            totals = re.search(r"^totals: (\d+)", file.read(), re.M)
    return int(totals.group(1))


def line(name, figure, goal, met):
    print("%s\t%s\t%s\t%s" % (name, figure, goal, "met" if met else "not met"), flush=True)


def logic_frame_instructions(options):
    frames = options.last - options.first
    each = (frame_instructions(options, options.last) - frame_instructions(options, options.first)) / frames
    line("logic-frame-instructions", "%.0fk instructions a frame (frames %d-%d of %s)" % (each / 1000, options.first, options.last, options.session),
         "at most 250k", each <= 250e3)


def logic_frame_cpu(options):
    frames = options.last - options.first
    pairs = []
    for _ in range(options.runs):
        pairs.append((run(player_command(options, options.last, ["-nographics"]))[1] - run(player_command(options, options.first, ["-nographics"]))[1]) / frames)
    median = statistics.median(pairs)
    line("logic-frame-cpu", "%.3f ms CPU a frame (median of %d, %.3f-%.3f)" % (median * 1e3, len(pairs), min(pairs) * 1e3, max(pairs) * 1e3),
         "at most 0.3 ms", median <= 0.3e-3)


def summary(output):
    found = re.search(r"stats summary: .* ([0-9.]+) ms worst \(frame (\d+)\), ([0-9.]+) MB in use, ([0-9.]+) MB at peak", output)
    if found is None:
        sys.exit("the player printed no stats summary")
    return float(found.group(1)), int(found.group(2)), float(found.group(4))


def session_frames(options):
    with open(os.path.join(SESSIONS, options.session + ".args")) as file:
        found = re.search(r"--frames (\d+)", file.read())
    return int(found.group(1)) if found else options.last


def worst_frame_of(name, options, extra):
    worst = [summary(run(player_command(options, session_frames(options), ["--stats"] + extra))[0])[:2] for _ in range(options.runs)]
    milliseconds = statistics.median(ms for ms, _ in worst)
    line(name, "%.1f ms (median of %d, %s)" % (milliseconds, len(worst), ", ".join("%.1f at frame %d" % pair for pair in worst)),
         "at most 50 ms", milliseconds <= 50.0)


def worst_frame(options):
    worst_frame_of("worst-frame", options, [])


def worst_frame_nographics(options):
    worst_frame_of("worst-frame-nographics", options, ["-nographics"])


def peak_memory_spread(options):
    peaks = [summary(run(player_command(options, session_frames(options), ["--stats"]), None)[0])[2] for _ in range(options.memory_runs)]
    spread = (max(peaks) - min(peaks)) / min(peaks)
    line("peak-memory-spread", "%.1f %% over %d runs (%.1f-%.1f MB, median %.1f)" % (spread * 100, len(peaks), min(peaks), max(peaks), statistics.median(peaks)),
         "within 5 %", spread <= 0.05)


GOALS = {
    "logic-frame-instructions": logic_frame_instructions,
    "logic-frame-cpu": logic_frame_cpu,
    "worst-frame": worst_frame,
    "worst-frame-nographics": worst_frame_nographics,
    "peak-memory-spread": peak_memory_spread,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--session", default="computer-players-mode12")
    parser.add_argument("--runs", type=int, default=3, help="runs of the CPU and worst-frame goals")
    parser.add_argument("--memory-runs", type=int, default=10)
    parser.add_argument("--first", type=int, default=1000)
    parser.add_argument("--last", type=int, default=3000)
    parser.add_argument("goals", nargs="*", metavar="GOAL", help="any of " + ", ".join(GOALS) + " (default: all)")
    options = parser.parse_args()
    unknown = [goal for goal in options.goals if goal not in GOALS]
    if unknown:
        parser.error("no goal " + ", ".join(unknown))
    if shutil.which("valgrind") is None and (not options.goals or "logic-frame-instructions" in options.goals):
        sys.exit("no valgrind: apt-get install valgrind")
    for goal in options.goals or GOALS:
        GOALS[goal](options)


if __name__ == "__main__":
    main()
