#!/bin/bash
# Plays the game in a window as a new player would, with the mouse as the finger: the first launch
# (the lobby's info card, four players joining by tapping their corners, the start button), the
# first game's three rounds with player 1 dashing, its standings and ranking, the notice's two
# pages, the main menu and its pager, and a mode's lobby from its tile and the theme screen. Every press and release is
# a real pointer event on the window (xdotool), aimed in the window's own points; every step waits
# for the game's log to show that the previous one happened, so a slow machine only takes longer.
#
#   scripts/play-in-window.sh [--sizes 480x320,960x640,1024x768] [--out DIR]
#
# Each size runs on its own virtual display (xvfb-run) with a fresh home, so it is a first launch.
# Screenshots of every step go to DIR/WxH/NN-step.png (default build/play-in-window) with one
# contact sheet per size, DIR/play-in-window-WxH.png; the player's log is DIR/WxH/player.log.
# The run fails when a step's log line does not come within its time, or the log shows an error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
player="$root/build/Tools/quorl-player"
sizes="480x320,960x640,1024x768"
out="$root/build/play-in-window"

if [ "${1:-}" = "--one-size" ]; then
    # Inside xvfb-run: one size's play-through.
    size=$2 folder=$3
    width=${size%x*} height=${size#*x}
    log="$folder/player.log"
    home=$(mktemp -d "${TMPDIR:-/tmp}/quorl-window-XXXXXX")
    pid=""
    trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
    QUORL_HOME="$home" "$player" --screen "$size" -game-trace >"$log" 2>&1 &
    pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$pid" | head -1)
    shot=0

    # Waits until the log shows TEXT at least COUNT times (default once).
    wait_for() {
        local text=$1 count=${2:-1} limit=${3:-90} waited=0
        until [ "$(grep -c -F -- "$text" "$log" || true)" -ge "$count" ]; do
            kill -0 "$pid" 2>/dev/null || { echo "play-in-window $size: the player quit before: $text" >&2; exit 1; }
            if [ "$waited" -ge $((limit * 10)) ]; then
                echo "play-in-window $size: no \"$text\" (x$count) within $limit s" >&2
                exit 1
            fi
            sleep 0.1
            waited=$((waited + 1))
        done
    }
    # Window points from a position on the 960x640 screen the game's sessions are recorded on.
    at_x() { echo $(($1 * width / 960)); }
    at_y() { echo $(($1 * height / 640)); }
    press() { xdotool mousemove --window "$window" "$(at_x "$1")" "$(at_y "$2")" mousedown 1; }
    release() { xdotool mouseup 1; }
    tap() { press "$1" "$2"; sleep 0.1; release; }
    # A flick as a finger makes it: a move every frame (one xdotool run, so no start-up between
    # moves), since the pager turns on the release's speed.
    drag() {
        local moves=() step
        for step in 1 2 3 4 5 6 7 8; do
            moves+=(sleep 0.016 mousemove --window "$window" "$(at_x $(($1 + ($3 - $1) * step / 8)))" "$(at_y "$2")")
        done
        press "$1" "$2"
        xdotool "${moves[@]}" mouseup 1
    }
    picture() {
        shot=$((shot + 1))
        import -window "$window" "$folder/$(printf %02d "$shot")-$1.png"
    }
    # Player 1 presses and lets go a few times: dashes while held, turns while up.
    dash_a_little() {
        for _ in 1 2 3; do
            press 60 60; sleep 0.6; release; sleep 0.8
        done
    }

    wait_for "text=LobbyInfoText"
    wait_for "text=PopupDoneText"
    picture "first-launch-card"
    tap 480 150
    wait_for "text=PopupCloseText"
    wait_for "text=PopFinishedText"
    picture "lobby"
    corner=0
    for spot in "60 60" "900 60" "60 580" "900 580"; do
        tap $spot
        wait_for "player $corner joined the lobby"
        corner=$((corner + 1))
    done
    sleep 0.5
    picture "lobby-four-players"
    tap 480 320
    wait_for "Game: flow state the mode's scene"
    sleep 1
    picture "lead-in"
    for round in 1 2 3; do
        wait_for "text=PlayText" "$round" 60
        sleep 2
        picture "round-$round-play"
        dash_a_little
        if [ "$round" -lt 3 ]; then
            wait_for "StandingsState: the standings are shown" "$round" 120
            wait_for "text=RevealDoneText" "$round" 30
            sleep 1
            picture "round-$round-standings"
            tap 480 320
            wait_for "text=RestartText" "$round"
        fi
    done
    wait_for "RankingState: the final ranking is shown" 1 120
    wait_for "text=RevealDoneText" 3 30
    picture "ranking"
    tap 480 320
    wait_for "NoticePanel: page 1 of 2" 1 30
    sleep 1
    picture "notice-page-1"
    tap 480 580
    wait_for "NoticePanel: page 2 of 2"
    sleep 1
    picture "notice-page-2"
    tap 480 580
    wait_for "text=MenuShowText"
    wait_for "text=TitleDropText"
    sleep 1.5
    picture "main-menu"
    for page in 1 2; do
        drag 800 400 500
        wait_for "MenuPager: page $page"
        sleep 2
        picture "menu-page-$page"
    done
    tap 480 420
    wait_for "text=MainMenuExitText"
    # The theme screen logs nothing when it is up: give it its slide-in.
    sleep 3
    picture "theme-screen"
    tap 318 350
    wait_for "text=ThemeButtonText"
    wait_for "Game: flow state LobbyState" 2 30
    sleep 5
    picture "mode-lobby"
    if grep -E -i "error|exception|failed" "$log" >"$folder/errors.txt"; then
        echo "play-in-window $size: the log shows errors (see $folder/errors.txt)" >&2
        exit 1
    fi
    rm -f "$folder/errors.txt"
    exit 0
fi

while [ $# -gt 0 ]; do
    case $1 in
        --sizes) sizes=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        *) echo "usage: $0 [--sizes WxH,...] [--out DIR]" >&2; exit 2 ;;
    esac
done
for tool in xvfb-run xdotool import montage; do
    command -v "$tool" >/dev/null || { echo "play-in-window: $tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done
[ -x "$player" ] || cmake --build "$root/build" --target quorl-player
status=0
for size in ${sizes//,/ }; do
    folder="$out/$size"
    rm -rf "$folder"
    mkdir -p "$folder"
    if xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --one-size "$size" "$folder"; then
        echo "play-in-window $size: played through"
    else
        status=1
    fi
    montage -label "%t" "$folder"/*.png -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -fill white -tile 4x -geometry "480x360>+6+6" -background "#202028" -title "Quorl in a window at $size" \
        "$out/play-in-window-$size.png" 2>/dev/null && echo "$out/play-in-window-$size.png"
done
exit $status
