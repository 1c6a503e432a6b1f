#!/usr/bin/env python3
"""Replays recorded game sessions in the player and checks what they printed and showed.

run_session.py [--update-references] [-j JOBS] [--output DIR] PLAYER SEED_PREFS SESSIONS_DIR [NAME...]

With no NAME, every session of SESSIONS_DIR runs (with --update-references, every session that
has a NAME.shots), JOBS at a time.

A session NAME is three files in SESSIONS_DIR:
  NAME.json    the recorded touches and keys, handed to the player's --input
  NAME.args    extra player arguments on one line (for instance "--frames 900"); a line
               "prefs: KEY=INT ..." seeds those preferences into the fresh home first
  NAME.expect  one text per line that the log must show, in this order
and, when some warning is expected of the session, NAME.allow: one text per line; a block of
standard error (its lines up to a blank line) that holds one of them is not a failure; and, when
the session must leave something stored, NAME.prefs: one "KEY=INT" per line, the integer
preferences the home's store must hold once the player has exited; and, when some events must
come in step with each other, NAME.same: one group of texts per line, separated by " | ", which
the log must show equally often, and at least once; and, when something must not happen,
NAME.never: one text per line that the log must never show; and, when the session's screens are checked
by their pixels, NAME.shots: one "FRAME" per line, a frame whose screenshot must match the
reference picture references/NAME-FRAME.png, optionally followed by "near-white-below PERCENT":
less than that share of the screenshot's pixels may have all three channels above 225. Such a
session's check rasterizes only the frames near its screenshots (--draw-only-near-screenshots;
--update-references draws every frame), one without runs on Mesa's no-op driver.

Runs under --frame-time repeat exactly, so a screenshot matches its reference when no pixel has a
channel more than CHANNEL_TOLERANCE away, save at most ALLOWED_DIFFERING_PIXELS pixels: room for a
rasteriser that rounds an edge another way, never for a moved or recoloured piece.

The session passes when the player exits 0, standard error holds no other block (the player
writes warnings and errors there), every expected text appears in order and every screenshot
matches. The player's log goes to DIR/NAME.log (DIR: --output, default "session-output" in the
working folder); a screenshot that does not match leaves DIR/NAME-FRAME-actual.png and
DIR/NAME-FRAME-difference.png (the screenshot dimmed, each differing pixel magenta) beside it.
--update-references writes each session's screenshots as its references instead of comparing
them (once the session's other checks pass) and removes its references of frames no longer listed.
"""
import argparse
import concurrent.futures
import glob
import os
import shlex
import sqlite3
import subprocess
import sys
import tempfile

import png_pixels

CHANNEL_TOLERANCE = 4
ALLOWED_DIFFERING_PIXELS = 32
# The frames drawn before each screenshot's own, for what a frame may carry over from the last.
FRAMES_DRAWN_BEFORE_A_SHOT = 2


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return [line.rstrip("\n") for line in f if line.strip()]


def player_arguments(args_path):
    arguments, prefs = [], []
    for line in read_lines(args_path):
        if line.startswith("prefs:"):
            prefs += line[len("prefs:"):].split()
        else:
            arguments += shlex.split(line)
    return arguments, prefs


def problem_blocks(stderr, allowed):
    blocks, current = [], []
    for line in stderr.splitlines() + [""]:
        if line.strip():
            current.append(line)
        elif current:
            blocks.append("\n".join(current))
            current = []
    return [b for b in blocks if not any(text in b for text in allowed)]


def missing_expectation(stdout, expected):
    at = 0
    for text in expected:
        found = stdout.find(text, at)
        if found < 0:
            return text
        at = found + len(text)
    return None


def stored_preference(home, key):
    store = os.path.join(home, "Library", "Preferences", "UserDefaults.sqlite")
    if not os.path.exists(store):
        return None
    with sqlite3.connect(store) as connection:
        row = connection.execute("SELECT value FROM preferences WHERE key = ?", (key,)).fetchone()
    return None if row is None else row[0]


def preference_failures(home, prefs_path):
    failures = []
    for line in read_lines(prefs_path):
        key, _, wanted = line.partition("=")
        found = stored_preference(home, key)
        if found is None or str(found) != wanted:
            failures.append("the stored preference %s is %s, not %s" % (key, found, wanted))
    return failures


