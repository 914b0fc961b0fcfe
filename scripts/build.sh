#!/usr/bin/env bash
# Configures and builds one preset (default: release). Usage: scripts/build.sh [debug|release|asan]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-release}
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
