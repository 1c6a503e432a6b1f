#!/bin/bash
# Renders every screen of the game (first-launch card, lobby, notice pages, each menu page, theme
# list, screens four to six, each mode's lead-in and play, pause, standings, ranking, first-run
# screen) at 480x320, 960x640 and 1024x768 into one captioned contact sheet per size. Screen three
# is left out: the game never creates the tile that opens it (the menu's pages are the head page,
# the mode tiles and the random tile), so no player can reach it. The sheets are
# build/game-screens/game-screens-WxH.png. Options go to scripts/game_screens.py (--sizes,
# -j JOBS, --out DIR, --player, --seed-prefs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
command -v montage >/dev/null || { echo "game-screens: ImageMagick's montage is missing: run scripts/install-deps.sh" >&2; exit 1; }
if [ ! -x "$root/build/Tools/quorl-player" ] || [ ! -x "$root/build/tests/game-seed-prefs" ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$root/build" --target quorl-player game-seed-prefs
fi
exec python3 "$root/scripts/game_screens.py" "$@"
