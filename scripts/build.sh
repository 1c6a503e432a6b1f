#!/usr/bin/env bash
# Configures (once) and builds the whole tree into build/ (or $QUORL_BUILD_DIR). Optimised, without
# debug information, to keep a cold build (CI) short; configure by hand for a debugger build.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_BUILD_DIR:-$root/build}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
cmake --build "$build" --parallel "$(nproc)"
