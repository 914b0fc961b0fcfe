#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windowless=0
for arg in "$@"; do
  case "$arg" in
    --headless | --help | -h | --check-content | --dump-prefs) windowless=1 ;;
  esac
done
# Without a display SDL would fall back to an invisible off-screen window and look like a hang.
if ((!windowless)) && [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play.sh: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "  Run it under a virtual display:  xvfb-run -a -s \"-screen 0 1280x1024x24\" $0 $*" >&2
  echo "  or without a window:             $0 --headless $*" >&2
  exit 1
fi
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release orb
exec "$root/build/release/app/orb" "$@"
