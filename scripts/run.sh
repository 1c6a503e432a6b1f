#!/usr/bin/env bash
# Installs what running needs, builds the player with its bundles (not the tests and benchmarks)
# and runs it, on the game's bundle unless --bundle names another, such as build/Tools/DemoBundle.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" run
"$root/scripts/build.sh" quorl-player quorl-databuilder
exec "${QUORL_BUILD_DIR:-$root/build}/Tools/quorl-player" "$@"
