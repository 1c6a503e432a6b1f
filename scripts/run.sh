#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the player (on the game's bundle unless
# --bundle names another, such as build/Tools/DemoBundle).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${QUORL_BUILD_DIR:-$root/build}/Tools/quorl-player" "$@"
