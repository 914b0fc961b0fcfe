#!/usr/bin/env bash
# Renders every picture under content/art through SDL2_image onto one PNG, using the built art test.
# Usage: scripts/art/contact-sheet.sh [out.png] [only-paths-containing] [cell-size]
# Builds the debug test program first if it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/build/art-contact-sheet.png}
tests=$root/build/debug/tests/orb_app_tests
if [[ ! -x $tests ]]; then
  (cd "$root" && cmake --preset debug >/dev/null && cmake --build --preset debug -j 6 --target orb_app_tests)
fi
ORB_CONTENT_DIR="$root/content" ORB_ART_CONTACT_SHEET="$out" ORB_ART_CONTACT_ONLY="${2:-}" \
  ORB_ART_CONTACT_SIZE="${3:-128}" "$tests" --gtest_filter='Art.ContactSheetWhenAsked' | grep 'contact sheet'