def count_failures(stdout, same_path):
    failures = []
    for line in read_lines(same_path):
        texts = [text.strip() for text in line.split(" | ")]
        counts = [stdout.count(text) for text in texts]
        if min(counts) == 0 or len(set(counts)) > 1:
            failures.append("not equally often: " + ", ".join(
                "%s (%d)" % (text, count) for text, count in zip(texts, counts)))
    return failures


def forbidden_failures(stdout, never_path):
    return ["the log showed: " + text for text in read_lines(never_path) if text in stdout]


def read_shots(shots_path):
    """The frames to check, each with its near-white limit in percent (None: none)."""
    shots = []
    for line in read_lines(shots_path):
        words = line.split("#")[0].split()
        if not words:
            continue
        limit = None
        if len(words) == 3 and words[1] == "near-white-below":
            limit = float(words[2].rstrip("%"))
        elif len(words) != 1:
            raise ValueError("%s: cannot read the line %r" % (shots_path, line))
        shots.append((int(words[0]), limit))
    return shots


def without_screenshots_at(arguments, frames):
    """The arguments without their own screenshots of the checked frames (one shot per frame)."""
    kept, at = [], 0
    while at < len(arguments):
        if arguments[at] == "--screenshot" and at + 1 < len(arguments) and arguments[at + 1].split(":")[0] in {str(f) for f in frames}:
            at += 2
            continue
        kept.append(arguments[at])
        at += 1
    return kept


def reference_path(folder, name, frame):
    return os.path.join(folder, "references", "%s-%d.png" % (name, frame))


def shot_failures(name, frame, limit, taken, reference, output):
    if not os.path.exists(taken):
        return ["the player wrote no screenshot of frame %d" % frame]
    width, height, actual = png_pixels.read_png(taken)
    failures = []
    if limit is not None:
        share = 100.0 * png_pixels.near_white_share(actual)
        if share >= limit:
            failures.append("frame %d: %.2f %% of the pixels are near-white, not below %g %%" % (frame, share, limit))
    if reference is None:
        return failures
    if not os.path.exists(reference):
        return failures + ["frame %d has no reference %s (write it with --update-references)" % (frame, reference)]
    ref_width, ref_height, expected = png_pixels.read_png(reference)
    if (ref_width, ref_height) != (width, height):
        return failures + ["frame %d is %dx%d, its reference %dx%d" % (frame, width, height, ref_width, ref_height)]
    if actual == expected:
        return failures
    differing = png_pixels.differing_pixels(actual, expected, CHANNEL_TOLERANCE)
    if len(differing) <= ALLOWED_DIFFERING_PIXELS:
        return failures
    stem = os.path.join(output, "%s-%d" % (name, frame))
    png_pixels.write_png(stem + "-actual.png", width, height, actual)
    png_pixels.write_png(stem + "-difference.png", width, height,
                         png_pixels.difference_picture(width, height, actual, differing))
    return failures + ["frame %d differs from %s in %d pixels (more than %d channel steps; %d allowed): see %s" % (
        frame, reference, len(differing), CHANNEL_TOLERANCE, ALLOWED_DIFFERING_PIXELS, stem + "-difference.png")]


def write_references(name, folder, shots, documents):
    kept = set()
    for frame, _ in shots:
        taken = os.path.join(documents, "%s-%d.png" % (name, frame))
        if not os.path.exists(taken):
            return ["the player wrote no screenshot of frame %d" % frame]
        target = reference_path(folder, name, frame)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        png_pixels.write_png(target, *png_pixels.read_png(taken))
        kept.add(os.path.abspath(target))
    prefix = os.path.join(folder, "references", name + "-")
    for stale in glob.glob(prefix + "*.png"):
        # Only this session's own frames: another session's name may begin with this one's.
        if stale[len(prefix):-len(".png")].isdigit() and os.path.abspath(stale) not in kept:
            os.remove(stale)
    return []


def run_session(player, seed_prefs, folder, name, output, update):
    base = os.path.join(folder, name)
    arguments, prefs = player_arguments(base + ".args")
    shots = read_shots(base + ".shots")
    arguments = without_screenshots_at(arguments, {frame for frame, _ in shots})
    for frame, _ in shots:
        arguments += ["--screenshot", "%d:%s-%d.png" % (frame, name, frame)]
    # A session that checks screenshots draws only the frames near each (its own --screenshot
    # frames among them): the others, nine tenths of the session's time on the software rasteriser,
    # still send every draw to the driver, which checks it and writes no pixel. The references are
    # written from runs that draw every frame, so a picture that needs a frame drawn long before
    # (a render texture filled once) fails its check instead of becoming its reference.
    # QUORL_SESSION_DRAW_EVERY_FRAME=1 draws every frame in a check too.
    if shots and not update and os.environ.get("QUORL_SESSION_DRAW_EVERY_FRAME") != "1":
        arguments += ["--draw-only-near-screenshots", str(FRAMES_DRAWN_BEFORE_A_SHOT)]
    with tempfile.TemporaryDirectory(prefix="quorl-session-") as home:
        if prefs:
            subprocess.run([seed_prefs, home] + prefs, check=True)
        command = [player, "--headless", "--frame-time", "0.016666667", "-game-trace",
                   "--input", base + ".json"] + arguments
        # Sessions run side by side: Mesa's software rasteriser draws on the player's own thread
        # instead of a thread per core, which would oversubscribe the cores several times over.
        # A session that checks no screenshot runs on Mesa's no-op driver: every GL call still goes
        # through Mesa's checks (a call it refuses still shows in the log) and the driver's
        # capabilities are the rasteriser's, but no pixel is drawn, which was nine tenths of a
        # session's time (menu-mode12: 79 s of CPU time, 2.7 s without drawing). GALLIUM_NOOP=0
        # draws them too.
        environment = dict(os.environ, QUORL_HOME=home)
        environment.setdefault("LP_NUM_THREADS", "0")
        if not shots:
            environment.setdefault("GALLIUM_NOOP", "1")
        run = subprocess.run(command, env=environment,
                             capture_output=True, text=True, errors="replace")
        with open(os.path.join(output, name + ".log"), "w", encoding="utf-8") as log:
            log.write(run.stdout + run.stderr)
        failures = preference_failures(home, base + ".prefs")
        if run.returncode != 0:
            failures.append("the player exited with %d" % run.returncode)
        for block in problem_blocks(run.stderr, read_lines(base + ".allow")):
            failures.append("standard error:\n" + block)
        failures += count_failures(run.stdout, base + ".same")
        failures += forbidden_failures(run.stdout, base + ".never")
        missing = missing_expectation(run.stdout, read_lines(base + ".expect"))
        if missing is not None:
            failures.append("the log never showed, in its order: " + missing)
        documents = os.path.join(home, "Documents")
        for frame, limit in shots:
            taken = os.path.join(documents, "%s-%d.png" % (name, frame))
            reference = None if update else reference_path(folder, name, frame)
            failures += shot_failures(name, frame, limit, taken, reference, output)
        if update and not failures:
            failures += write_references(name, folder, shots, documents)
    return run.stdout, failures


def run_and_report(player, seed_prefs, folder, name, output, update, quiet):
    stdout, failures = run_session(player, seed_prefs, folder, name, output, update)
    if failures:
        if not quiet:
            sys.stdout.write(stdout[-20000:])
        return "\n\n".join(["session %s failed:" % name] + failures) + "\n"
    return None


def main():
    parser = argparse.ArgumentParser(description="Replays recorded game sessions and checks them.")
    parser.add_argument("--update-references", action="store_true",
                        help="write the screenshots of NAME.shots as the references")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 1, help="sessions run at once")
    parser.add_argument("--output", default="session-output", help="folder of the logs and difference pictures")
    parser.add_argument("player")
    parser.add_argument("seed_prefs")
    parser.add_argument("folder")
    parser.add_argument("names", nargs="*")
    options = parser.parse_intermixed_args()
    names = options.names
    if not names:
        wanted = ".shots" if options.update_references else ".json"
        names = sorted(os.path.basename(path)[:-len(wanted)] for path in glob.glob(os.path.join(options.folder, "*" + wanted)))
    os.makedirs(options.output, exist_ok=True)
    quiet = len(names) > 1
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        reports = list(pool.map(run_and_report, *zip(*[(options.player, options.seed_prefs, options.folder, name,
                                                         options.output, options.update_references, quiet)
                                                        for name in names])))
    failed = [report for report in reports if report is not None]
    for report in failed:
        sys.stderr.write(report)
    if quiet:
        print("%d of %d sessions passed%s" % (len(names) - len(failed), len(names),
                                              "; references written" if options.update_references else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
