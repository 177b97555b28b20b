#!/bin/bash
# gridsmith fill against Qxw on the corpus's block patterns, and gridsmith
# words against sort -u of the same list (make bench):
#   bench/fill_bench.sh BIN_DIR
# The list: the letters-only entries of Debian's wamerican-large, in upper
# case. Qxw (Debian qxw) is the peer; without it its side is skipped.
set -u
source "$(dirname "$0")/fill_list.sh"
fill_list fill "gridsmith fill against Qxw" "$corpus"
qxw=$(command -v qxw || { [ -x /usr/games/qxw ] && echo /usr/games/qxw; } || true)
[ -n "$qxw" ] || echo "qxw is not installed (apt-get install qxw): its side of the fill bench is skipped"
status=0
python3 "$root/bench/fill_bench.py" "$bin/gridsmith" "$bin/GRD" "$root/setups/GRD.GSU" "$corpus" "$T/LIST" "$T" "$qxw" || status=1

read -r words_us sort_us < <("$bin/side_by_side" 11 -- "$bin/gridsmith" words "--words=$T/LIST" 'C?T??' -- sort -u "$T/LIST")
ratio=$(awk "BEGIN { printf \"%.2f\", $words_us / $sort_us }")
verdict=$(awk "BEGIN { print ($ratio <= 1) ? \"holds\" : \"FAILS\" }")
printf "row:\tgridsmith words 'C?T??' against sort -u of the list, %d entries (%d us, %d us)\t%s times\tat most 1\t%s\n" \
  "$(wc -l < "$T/LIST")" "$words_us" "$sort_us" "$ratio" "$verdict"
[ "$verdict" = holds ] || status=1
exit $status
