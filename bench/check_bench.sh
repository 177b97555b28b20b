#!/bin/bash
# gridsmith check against GRD on the largest legal grid (127 x 129 = 16383
# cells, thousands of five-letter clues), side by side (make bench):
#   bench/check_bench.sh BIN_DIR
# The goal: check, which places the words as GRD does and then computes the
# grid report, takes at most twice GRD's time for its clue list and grid.
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/check-bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T"
cp "$root/setups/GRD.GSU" .
source "$root/bench/generator_puzzle.sh"
make_puzzle L 127 129
clues=$(($(wc -l < L.GRD) - 2))

"$bin/gridsmith" check --json L.GRD > L.json || { echo "gridsmith check failed on the largest puzzle"; exit 1; }
grep -q '"errors":\[\]' L.json || { echo "gridsmith check found faults in the generated puzzle"; exit 1; }
for form in "" --json; do
  read -r check_us grd_us < <("$bin/side_by_side" 11 -- "$bin/gridsmith" check $form L.GRD -- "$bin/GRD" /SOLVE /LENGTHS L)
  ratio=$(awk "BEGIN { printf \"%.2f\", $check_us / $grd_us }")
  verdict=$(awk "BEGIN { print ($ratio <= 2) ? \"holds\" : \"FAILS\" }")
  printf 'row:\tgridsmith check%s against GRD, 127 x 129, %d clues (%d us, %d us)\t%s times\tat most 2\t%s\n' \
    "${form:+ $form}" "$clues" "$check_us" "$grd_us" "$ratio" "$verdict"
  [ "$verdict" = holds ] || exit 1
done
