# Sourced by scripts/test-sanitizers.sh and scripts/test-tsan.sh for their --player mode.
# run_demo_player BUILD LABEL: runs the demo bundle (BUILD's quorl-demo-bundle) in BUILD's player,
# headless, for 600 frames and fails on a sanitizer report, on a non-zero exit or when the run never reached the demo's download
# (a web request's worker decodes the image into a texture that the main thread then uses: the
# threads the sanitizers have to see). The output is kept in BUILD/demo-player.log.
# The screen is small: drawing is most of a frame's time (in the uninstrumented driver), and what
# the sanitizers watch does not depend on its size.
run_demo_player() {
  local build="$1" label="$2"
  local log="$build/demo-player.log" home status=0
  home="$(mktemp -d)"
  echo "== quorl-player, the demo for 600 frames ($label)"
  # The player's own default is the game's bundle: the demo is named.
  QUORL_HOME="$home" "$build/Tools/quorl-player" --headless --frames 600 --screen 240x160 --bundle "$build/Tools/DemoBundle" \
    >"$log" 2>&1 || status=$?
  rm -rf "$home"
  local failed=0
  if grep -En "(ERROR|WARNING): [A-Za-z]*Sanitizer|runtime error:" "$log" >&2; then
    echo "FAILED: the player under $label reported the above (the whole output is $log)" >&2
    failed=1
  fi
  if [ "$status" -ne 0 ]; then
    echo "FAILED: the player under $label exited with $status (its output is $log)" >&2
    failed=1
  fi
  if ! grep -q "DownloadDemo: .* became a .* texture" "$log"; then
    echo "FAILED: the run under $label did not reach the demo's download (its output is $log)" >&2
    failed=1
  fi
  if [ "$failed" -ne 0 ]; then
    tail -n 40 "$log" >&2
    return 1
  fi
  echo "The player ran the demo under $label without a finding ($(grep -c "" "$log") lines in $log)."
}
