#!/usr/bin/env bash
# Finds every clash of file-local names inside an area library or the shared benchmark program at
# once: they are unity builds whose batches shift when a file is added, so a name only unique among
# today's neighbours breaks a later build. Configures build-unity-check/ (or $QUORL_UNITY_CHECK_DIR)
# with each area and quorl-benchmarks as one translation unit, then only parses each (no code, no
# linking). A benchmark's function is file-local too: two of one name would be two benchmarks that
# a filter cannot tell apart.
#   scripts/check-unity-names.sh                  every area and quorl-benchmarks
#   scripts/check-unity-names.sh QuorlGraphics …  the named area libraries (or quorl-benchmarks)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_UNITY_CHECK_DIR:-$root/build-unity-check}"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORL_UNITY_BATCH_SIZE=0 \
        -DQUORL_BENCHMARK_UNITY_BATCH_SIZE=0 -DQUORL_BUILD_TESTS=OFF >/dev/null
fi
cd "$build"
# The shader grammar's generated header is included by the shader area.
for generated in generated/Glazework/GlazeworkGrammar.cpp generated/Glazework/GlazeworkScanner.cpp; do
  ninja -t commands -s "$generated" | bash
done
pattern="(Quorl[A-Za-z]*|quorl-benchmarks)"
if [ $# -gt 0 ]; then
  pattern="($(IFS='|'; echo "$*"))"
fi
# Each object's own compile command, parsing only: building the targets would first build every
# library the area links.
objects=$(ninja -t targets all | grep -oE "^(bench/)?CMakeFiles/$pattern\.dir/Unity/[^:]*\.o" || true)
report=$(for object in $objects; do
  mkdir -p "$(dirname "$object")"
  echo "$(ninja -t commands -s "$object") -fsyntax-only"
done | tr '\n' '\0' | xargs -0 -P2 -I{} bash -c '{}' 2>&1 || true)
if grep -q " error: " <<<"$report"; then
  grep -E " error: |note: .*previous" <<<"$report"
  exit 1
fi
echo "No clashes in $(wc -w <<<"$objects") targets."
