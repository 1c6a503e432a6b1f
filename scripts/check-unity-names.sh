#!/usr/bin/env bash
# Finds the clashes of file-local names inside the unity batches of an area library, a test program
# or the shared benchmark program: all anonymous namespaces of a batch are one namespace. Configures
# build-unity-check/ (or $QUORL_UNITY_CHECK_DIR) with the build's own batch sizes, so its batches
# hold the same files as the build's, then only parses each batch (no code, no linking). A
# benchmark's function is file-local too: two of one name would be two benchmarks that a filter
# cannot tell apart.
#   scripts/check-unity-names.sh                                    every area, test program and quorl-benchmarks
#   scripts/check-unity-names.sh QuorlGraphics Runtime_Core_tests …  the named ones
#   scripts/check-unity-names.sh --whole [names…]                    each as one translation unit
# --whole lists every pair of equal file-local names, also of files that no batch puts together
# today (a file added before them would); a whole area in one unit also reports what is not a
# clash in any batch (a using-declaration or a macro of one file reaching files it never meets),
# so it is a list to read, not a verdict.
# Jobs: $QUORL_JOBS (default: 2).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_UNITY_CHECK_DIR:-$root/build-unity-check}"
# Configured on every run, so that files added since and a check build made before the test
# programs were parsed are both picked up.
# The batch sizes are the build's defaults unless --whole asks for one unit each (0); -U drops what a
# run of the other kind left in the cache.
batch_sizes=(-UQUORL_UNITY_BATCH_SIZE -UQUORL_UNITY_TEST_BATCH_SIZE -UQUORL_BENCHMARK_UNITY_BATCH_SIZE)
if [ "${1:-}" = "--whole" ]; then
  shift
  batch_sizes=(-DQUORL_UNITY_BATCH_SIZE=0 -DQUORL_UNITY_TEST_BATCH_SIZE=0 -DQUORL_BENCHMARK_UNITY_BATCH_SIZE=0)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${batch_sizes[@]}" -DQUORL_BUILD_TESTS=ON \
      -DQUORL_BUILD_BENCHMARKS=ON >/dev/null
cd "$build"
# The shader grammar's generated header is included by the shader area.
for generated in generated/Glazework/GlazeworkGrammar.cpp generated/Glazework/GlazeworkScanner.cpp; do
  ninja -t commands -s "$generated" | bash
done
pattern="Quorl[A-Za-z]*|[A-Za-z_]*_tests|quorl-benchmarks"
if [ $# -gt 0 ]; then
  pattern="($(IFS='|'; echo "$*"))"
fi
# Each object's own compile command, parsing only: building the targets would first build every
# library the area or program links.
objects=$(ninja -t targets all | grep -oE "^((tests|bench)/)?CMakeFiles/($pattern)\.dir/Unity/[^:]*\.o" || true)
report=$(for object in $objects; do
  mkdir -p "$(dirname "$object")"
  echo "$(ninja -t commands -s "$object") -fsyntax-only"
done | tr '\n' '\0' | xargs -0 -P"${QUORL_JOBS:-2}" -I{} bash -c '{}' 2>&1 || true)
if grep -q " error: " <<<"$report"; then
  grep -E " error: |note: .*previous" <<<"$report"
  exit 1
fi
echo "No clashes in $(wc -w <<<"$objects") targets."
