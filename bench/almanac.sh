#!/usr/bin/env bash
# The old calendar of 1955-2099 with `quillmere-cli almanac`, against
# `quillmere-cli days` over the same 145 years (the same start-up and date
# walk, holidays instead of astronomy), in the same run. The two are run in
# turn, so that a change in the machine's load falls on both alike; each is
# timed from launch to exit, its output discarded. On a shared machine the
# wall time mostly waits for a core, so the processor time (user + system) is
# printed beside it and is what the 2 s target is judged on.
# usage: bench/almanac.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/data"
cli=("$build/cli/quillmere-cli" --home "$work/home" --data "$work/data")

once() { # command... -> "wall cpu" in milliseconds, from launch to exit
  local TIMEFORMAT="%R %U %S" t
  t=$( { time "$@" > /dev/null; } 2>&1 )
  awk -v t="$t" 'BEGIN { split(t, a, " "); printf "%.1f %.1f\n", a[1] * 1000, (a[2] + a[3]) * 1000 }'
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

lines=$("${cli[@]}" almanac 1955-01-01 2099-12-31 | wc -l)
alm=() days=()
for _ in $(seq "$runs"); do
  alm+=("$(once "${cli[@]}" almanac 1955-01-01 2099-12-31)")
  days+=("$(once "${cli[@]}" days 1955-01-01 2099-12-31)")
done
column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{print $c}' | median; }
aw=$(column 1 "${alm[@]}") ac=$(column 2 "${alm[@]}")
dw=$(column 1 "${days[@]}") dc=$(column 2 "${days[@]}")
echo "quillmere-cli almanac 1955-01-01 2099-12-31: ${aw} ms wall, ${ac} ms processor, $lines lines (median of $runs)"
echo "quillmere-cli days over the same years:      ${dw} ms wall, ${dc} ms processor (median of $runs)"
awk -v a="$ac" -v d="$dc" -v aw="$aw" -v dw="$dw" 'BEGIN {
  printf "ratio: %.2f processor, %.2f wall; target: under 2000 ms of processor time: %s\n", a / d, aw / dw, (a < 2000 ? "met" : "MISSED")
}'
