#!/usr/bin/env bash
# Installs what is missing, checks that nothing runs up the layers (scripts/check-layers.py),
# builds everything and runs every test suite, the window tests under Xvfb, then the threaded
# suites that do not link the whole engine under ThreadSanitizer. The sanitizer builds of the whole
# engine (scripts/test-tsan.sh without --ci, scripts/test-sanitizers.sh) are second and
# third full builds, which CI's 45 minutes on 2 cores do not hold: run them by hand.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" test
# Cheap and first: a new up-running include, method body or CMake link fails the run before the
# long build (its findings on stderr; the matrix is for a reader). The symbol scan needs this
# build's archives: ctest's CheckLayers runs it after the build.
"$root/scripts/check-layers.py" --sources-only >/dev/null
"$root/scripts/build.sh"
build="${QUORL_BUILD_DIR:-$root/build}"
# A failing run ends with the failed cases' assertions: a reader who sees only the log's last lines
# still learns which case failed and why, not only which program.
ctest_or_report() {
    local status=0
    "$@" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "The failed cases' assertions:"
        local log="$build/Testing/Temporary/LastTest.log"
        { grep -h -A6 ': Failure$' "$log" | cut -c1-300 | head -80; grep -h '^\[  FAILED  \] [A-Za-z]' "$log" | sort -u; } || true
        # A program stopped by its time limit (or a crash) leaves a case begun and never ended.
        awk '/^[0-9]+\/[0-9]+ Test: / { test = $3 }
             /^\[ RUN      \] / { running[test] = $4 }
             /^\[ +(OK|FAILED|SKIPPED) +\] / { if (running[test] == $4) delete running[test] }
             END { for (t in running) print t ": stopped while running " running[t] }' "$log" | sort
    fi
    return "$status"
}
# The player's suites spend part of their time waiting for its 60 Hz frames: one job more than there
# are cores keeps the cores busy.
ctest_or_report ctest --test-dir "$build" --output-on-failure --parallel "$(($(nproc) + 1))" --label-exclude '^(window|first-script)$'
# The cases that need a window skip themselves without a display; run them under a virtual one.
ctest_or_report xvfb-run -a ctest --test-dir "$build" --output-on-failure --label-regex '^window$'
"$root/scripts/test-tsan.sh" --ci
