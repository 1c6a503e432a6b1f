# Sourced by scripts/test-sanitizers.sh and scripts/test-tsan.sh for their --player mode: the
# player of a sanitizer build on both bundles, each run failing on a sanitizer report, on a
# non-zero exit or on a run that never reached what it is there to check. Each run's output is kept
# in BUILD/<run>.log.
#   run_demo_player BUILD LABEL  the demo for 600 frames (a web request's worker decodes the image
#                                into a texture that the main thread then uses)
#   run_game_player BUILD LABEL  the game: 5000 frames of mode 12 with the computer playing every
#                                corner, the first launch's mode 15, and a replayed menu session
# The screens are small: drawing is most of a frame's time (in the uninstrumented driver), and
# what the sanitizers watch does not depend on its size.

# sanitizer_findings LOG LABEL: prints the reports the log holds; true when there are any.
sanitizer_findings() {
  grep -En "(ERROR|WARNING): [A-Za-z]*Sanitizer|runtime error:" "$1" >&2
}

# check_player_run LOG LABEL STATUS REACHED WHAT: fails (after the log's tail) on a report, a
# non-zero STATUS or a log in which the command REACHED (given the log) finds nothing.
check_player_run() {
  local log="$1" label="$2" status="$3" reached="$4" what="$5" failed=0
  if sanitizer_findings "$log"; then
    echo "FAILED: the player under $label reported the above (the whole output is $log)" >&2
    failed=1
  fi
  if [ "$status" -ne 0 ]; then
    echo "FAILED: the player under $label exited with $status (its output is $log)" >&2
    failed=1
  fi
  if ! $reached "$log"; then
    echo "FAILED: the run under $label did not reach $what (its output is $log)" >&2
    failed=1
  fi
  if [ "$failed" -ne 0 ]; then
    tail -n 40 "$log" >&2
    return 1
  fi
  echo "The player ran $what under $label without a finding ($(grep -c "" "$log") lines in $log)."
}

reached_demo_download() { grep -q "DownloadDemo: .* became a .* texture" "$1"; }

run_demo_player() {
  local build="$1" label="$2"
  local log="$build/demo-player.log" home status=0
  home="$(mktemp -d)"
  echo "== quorl-player, the demo for 600 frames ($label)"
  # The player's own default is the game's bundle: the demo is named.
  QUORL_HOME="$home" "$build/Tools/quorl-player" --headless --frames 600 --screen 240x160 --bundle "$build/Tools/DemoBundle" \
    >"$log" 2>&1 || status=$?
  rm -rf "$home"
  check_player_run "$log" "$label" "$status" reached_demo_download "the demo's download"
}

# The texts of a replayed session's .expect file, in their order.
sessions="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tests/Game/Sessions"
reached_session_expectations() {
  python3 - "$1" "$expected" <<'PYTHON'
import sys
log = open(sys.argv[1], errors="replace").read()
at = 0
for text in (line.strip() for line in open(sys.argv[2])):
    if text:
        at = log.find(text, at)
        if at < 0:
            sys.exit("never logged, in its order: " + text)
PYTHON
}

# run_game_run BUILD LABEL NAME SESSION ARGUMENTS...: the game's bundle in a fresh home, as the
# replayed sessions run it (game time in fixed steps, the game's trace), reaching each text of
# SESSION's .expect in order.
run_game_run() {
  local build="$1" label="$2" name="$3" session="$4"
  shift 4
  local log="$build/$name.log" home status=0
  home="$(mktemp -d)"
  echo "== quorl-player, the game: $name ($label)"
  # The rasteriser draws, on the player's own thread: Mesa's no-op driver, which would save the
  # drawing, does not free its own buffers at exit, which LeakSanitizer reports as leaks.
  QUORL_HOME="$home" LP_NUM_THREADS=0 "$build/Tools/quorl-player" --headless --frame-time 0.016666667 -game-trace \
    --screen 480x320 "$@" >"$log" 2>&1 || status=$?
  rm -rf "$home"
  expected="$sessions/$session.expect" check_player_run "$log" "$label" "$status" reached_session_expectations "$name"
}

run_game_player() {
  local build="$1" label="$2" failed=0
  run_game_run "$build" "$label" game-mode12 computer-players-mode12 --frames 5000 -game-computer-players -game-mode 12 || failed=1
  run_game_run "$build" "$label" game-first-launch-mode15 first-launch-mode15 --frames 3100 -game-computer-players || failed=1
  # A menu session through the session runner, which also fails on anything the player writes to
  # standard error (where the sanitizers report).
  echo "== quorl-player, the game: the replayed session menu-mode1-pause ($label)"
  if ! python3 "$sessions/run_session.py" -j 1 --output "$build/sessions" "$build/Tools/quorl-player" "$build/tests/game-seed-prefs" \
       "$sessions" menu-mode1-pause >"$build/game-menu-session.log" 2>&1; then
    sanitizer_findings "$build/sessions/menu-mode1-pause.log" || true
    tail -n 40 "$build/game-menu-session.log" >&2
    echo "FAILED: the replayed menu session under $label (its output is $build/sessions/menu-mode1-pause.log)" >&2
    failed=1
  else
    echo "The player replayed menu-mode1-pause under $label without a finding."
  fi
  return "$failed"
}
