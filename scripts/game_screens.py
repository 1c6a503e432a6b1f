#!/usr/bin/env python3
"""Renders every screen of the game the menu reaches at one or more screen sizes into one captioned contact sheet
per size, so a reviewer sees the whole game at a glance (scripts/game-screens.sh runs it).

game_screens.py [--player P] [--seed-prefs S] [--out DIR] [-j JOBS] [--sizes 480x320,960x640,1024x768]

Each run replays a recorded session of tests/Game/Sessions (or a few generated taps and swipes)
headless under a fixed frame time and takes screenshots at the frames the table names. Sessions
are recorded at 960x640 points; on other sizes their touches are scaled to the screen, so the
same buttons are hit. The sheets are DIR/game-screens-WxH.png.
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SESSIONS = os.path.join(ROOT, "tests", "Game", "Sessions")
sys.path.insert(0, SESSIONS)
import run_session  # noqa: E402  (the sessions' own reading of their .args files)
RECORDED_SIZE = (960, 640)
# The captions' face: ImageMagick's default font is not installed with it.
CAPTION_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SEEN_MENU = ["MenuSeen=1", "FirstGamePlayed=1"]


def swipe(frame):
    """A steady drag from right to left across the pager, slow enough to turn one page only."""
    xs = [800, 740, 680, 620, 560, 500]
    events = [{"frame": frame, "event": "down", "x": xs[0], "y": 400}]
    events += [{"frame": frame + i, "event": "move", "x": x, "y": 400} for i, x in enumerate(xs[1:], 1)]
    return events + [{"frame": frame + len(xs), "event": "up", "x": xs[-1], "y": 400}]


def tap(frame, x, y):
    return [{"frame": frame, "event": "down", "x": x, "y": y}, {"frame": frame + 4, "event": "up", "x": x, "y": y}]


def menu_pages():
    """Swipes through the pager's eight pages: the head page, six modes and the random tile."""
    events = []
    for page in range(7):
        events += swipe(100 + 60 * page)
    return events


def random_tile():
    """Swipes to the random tile and taps it: the theme's screen, then entry 16."""
    events = []
    for page in range(7):
        events += swipe(100 + 60 * page)
    return events + tap(580, 480, 420)


def session(name, frames, shots):
    """A recorded session: its input, its seeded preferences and its own switches."""
    with open(os.path.join(SESSIONS, name + ".json"), encoding="utf-8") as f:
        events = json.load(f)
    arguments, prefs = run_session.player_arguments(os.path.join(SESSIONS, name + ".args"))
    switches, at = [], 0
    while at < len(arguments):
        if arguments[at] in ("--frames", "--screenshot", "--screen"):
            at += 2
            continue
        switches.append(arguments[at])
        at += 1
    return {"input": events, "prefs": prefs, "args": switches, "frames": frames, "shots": shots}


def mode_run(mode, frames, shots):
    return {"input": [], "prefs": [], "args": ["-game-computer-players", "-game-mode", str(mode)],
            "frames": frames, "shots": shots}


# Every run: its input, seeded preferences, extra arguments, length and (frame, caption) shots.
RUNS = [
    session("first-launch-lobby", 510, [(300, "first launch: lobby card"), (500, "lobby: four players")]),
    session("lobby-info-card-reopened", 800, [(400, "lobby: info card again")]),
    session("menu-notice-pages", 420, [(140, "notice, page 1"), (240, "notice, page 2")]),
    {"input": menu_pages(), "prefs": SEEN_MENU, "args": [], "frames": 560,
     "shots": [(90, "menu page 0: head")] + [(155 + 60 * page, "menu page %d" % (page + 1)) for page in range(7)]},
    session("menu-theme-list-picks-theme", 500, [(400, "theme list (screen six)"), (490, "theme picked")]),
    session("menu-info-page", 420, [(180, "info (screen four)")]),
    {"input": random_tile(), "prefs": SEEN_MENU, "args": [], "frames": 900,
     "shots": [(600, "random: theme (screen five)"), (880, "entry 16 lead-in")]},
    session("menu-mode1-pause", 1860, [(1850, "mode 1: pause")]),
    session("menu-mode12", 5400, [(5300, "mode 12: standings")]),
    session("menu-mode13", 7710, [(7700, "mode 13: ranking")]),
    session("first-launch-mode15-full", 9000, [(400, "mode 15: lead-in"), (3000, "mode 15: play"), (8990, "first-run screen")]),
] + [mode_run(mode, 1510, [(240, "mode %d: lead-in" % mode), (1500, "mode %d: play" % mode)])
     for mode in (1, 5, 11, 12, 13, 14)]


