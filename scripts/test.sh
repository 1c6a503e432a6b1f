#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite, then the threaded suites
# under ThreadSanitizer and the parser and threading suites under ASan+UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
ctest --test-dir "${QUORL_BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)" --timeout 300
"$root/scripts/test-tsan.sh"
"$root/scripts/test-sanitizers.sh" --ci
