#!/usr/bin/env python3
"""Replays one recorded game session in the player and checks what it printed.

run_session.py PLAYER SEED_PREFS SESSIONS_DIR NAME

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
NAME.never: one text per line that the log must never show.

The session passes when the player exits 0, standard error holds no other block (the player
writes warnings and errors there) and every expected text appears in order.
"""
import os
import shlex
import sqlite3
import subprocess
import sys
import tempfile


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


def main():
    player, seed_prefs, folder, name = sys.argv[1:5]
    base = os.path.join(folder, name)
    arguments, prefs = player_arguments(base + ".args")
    with tempfile.TemporaryDirectory(prefix="quorl-session-") as home:
        if prefs:
            subprocess.run([seed_prefs, home] + prefs, check=True)
        command = [player, "--headless", "--frame-time", "0.016666667", "-game-trace",
                   "--input", base + ".json"] + arguments
        # Sessions run side by side and check the log, not pixels: Mesa's software rasteriser
        # draws on the player's own thread instead of a thread per core, which would
        # oversubscribe the cores several times over. And Mesa's no-op driver takes the frames'
        # draws: every GL call still goes through Mesa's checks (a call it refuses still shows in
        # the log), the driver's capabilities are the rasteriser's, but no pixel is drawn, which
        # was nine tenths of a session's time (menu-mode12: 79 s of CPU time, 2.7 s without
        # drawing). The pictures are the business of the tests that compare them; GALLIUM_NOOP=0
        # draws them here too.
        environment = dict(os.environ, QUORL_HOME=home)
        environment.setdefault("LP_NUM_THREADS", "0")
        environment.setdefault("GALLIUM_NOOP", "1")
        run = subprocess.run(command, env=environment,
                             capture_output=True, text=True, errors="replace")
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
    if failures:
        sys.stdout.write(run.stdout[-20000:])
        sys.stderr.write("\n\n".join(["session %s failed:" % name] + failures) + "\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
