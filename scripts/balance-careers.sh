#!/usr/bin/env bash
# Plays CAREERS fresh careers of BATTLES quick matches each (one data folder per career, side by side)
# and writes each career's lines to OUT/career-<n>.jsonl. Career n plays the seeds n*100000+1, +2, ...
# so every career is a different player and the same command gives the same lines.
# Usage: scripts/balance-careers.sh CAREERS BATTLES OUT [PARALLEL] [-- more orb options]
#   scripts/balance-careers.sh 30 10 runs/easy 6
#   scripts/balance-careers.sh 3 320 runs/hard 3 -- --gap 30
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if (($# < 3)); then
  sed -n '2,7p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
careers=$1 battles=$2 out=$3
parallel=${4:-4}
shift 3
(($# > 0)) && [[ $1 != -- ]] && shift
[[ ${1:-} == -- ]] && shift
orb=${ORB:-$root/build/release/app/orb}
if [[ ! -x $orb ]]; then
  echo "balance-careers: no $orb (scripts/build.sh release, or set ORB)" >&2
  exit 2
fi
mkdir -p "$out"
saves=$(mktemp -d)
trap 'rm -rf "$saves"' EXIT
export orb out saves battles
extra=
(($# > 0)) && extra=$(printf '%q ' "$@")
export extra
seq 1 "$careers" | xargs -P "$parallel" -I{} bash -c '
  eval "set -- $extra"
  "$orb" --simulate "$battles" --seed $(({} * 100000 + 1)) --data-dir "$saves/{}" "$@" \
    >"$out/career-{}.jsonl" 2>"$out/career-{}.log" || { echo "career {} failed: $out/career-{}.log" >&2; exit 1; }'
echo "balance-careers: $careers careers of $battles battles in $out" >&2
