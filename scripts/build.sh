#!/usr/bin/env bash
# Configures and builds one preset (default: release), all targets or the ones named.
# Usage: scripts/build.sh [debug|release|asan] [target...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
shift || true
cd "$root"
cmake --preset "$preset" >/dev/null
if (($# > 0)); then
  cmake --build --preset "$preset" -j "$(nproc)" --target "$@"
else
  cmake --build --preset "$preset" -j "$(nproc)"
fi
