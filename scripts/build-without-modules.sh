#!/bin/bash
# Builds the player with optional modules left out and runs each build headless on the demo
# bundle for 30 frames. By default one build leaves every optional module out; --each makes one
# build per module instead (audio, physics, animation, GUI, particles, GI, networking). The
# builds share the folder build-modules/player, configured again for each, so only what the
# modules change is rebuilt; they make only the player (the tests, benchmarks and tools need
# every module) and run it on the demo bundle of the full build in build/ (made when missing).
# The runs start on the gallery's "Scripting" scene (prefabs, preferences, messages and taps),
# which needs no optional module ($QUORL_SCENE names another): the demo's first scene holds the
# game's characters, arena and match, which the game builds on animation, audio and physics.
# Logs go to build-modules/player/logs/. Prints one line per build and fails when a build does
# not link, its run does not end well or its log names an error.
#
# Usage: scripts/build-without-modules.sh [--each]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QUORL_BUILD_JOBS:-6}
modules=(AUDIO PHYSICS ANIMATION GUI PARTICLES GI NETWORKING)
scene=${QUORL_SCENE:-Scripting}

configurations=()
if [[ "${1:-}" == "--each" ]]; then
  for module in "${modules[@]}"; do configurations+=("without-${module,,}:${module}"); done
else
  configurations+=("without-all:${modules[*]}")
fi

bundle=build/Tools/DemoBundle
if [[ ! -d "$bundle/Data" ]]; then
  cmake --build build --parallel "$jobs" --target quorl-demo-bundle
fi

folder=build-modules/player
mkdir -p "$folder/logs"
failed=0
for configuration in "${configurations[@]}"; do
  name=${configuration%%:*}
  options=(-DCMAKE_BUILD_TYPE=Release -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCHMARKS=OFF)
  for module in ${configuration#*:}; do options+=("-DQUORL_MODULE_${module}=OFF"); done
  for module in "${modules[@]}"; do
    [[ " ${configuration#*:} " == *" $module "* ]] || options+=("-DQUORL_MODULE_${module}=ON")
  done
  log=$folder/logs/$name.run.log
  if ! cmake -S . -B "$folder" -G Ninja "${options[@]}" > "$folder/logs/$name.configure.log" 2>&1 ||
     ! cmake --build "$folder" --parallel "$jobs" --target quorl-player > "$folder/logs/$name.build.log" 2>&1; then
    echo "$name: does not build (see $folder/logs/$name.configure.log and $name.build.log)"
    failed=1
    continue
  fi
  home=$(mktemp -d)
  if QUORL_HOME=$home "$folder/Tools/quorl-player" --headless --frame-time 0.016666667 --frames 30 \
       --bundle "$bundle" --scene "$scene" > "$log" 2>&1; then
    # The device's extension list names GL_KHR_no_error: not an error line.
    errors=$(grep -i 'error' "$log" | grep -vc 'GL_KHR_no_error' || true)
    echo "$name: ran 30 frames of $scene; $errors log lines name an error ($log)"
    [[ $errors == 0 ]] || failed=1
  else
    echo "$name: the run failed with status $? ($log)"
    failed=1
  fi
  rm -rf "$home"
done
exit $failed
