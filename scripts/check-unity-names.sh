#!/usr/bin/env bash
# Finds every clash of file-local names inside an area library, a test program or the shared
# benchmark program at once: they are unity builds whose batches shift when a file is added, so a
# name only unique among today's neighbours breaks a later build. Configures build-unity-check/ (or
# $QUORL_UNITY_CHECK_DIR) with each area, each test program and quorl-benchmarks as one
# translation unit, then only parses each (no code, no linking). A benchmark's function is
# file-local too: two of one name would be two benchmarks that a filter cannot tell apart.
#   scripts/check-unity-names.sh                                    every area, test program and quorl-benchmarks
#   scripts/check-unity-names.sh QuorlGraphics Runtime_Core_tests …  the named ones
# Jobs: $QUORL_JOBS (default: 2).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_UNITY_CHECK_DIR:-$root/build-unity-check}"
# Configured on every run, so that files added since and a check build made before the test
# programs were parsed are both picked up.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORL_UNITY_BATCH_SIZE=0 \
      -DQUORL_UNITY_TEST_BATCH_SIZE=0 -DQUORL_BENCHMARK_UNITY_BATCH_SIZE=0 -DQUORL_BUILD_TESTS=ON \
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
