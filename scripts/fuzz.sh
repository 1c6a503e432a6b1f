#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and sanitizers into build-fuzz/ (or $QUORL_FUZZ_BUILD_DIR)
# and runs each briefly. Longer runs: build-fuzz/fuzz/<Name>Fuzzer -max_total_time=600 <corpus dir>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QUORL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
QUORL_FUZZ=1 "$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
        -DCMAKE_CXX_COMPILER=clang++ -DQUORL_FUZZ=ON -DQUORL_BUILD_TESTS=OFF -DQUORL_BUILD_BENCHMARKS=OFF
fi
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure
