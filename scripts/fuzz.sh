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
# Jobs: $QUORL_JOBS (default: every core).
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
# Every target runs even after one has a finding, so one run reports them all.
failed=()
targets=0
for fuzzer in "$build"/fuzz/*Fuzzer; do
  name="$(basename "$fuzzer")"
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  targets=$((targets + 1))
  mapfile -t regressions < <(find "$root/tests/data/fuzz/$name" -type f ! -name 'seed*' 2>/dev/null | LC_ALL=C sort)
  if [ ${#regressions[@]} -gt 0 ]; then
    echo "== $name: ${#regressions[@]} regression inputs"
    if ! "$fuzzer" -malloc_limit_mb=512 -rss_limit_mb=2048 "${regressions[@]}"; then
      failed+=("$name (a regression input, named above)")
      continue
    fi
  fi
  echo "== $name ($seconds s)"
  # No input of 8 KB has a use for half a gigabyte at once: a larger allocation is a size taken from
  # the input without checking it against the data, reported as a finding (libFuzzer's own limit is 2 GB).
  if ! "$fuzzer" -max_total_time="$seconds" -max_len=8192 -malloc_limit_mb=512 -rss_limit_mb=2048 -print_final_stats=1 \
                 -artifact_prefix="$build/fuzz/$name-" "$corpus" "$root/tests/data/fuzz/$name"; then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]} (the inputs are $build/fuzz/<target>-crash-*, -oom-*, -leak-* or -timeout-*;" \
       "once fixed, keep each in tests/data/fuzz/<target>/ under a name saying what it holds)" >&2
  exit 1
fi
echo "All $targets fuzz targets ran without a finding."
