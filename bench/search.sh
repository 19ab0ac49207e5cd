#!/usr/bin/env bash
# Searching a common word over the large generated data folder with
# `quillmere-cli search` (every target, the window's default options), against
# `grep -rF` for the same word's CP932 bytes over the same files, in the same
# run (in the C locale, where CP932 text is text to grep and every matching
# line is printed). The two are run in turn, so that a change in the machine's load falls
# on both alike; each is timed from launch to exit, its output discarded.
# usage: bench/search.sh BUILD_DIR [RUNS] [WORD]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
word=${3:-会議}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/quillmere-gendata" "$work/data" > /dev/null
data="$work/data/"
sjis=$(printf '%s' "$word" | iconv -f UTF-8 -t CP932)
targets=("$data/schedule.dat" "$data/todo.dat" "$data/Memo" "$data/Note")

once() { # command... -> milliseconds from launch to exit
  local t0 t1
  t0=${EPOCHREALTIME/,/.}
  "$@" > /dev/null 2>&1 || [ $? -eq 1 ] # grep's 1 is "nothing found"
  t1=${EPOCHREALTIME/,/.}
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

rows=$("$build/cli/quillmere-cli" --home "$work/data" --data "$data" search "$word" | wc -l)
lines=$(LC_ALL=C grep -rF -- "$sjis" "${targets[@]}" 2> /dev/null | wc -l)
cli=() grp=()
for _ in $(seq "$runs"); do
  cli+=("$(once "$build/cli/quillmere-cli" --home "$work/data" --data "$data" search "$word")")
  grp+=("$(LC_ALL=C once grep -rF -- "$sjis" "${targets[@]}")")
done
c=$(printf '%s\n' "${cli[@]}" | median)
g=$(printf '%s\n' "${grp[@]}" | median)
echo "files: $(find "${targets[@]}" -type f | wc -l), word: $word"
echo "quillmere-cli search: ${c} ms, $rows rows (median of $runs: ${cli[*]})"
echo "grep -rF: ${g} ms, $lines lines (median of $runs: ${grp[*]})"
awk -v c="$c" -v g="$g" 'BEGIN { printf "ratio: %.2f (target: at most 3)\n", c / g }'
