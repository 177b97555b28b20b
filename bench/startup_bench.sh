#!/bin/bash
# Start-up benchmark (make bench, not make test):
#   bench/startup_bench.sh BIN_DIR
# Each program against `sh -c 'cat FILES > OUT'` of the files it reads and
# writes, measured side by side (bench/side_by_side.cpp: 21 runs each in
# turn, the best of each), with the PATH of the caller; and the calls of the
# stat family that one run makes, counted by strace. GRDEDIT runs on a
# terminal, as does its cat: it loads the data file, closes the clue list
# and quits. The runs work in a file system in memory (/dev/shm) where there
# is one: on a disk, writing over the file that the run before wrote waits
# for its write-back, which measures the disk, and GRD writes two files where
# cat writes one.
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
T=$(mktemp -d "$scratch/grd-startup.XXXXXX")
trap 'rm -rf "$T"' EXIT
runs=21
fail=0
source "$root/bench/generator_puzzle.sh"

# The stat-family calls of one run of a command ("-" without strace).
stat_calls() {
  command -v strace > /dev/null || { echo -; return; }
  strace -f -qq -e trace=%stat,%lstat,%fstat -c -o "$T/strace.out" "$@" < /dev/null > /dev/null 2>&1 || true
  awk '$NF == "total" { print $4 }' "$T/strace.out"
}

# row FIGURE MEASURED GOAL_TEXT CONDITION: a table row; a failed goal fails the bench.
row() {
  local verdict=holds
  if [ "$2" = - ]; then verdict="- (strace not installed)"
  elif ! awk "BEGIN { exit !($4) }"; then verdict=FAILS; fail=1; fi
  printf 'row:\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$verdict"
}

# ratio_row FIGURE LIMIT PROGRAM_US CAT_US
ratio_row() {
  local ratio
  ratio=$(awk -v a="$3" -v b="$4" 'BEGIN { printf "%.2f", a / b }')
  row "$1 ($3 us, cat $4 us)" "$ratio times" "at most $2 times" "$ratio <= $2"
}

# --- GRD on the bundled example
mkdir "$T/example" && cd "$T/example"
cp "$root/examples/EXAMPLE.GRD" "$root/setups/GRD.GSU" .
"$bin/GRD" EXAMPLE > run.log 2>&1 || { echo "GRD failed on the example"; cat run.log; exit 1; }
mkdir ref && mv EXAMPLE.TXT EXAMPLED.TXT ref/
read -r grd cat_us < <("$bin/side_by_side" $runs -- "$bin/GRD" EXAMPLE -- \
  sh -c 'cat GRD.GSU EXAMPLE.GRD ref/EXAMPLE.TXT ref/EXAMPLED.TXT > OUT')
ratio_row "GRD on the bundled example against cat of its files" 3 "$grd" "$cat_us"
calls=$(stat_calls "$bin/GRD" EXAMPLE)
row "GRD on the bundled example: calls of the stat family" "$calls" "at most 500" "$calls <= 500"

# --- GRD on the largest legal grid
mkdir "$T/large" && cd "$T/large"
cp "$root/setups/GRD.GSU" .
make_puzzle L 127 129
"$bin/GRD" /SOLVE /LENGTHS L > run.log 2>&1 || { echo "GRD failed on the largest grid"; cat run.log; exit 1; }
mkdir ref && mv L.TXT ./*RD.TXT ref/
read -r grd cat_us < <("$bin/side_by_side" $runs -- "$bin/GRD" /SOLVE /LENGTHS L -- \
  sh -c 'cat GRD.GSU L.GRD ref/* > OUT')
ratio_row "GRD on the largest legal grid, 127 x 129, $(($(wc -l < L.GRD) - 2)) clues, against cat" 2 "$grd" "$cat_us"
calls=$(stat_calls "$bin/GRD" /SOLVE /LENGTHS L)
row "GRD on the largest legal grid: calls of the stat family" "$calls" "at most 500" "$calls <= 500"

# --- GRDCNV on a small puzzle pair
mkdir "$T/converter" && cd "$T/converter"
cp "$root/tests/golden/cases/GRDCNV/convert/in/work/"* .
"$bin/GRDCNV" /OVERWRITE P > run.log 2>&1 || { echo "GRDCNV failed"; cat run.log; exit 1; }
mkdir ref && mv P.GRD ref/
read -r cnv cat_us < <("$bin/side_by_side" $runs --remove P.GRD -- "$bin/GRDCNV" P -- \
  sh -c 'cat P.PUZ P.CLU ref/P.GRD > OUT')
ratio_row "GRDCNV on a 4 x 4 puzzle pair against cat of its files" 3 "$cnv" "$cat_us"
rm -f P.GRD
calls=$(stat_calls "$bin/GRDCNV" P)
row "GRDCNV on a 4 x 4 puzzle pair: calls of the stat family" "$calls" "at most 500" "$calls <= 500"

# --- GRDEDIT: load the bundled example, leave the clue list, quit
cd "$T/example"
down=$'\e[B'
quit=(--type "Press any key" " " --type "Select clue to edit" $'\e'"$down$down$down$down$down$down$down"$'\r')
export TERM=xterm
read -r edit cat_us < <("$bin/side_by_side" $runs "${quit[@]}" -- "$bin/GRDEDIT" EXAMPLE -- \
  sh -c 'cat EXAMPLE.GRD > OUT')
ratio_row "GRDEDIT loading the bundled example and quitting, on a terminal, against cat" 3 "$edit" "$cat_us"
if command -v strace > /dev/null; then
  "$bin/side_by_side" 1 "${quit[@]}" -- strace -f -qq -e trace=%stat,%lstat,%fstat -c -o "$T/strace.out" "$bin/GRDEDIT" EXAMPLE \
    -- true > /dev/null
  calls=$(awk '$NF == "total" { print $4 }' "$T/strace.out")
else
  calls=-
fi
row "GRDEDIT loading the bundled example: calls of the stat family" "$calls" "at most 500" "$calls <= 500"
exit $fail
