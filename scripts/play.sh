#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release orb
exec "$root/build/release/app/orb" "$@"
