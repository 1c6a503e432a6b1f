#!/usr/bin/env bash
# Finds classes of one name with different layouts, or defined in two files, in one program (a
# one-definition-rule clash): two headers each defining a namespace-scope `StoredColor` compile
# cleanly, but the linker keeps one copy of every inline and template function of that name and
# runs it on both layouts. Reads the debug information of the objects and libraries each program
# links (no rebuild, no relink), so it needs a build with debug information (the default
# RelWithDebInfo one).
#   scripts/check-odr.sh                      the player and the data builder, in build/
#   scripts/check-odr.sh [-B dir] target …    the named programs (ninja target names)
# Builds the programs first (a no-op when they are current), QUORL_JOBS (default 2) at a time.
# Exit 1 and one entry per clashing name, with each layout's size, fields and the places defining it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
if [ "${1:-}" = "-B" ]; then
  build="$(cd "$2" && pwd)"
  shift 2
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(quorl-player quorl-databuilder)
fi
jobs="${QUORL_JOBS:-2}"
cmake --build "$build" --parallel "$jobs" --target "${targets[@]}" >/dev/null
QUORL_JOBS="$jobs" python3 "$root/scripts/check_odr_types.py" "$build" "${targets[@]}"
