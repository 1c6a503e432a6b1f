#!/usr/bin/env bash
# Configures (once) and builds into build/ (or $QUORL_BUILD_DIR): the named targets, or the whole
# tree (every test and benchmark program) without names. Optimised, without debug information, to
# keep a cold build (CI) short; configure by hand for a debugger build.
#   build.sh                  everything
#   build.sh quorl-player     the player and what it runs on (its bundles and their tools)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
