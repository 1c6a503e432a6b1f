#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and UndefinedBehaviorSanitizer into
# build-fuzz/ (or $QUORL_FUZZ_BUILD_DIR) and runs each for $QUORL_FUZZ_SECONDS (default 60)
# seconds, starting from its seed corpus tests/data/fuzz/<target>/; what a run finds is kept in
# build-fuzz/fuzz/corpus/<target>/, a crashing input in build-fuzz/fuzz/<target>-crash-*.
# The seeds are written by the project's own writers: a target run with -runs=0 on a folder
# without seed* files writes them (rm tests/data/fuzz/<target>/seed*; build-fuzz/fuzz/<target>
# -runs=0 tests/data/fuzz/<target>). Every other file there is a regression input, an input that
# once failed, named after what it holds; it stays in the corpus for good (a finding is added the
# same way) and each runs on its own before the target fuzzes, whatever its length.
# Targets run side by side, $QUORL_FUZZ_JOBS at once (default: half the cores), each for its full
# time; each target's output is kept in build-fuzz/fuzz/<target>.log and the targets that found
# something are named at the end. Build jobs: $QUORL_JOBS (default: every core).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${QUORL_FUZZ_SECONDS:-60}"
QUORL_FUZZ=1 "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DQUORL_FUZZ=ON -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --parallel "${QUORL_JOBS:-$(nproc)}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:${LSAN_OPTIONS:-}"
# A target that fails on its own seeds has a harness that no longer sets up what it reads (every
# input it is given fails the same way): the run stops at once, before any fuzzing time is spent.
for fuzzer in "$build"/fuzz/*Fuzzer; do
  name="$(basename "$fuzzer")"
  mapfile -t seeds < <(find "$root/tests/data/fuzz/$name" -type f -name 'seed*' 2>/dev/null | LC_ALL=C sort)
  if [ ${#seeds[@]} -gt 0 ] && ! "$fuzzer" -malloc_limit_mb=512 -rss_limit_mb=2048 "${seeds[@]}" >"$build/fuzz/$name-seeds.log" 2>&1; then
    tail -n 40 "$build/fuzz/$name-seeds.log" >&2
    echo "FAILED: $name fails on its own seeds (tests/data/fuzz/$name/seed*; the whole output is $build/fuzz/$name-seeds.log)" >&2
    exit 1
  fi
done
echo "Every fuzz target reads its own seeds."
# fuzz_target NAME: the regression inputs of NAME, each on its own, then NAME fuzzing for its time.
fuzz_target() {
  local name="$1" fuzzer="$build/fuzz/$1" corpus="$build/fuzz/corpus/$1" regressions
  mkdir -p "$corpus"
  mapfile -t regressions < <(find "$root/tests/data/fuzz/$name" -type f ! -name 'seed*' 2>/dev/null | LC_ALL=C sort)
  if [ ${#regressions[@]} -gt 0 ]; then
    echo "== $name: ${#regressions[@]} regression inputs"
    if ! "$fuzzer" -malloc_limit_mb=512 -rss_limit_mb=2048 "${regressions[@]}"; then
      echo "FAILED: $name on a regression input, named above"
      return 1
    fi
  fi
  echo "== $name ($seconds s)"
  # No input of 8 KB has a use for half a gigabyte at once: a larger allocation is a size taken from
  # the input without checking it against the data, reported as a finding (libFuzzer's own limit is 2 GB).
  "$fuzzer" -max_total_time="$seconds" -max_len=8192 -malloc_limit_mb=512 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$build/fuzz/$name-" "$corpus" "$root/tests/data/fuzz/$name"
}

# Every target runs even after one has a finding, so one run reports them all.
jobs="${QUORL_FUZZ_JOBS:-$(( $(nproc) > 1 ? $(nproc) / 2 : 1 ))}"
declare -A running=()
failed=()
targets=0
# finish_one: waits for the next target to end and notes whether it found something.
finish_one() {
  local pid status=0
  wait -n -p pid "${!running[@]}" || status=$?
  if [ "$status" -ne 0 ]; then
    failed+=("${running[$pid]}")
    echo "${running[$pid]}: a finding (exit $status; its output is $build/fuzz/${running[$pid]}.log)"
  else
    echo "${running[$pid]}: nothing found ($(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz/${running[$pid]}.log" | grep -o '[0-9]*$' || echo 0) runs)"
  fi
  unset "running[$pid]"
}
echo "Fuzzing every target for $seconds s, $jobs at once."
for fuzzer in "$build"/fuzz/*Fuzzer; do
  name="$(basename "$fuzzer")"
  targets=$((targets + 1))
  [ ${#running[@]} -lt "$jobs" ] || finish_one
  fuzz_target "$name" >"$build/fuzz/$name.log" 2>&1 &
  running[$!]="$name"
done
while [ ${#running[@]} -gt 0 ]; do
  finish_one
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]} (each target's output is $build/fuzz/<target>.log; the inputs are" \
       "$build/fuzz/<target>-crash-*, -oom-*, -leak-* or -timeout-*; once fixed, keep each in" \
       "tests/data/fuzz/<target>/ under a name saying what it holds)" >&2
  exit 1
fi
echo "All $targets fuzz targets ran without a finding."
