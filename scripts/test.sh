#!/usr/bin/env bash
# Installs what is missing, builds a preset (default debug) and runs every test. Without a display the
# tests run inside a virtual one, so the windowed front end is tested too. Usage: scripts/test.sh [preset]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-debug}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$preset"
cd "$root"
jobs=$(nproc)
if [[ -z ${DISPLAY:-} ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$preset" -j "$jobs"
fi
exec ctest --preset "$preset" -j "$jobs"
