#!/bin/bash
# The generator's benchmark (make bench, not make test):
#   bench/generator_bench.sh BIN_DIR
# Puzzles of increasing size, up to the largest legal grid (127 x 129 =
# 16383 cells, thousands of five-letter clues), each run by GRD /SOLVE
# /LENGTHS with the default setup. Checks that eight times the clues take
# less than ten times the time (no quadratic step). The largest against cat
# is in startup_bench.sh.
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/grd-bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T"
cp "$root/setups/GRD.GSU" .

source "$root/bench/generator_puzzle.sh"

now() { date +%s%N; }
# The best of five runs of a command, in microseconds.
best_of() {
  local best=0 start end
  for _ in 1 2 3 4 5; do
    start=$(now); "$@" > /dev/null 2>&1; end=$(now)
    local t=$(((end - start) / 1000))
    { [ $best = 0 ] || [ $t -lt $best ]; } && best=$t
  done
  echo $best
}

declare -A clues micros
for size in "S 23 23" "M 41 41" "L 127 129"; do
  set -- $size
  make_puzzle "$1" "$2" "$3"
  clues[$1]=$(($(wc -l < "$1.GRD") - 2))
  micros[$1]=$(best_of "$bin/GRD" /SOLVE /LENGTHS "$1")
  printf '%-2s %3d x %-3d %5d clues  %8d us\n' "$1" "$2" "$3" "${clues[$1]}" "${micros[$1]}"
done
"$bin/GRD" /SOLVE /LENGTHS L > L.log 2>&1 || { echo "GRD failed on the largest puzzle"; cat L.log; exit 1; }
grep -q '^- Found' L.log && { echo "phantom words in the generated puzzle"; exit 1; }

ratio_growth=$(awk "BEGIN { printf \"%.2f\", ${micros[L]} / ${micros[M]} }")
clue_growth=$(awk "BEGIN { printf \"%.2f\", ${clues[L]} / ${clues[M]} }")
verdict() { awk "BEGIN { print ($1) ? \"holds\" : \"FAILS\" }"; }
printf 'row:\tGRD, %s times the clues (%d to %d clues: %d us, %d us)\t%s times\tunder 10\t%s\n' "$clue_growth" \
  "${clues[M]}" "${clues[L]}" "${micros[M]}" "${micros[L]}" "$ratio_growth" "$(verdict "$ratio_growth < 10")"
source "$root/bench/peak_memory.sh"
peak_m=$(peak_kb "$bin/GRD" /SOLVE /LENGTHS M)
peak_l=$(peak_kb "$bin/GRD" /SOLVE /LENGTHS L)
fail=0
memory_row "GRD (${clues[M]} to ${clues[L]} clues)" "${clues[M]}" "$peak_m" "${clues[L]}" "$peak_l" || fail=1
awk "BEGIN { exit !($clue_growth >= 8) }" || { echo "FAILED: the large puzzle has fewer than 8 times the clues"; fail=1; }
awk "BEGIN { exit !($ratio_growth < 10) }" || { echo "FAILED: time grows faster than the clues"; fail=1; }
exit $fail
