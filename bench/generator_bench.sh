#!/bin/bash
# The generator's benchmark (make bench, not make test):
#   bench/generator_bench.sh BIN_DIR
# Puzzles of increasing size, up to the largest legal grid (127 x 129 =
# 16383 cells, thousands of five-letter clues), each run by GRD /SOLVE
# /LENGTHS with the default setup. Checks that eight times the clues take
# less than ten times the time (no quadratic step), and that the largest runs
# in under five times what cat takes to read its data file and write files of
# the sizes of GRD's outputs, measured side by side.
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/grd-bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T"
cp "$root/setups/GRD.GSU" .

# A blocked grid of 6 x 6 tiles: five-letter words across in the even rows
# and down in the even columns, the sixth row and column black.
make_puzzle() { # NAME WIDTH HEIGHT
  perl -e '
    my ($w, $h) = @ARGV; my @clues;
    my $used = sub { my ($c, $r) = @_; $r % 6 != 5 && $c % 6 != 5 && ($r % 2 == 0 || $c % 2 == 0) };
    my $letter = sub { chr(65 + ($_[1] * 7 + $_[0] * 3) % 26) };
    for my $r (0 .. $h - 1) { for my $c (0 .. $w - 1) {
      for my $d (0, 1) {
        my ($dc, $dr) = $d ? (0, 1) : (1, 0);
        next unless $used->($c, $r) && !($d ? ($r > 0 && $used->($c, $r - 1)) : ($c > 0 && $used->($c - 1, $r)));
        my ($word, $x, $y) = ("", $c, $r);
        while ($x < $w && $y < $h && $used->($x, $y)) { $word .= $letter->($x, $y); $x += $dc; $y += $dr }
        next if length $word < 2;
        push @clues, sprintf("%s,\"Clue %d %s\",\"%s\",%d,%d,0", $d ? "DOWN" : "ACROSS", scalar @clues, $word,
                             $word, $c + 1, $r + 1);
      } } }
    print "$w,$h\r\n\"Benchmark $w by $h\",\"Bench\"\r\n", join("\r\n", @clues), "\r\n";
  ' "$2" "$3" > "$1.GRD"
}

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

cp L.TXT clues.ref && cp LRIGRD.TXT matrix.ref 2>/dev/null || cp L*RD*.TXT matrix.ref
cat_run() { cat L.GRD > /dev/null && cat clues.ref > out1 && cat matrix.ref > out2; }
cat_micros=$(best_of cat_run)
echo "cat reading L.GRD ($(wc -c < L.GRD) bytes) and writing $(wc -c < clues.ref) + $(wc -c < matrix.ref) bytes: ${cat_micros} us"

ratio_growth=$(awk "BEGIN { printf \"%.2f\", ${micros[L]} / ${micros[M]} }")
clue_growth=$(awk "BEGIN { printf \"%.2f\", ${clues[L]} / ${clues[M]} }")
ratio_cat=$(awk "BEGIN { printf \"%.2f\", ${micros[L]} / $cat_micros }")
verdict() { awk "BEGIN { print ($1) ? \"holds\" : \"FAILS\" }"; }
printf 'row:\tGRD, %s times the clues (%d to %d clues: %d us, %d us)\t%s times\tunder 10\t%s\n' "$clue_growth" \
  "${clues[M]}" "${clues[L]}" "${micros[M]}" "${micros[L]}" "$ratio_growth" "$(verdict "$ratio_growth < 10")"
printf 'row:\tGRD on the largest grid against cat (%d us, %d us)\t%s times\tunder 5\t%s\n' "${micros[L]}" \
  "$cat_micros" "$ratio_cat" "$(verdict "$ratio_cat < 5")"
source "$root/bench/peak_memory.sh"
peak_m=$(peak_kb "$bin/GRD" /SOLVE /LENGTHS M)
peak_l=$(peak_kb "$bin/GRD" /SOLVE /LENGTHS L)
fail=0
memory_row "GRD (${clues[M]} to ${clues[L]} clues)" "${clues[M]}" "$peak_m" "${clues[L]}" "$peak_l" || fail=1
awk "BEGIN { exit !($clue_growth >= 8) }" || { echo "FAILED: the large puzzle has fewer than 8 times the clues"; fail=1; }
awk "BEGIN { exit !($ratio_growth < 10) }" || { echo "FAILED: time grows faster than the clues"; fail=1; }
awk "BEGIN { exit !($ratio_cat < 5) }" || { echo "FAILED: more than 5 times cat"; fail=1; }
exit $fail
