#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the player on the demo bundle.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
exec "${QUORL_BUILD_DIR:-$root/build}/Tools/quorl-player" "$@"
