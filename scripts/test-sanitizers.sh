#!/usr/bin/env bash
# Builds the tree in Debug with AddressSanitizer and UndefinedBehaviorSanitizer (every finding
# stops the program) into build-asan/ (or $QUORL_SANITIZE_BUILD_DIR) and runs test suites under them.
#   scripts/test-sanitizers.sh          every suite, one at a time (see below)
#   scripts/test-sanitizers.sh --ci     only the file-parser and threading suites (what CI runs)
#   scripts/test-sanitizers.sh SUITE... only the named suites, e.g. Runtime_Objects_tests
#   scripts/test-sanitizers.sh --player the player under both, headless on both bundles (the demo for
#                                       600 frames, the game's mode 12, its first launch's mode 15 and a
#                                       replayed menu session: scripts/sanitizers/player-runs.sh)
# Jobs: $QUORL_JOBS (default: every core).
# An instrumented test program is some hundreds of megabytes, so every program of the tree at once
# does not fit a usual disk: the whole-tree mode builds, runs and deletes one suite's program at a
# time (the libraries stay built), in name order, and stops at the first failing suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_SANITIZE_BUILD_DIR:-$root/build-asan}"
jobs="${QUORL_JOBS:-$(nproc)}"
ci_suites=(
  # parsers of outside input (the type-tree and transfer suites are one program, the preference
  # and audio-kit suites are in the platform's)
  Runtime_Serialize_SerializedFile_tests Runtime_Serialize_Archive_tests Runtime_Serialize_tests
  Tools_DataBuilder_tests Platform_tests
  # threads, jobs and the loading and read threads (the core's program)
  Runtime_Core_tests Runtime_Serialize_Loading_tests
)
suites=()
if [ "${1:-}" = "--ci" ]; then
  suites=("${ci_suites[@]}")
elif [ $# -gt 0 ] && [ "$1" != "--player" ]; then
  suites=("$@")
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORL_SANITIZE=ON -DQUORL_BUILD_BENCHMARKS=OFF
fi

sanitizers="$root/scripts/sanitizers"
# allocator_may_return_null: the allocator suites ask for sizes no heap can give (2^50 bytes) to
# test the engine's out-of-memory paths; AddressSanitizer would stop there instead of answering null.
# intercept_tls_get_addr=0: with the interception on, LeakSanitizer's tracer walks the dynamic
# thread-local blocks that __tls_get_addr handed out; at the exit of a player that a suite starts
# as a child process it reaches blocks that are being released with their threads and crashes (a
# failing case without a finding). Off, the leak check still runs over the heap, the stacks and
# the static thread-local storage: only pointers held in dynamically allocated thread-local
# blocks are no longer roots, which could only add a report, never hide a leak.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:allocator_may_return_null=1:intercept_tls_get_addr=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizers/ubsan.supp:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$sanitizers/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"

run_suite() {
  echo "== $1 (AddressSanitizer, UndefinedBehaviorSanitizer)"
  (cd "$build/tests" && "./$1" --gtest_brief=1)
}

if [ "${1:-}" = "--player" ]; then
  cmake --build "$build" --parallel "$jobs" --target quorl-player quorl-demo-bundle quorl-game-bundle game-seed-prefs
  # shellcheck source=sanitizers/player-runs.sh
  source "$sanitizers/player-runs.sh"
  status=0
  run_demo_player "$build" "AddressSanitizer and UndefinedBehaviorSanitizer" || status=1
  run_game_player "$build" "AddressSanitizer and UndefinedBehaviorSanitizer" || status=1
  exit "$status"
fi

if [ ${#suites[@]} -eq 0 ]; then
  mapfile -t suites < <(ninja -C "$build" -t targets all | sed -n 's|^tests/\([A-Za-z0-9_]*_tests\):.*|\1|p' | LC_ALL=C sort)
  for suite in "${suites[@]}"; do
    if ! cmake --build "$build" --parallel "$jobs" --target "$suite"; then
      echo "FAILED to build: $suite" >&2
      exit 1
    fi
    if ! run_suite "$suite"; then
      echo "FAILED: $suite (its program stays in $build/tests)" >&2
      exit 1
    fi
    rm -f "$build/tests/$suite"
  done
  echo "All ${#suites[@]} suites passed."
  exit 0
fi
cmake --build "$build" --parallel "$jobs" --target "${suites[@]}"
for suite in "${suites[@]}"; do
  run_suite "$suite"
done
