#!/usr/bin/env bash
# Builds the tree in Debug with AddressSanitizer and UndefinedBehaviorSanitizer (every finding
# stops the program) into build-asan/ (or $QUORL_SANITIZE_BUILD_DIR) and runs test suites under them.
#   scripts/test-sanitizers.sh          the whole tree and every suite, through ctest
#   scripts/test-sanitizers.sh --ci     only the file-parser and threading suites (what CI runs)
#   scripts/test-sanitizers.sh SUITE... only the named suites, e.g. Runtime_Objects_tests
# Jobs: $QUORL_JOBS (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_SANITIZE_BUILD_DIR:-$root/build-asan}"
jobs="${QUORL_JOBS:-$(nproc)}"
ci_suites=(
  # parsers of outside input
  Runtime_Serialize_SerializedFile_tests Runtime_Serialize_Archive_tests Runtime_Serialize_TypeTree_tests
  Runtime_Serialize_Transfer_tests Tools_DataBuilder_tests Platform_Prefs_tests Platform_AudioKit_tests
  # threads, jobs and the loading and read threads
  Runtime_Core_Threads_tests Runtime_Core_Jobs_tests Runtime_Core_Pools_tests Runtime_Core_Files_tests
  Runtime_Serialize_Loading_tests
)
suites=()
if [ "${1:-}" = "--ci" ]; then
  suites=("${ci_suites[@]}")
elif [ $# -gt 0 ]; then
  suites=("$@")
fi

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORL_SANITIZE=ON -DQUORL_BUILD_BENCHMARKS=OFF
fi

sanitizers="$root/scripts/sanitizers"
# allocator_may_return_null: the allocator suites ask for sizes no heap can give (2^50 bytes) to
# test the engine's out-of-memory paths; AddressSanitizer would stop there instead of answering null.
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizers/ubsan.supp:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$sanitizers/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"

if [ ${#suites[@]} -eq 0 ]; then
  cmake --build "$build" --parallel "$jobs"
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 900
  exit 0
fi
cmake --build "$build" --parallel "$jobs" --target "${suites[@]}"
for suite in "${suites[@]}"; do
  echo "== $suite (AddressSanitizer, UndefinedBehaviorSanitizer)"
  (cd "$build/tests" && "./$suite" --gtest_brief=1)
done
