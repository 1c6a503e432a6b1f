#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test suite, then the threaded suites
# under ThreadSanitizer and the parser and threading suites under ASan+UBSan; the window tests run
# under Xvfb.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${QUORL_BUILD_DIR:-$root/build}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 300
# The tests that need a window skip themselves without a display; run them under a virtual one.
xvfb-run -a "$build/tests/Runtime_GfxDevice_opengles_tests" --gtest_filter='GfxDeviceGLESWindow*' --gtest_brief=1
"$root/scripts/test-tsan.sh"
"$root/scripts/test-sanitizers.sh" --ci
