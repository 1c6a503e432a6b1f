#!/usr/bin/env python3
"""Measures how much of the screen is near-white (all three channels above 225), the mark of a
theme whose effects white the arena out.

near_white.py [PNG...]                     the share of each picture
near_white.py --themes [--sizes 480x320,...] [--frame 1600]
                                           plays the mode-13 sessions of themes 1 and 2 at each size
                                           and measures the frame of their play (the sessions'
                                           recorded taps scaled to the size, as the contact sheets do)

The share counts every near-white pixel, the characters' and buttons' own white parts included, so
it is an upper bound of the white an effect adds. Prints one line per picture; exits 1 when one is
not below --limit percent (default 3).
"""
import argparse
import os
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import game_screens  # noqa: E402  (also puts the sessions' folder on the path)
import png_pixels  # noqa: E402

THEME_SESSIONS = {1: "menu-mode13-theme1-solo-win", 2: "menu-mode13-theme2-solo-win"}


def share_of(path):
    return 100.0 * png_pixels.near_white_share(png_pixels.read_png(path)[2])


def theme_pictures(options, folder):
    """Plays each theme's session to the frame at each size; yields (label, picture)."""
    for size_text in options.sizes.split(","):
        size = tuple(int(v) for v in size_text.split("x"))
        for theme, name in THEME_SESSIONS.items():
            run = game_screens.session(name, options.frame + 2, [(options.frame, "")])
            target = os.path.join(folder, "%s-%s" % (name, size_text))
            os.makedirs(target, exist_ok=True)
            for picture, _ in game_screens.render(options, run, size, target, theme):
                yield "theme %d at %s, frame %d" % (theme, size_text, options.frame), picture


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pictures", nargs="*")
    parser.add_argument("--themes", action="store_true")
    parser.add_argument("--sizes", default="480x320,960x640,1024x768")
    parser.add_argument("--frame", type=int, default=1600)
    parser.add_argument("--limit", type=float, default=3.0)
    parser.add_argument("--out", default=os.path.join(ROOT, "build", "near-white"))
    parser.add_argument("--player", default=os.path.join(ROOT, "build", "Tools", "quorl-player"))
    parser.add_argument("--seed-prefs", default=os.path.join(ROOT, "build", "tests", "game-seed-prefs"))
    options = parser.parse_args()
    measured = [(path, path) for path in options.pictures]
    if options.themes:
        measured += list(theme_pictures(options, options.out))
    if not measured:
        parser.error("name pictures or --themes")
    over = 0
    for label, path in measured:
        share = share_of(path)
        over += share >= options.limit
        print("%-36s %6.2f %% near-white  %s" % (label, share, path))
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