def scaled(events, size):
    sx, sy = size[0] / RECORDED_SIZE[0], size[1] / RECORDED_SIZE[1]
    out = []
    for event in events:
        event = dict(event)
        if "x" in event:
            event["x"], event["y"] = round(event["x"] * sx), round(event["y"] * sy)
        out.append(event)
    return out


def render(options, run, size, folder, index):
    """Plays one run at one size; returns the (picture, caption) pairs it wrote."""
    with tempfile.TemporaryDirectory(prefix="quorl-screens-") as home:
        if run["prefs"]:
            subprocess.run([options.seed_prefs, home] + run["prefs"], check=True)
        input_path = os.path.join(home, "input.json")
        with open(input_path, "w", encoding="utf-8") as f:
            json.dump(scaled(run["input"], size), f)
        command = [options.player, "--headless", "--frame-time", "0.016666667", "--screen", "%dx%d" % size,
                   "--input", input_path, "--frames", str(run["frames"])] + run["args"]
        for frame, _ in run["shots"]:
            command += ["--screenshot", "%d:shot-%d.png" % (frame, frame)]
        environment = dict(os.environ, QUORL_HOME=home, LP_NUM_THREADS="0")
        result = subprocess.run(command, env=environment, capture_output=True, text=True, errors="replace")
        if result.returncode != 0:
            sys.stderr.write("run %d at %dx%d exited %d:\n%s\n" % (index, size[0], size[1], result.returncode, result.stderr[-2000:]))
        pictures = []
        for frame, caption in run["shots"]:
            taken = os.path.join(home, "Documents", "shot-%d.png" % frame)
            if os.path.exists(taken):
                target = os.path.join(folder, "%02d-%05d.png" % (index, frame))
                shutil.copy(taken, target)
                pictures.append((target, caption))
            else:
                sys.stderr.write("run %d at %dx%d: no screenshot of frame %d\n" % (index, size[0], size[1], frame))
        return pictures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "Tools", "quorl-player"))
    parser.add_argument("--seed-prefs", default=os.path.join(ROOT, "build", "tests", "game-seed-prefs"))
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "game-screens"))
    parser.add_argument("-j", "--jobs", type=int, default=6)
    parser.add_argument("--sizes", default="480x320,960x640,1024x768")
    options = parser.parse_args()
    sizes = [tuple(int(v) for v in text.split("x")) for text in options.sizes.split(",")]
    os.makedirs(options.out, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        jobs = {}
        for size in sizes:
            folder = os.path.join(options.out, "%dx%d" % size)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            jobs[size] = [pool.submit(render, options, run, size, folder, index) for index, run in enumerate(RUNS)]
        for size in sizes:
            cells = []
            for job in jobs[size]:
                for picture, caption in job.result():
                    cells += ["-label", caption, picture]
            sheet = os.path.join(options.out, "game-screens-%dx%d.png" % size)
            # Cells at most 480 points wide, so each sheet stays a picture a screen can show.
            subprocess.run(["montage"] + cells + ["-tile", "6x", "-geometry", "480x360>+6+6", "-font", CAPTION_FONT, "-pointsize", "16",
                                                   "-background", "#202028", "-fill", "white",
                                                   "-title", "Quorl at %dx%d" % size, sheet], check=True)
            print(sheet)
    return 0


if __name__ == "__main__":
    sys.exit(main())
