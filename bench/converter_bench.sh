#!/bin/bash
# Scaling benchmark of GRDCNV: a generated matrix 253 columns wide (the widest
# row a 255-character line can hold in quotes) by 2,000 rows with 30,000
# clues, against one eighth of it (250 rows, 3,750 clues). The large run must
# take less than 10 times as long as the small one.
#
#   converter_bench.sh [BIN_DIR]      (default: build/bin)
set -eu
bin_dir=$(cd "${1:-build/bin}" && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/grdcnv_bench.XXXXXX")
trap 'rm -rf "$T"' EXIT

# Rows of 7-letter words with '#' between them, every second row all '#' so
# that no down word is longer than a letter; each clue names one word.
make_puzzle() {  # DIR ROWS CLUES
    mkdir -p "$1"
    awk -v rows="$2" -v clues="$3" -v dir="$1" 'BEGIN {
        width = 253; n = 0
        for (r = 0; r < rows; ++r) {
            line = ""
            if (r % 2 == 0) {
                while (length(line) + 8 <= width) {
                    w = ""; k = n++
                    for (j = 0; j < 7; ++j) { w = w sprintf("%c", 65 + k % 26); k = int(k / 26) }
                    line = line w "#"
                    if (n <= clues) words[n] = w
                }
            }
            while (length(line) < width) line = line "#"
            printf "\"%s\"\r\n", line > (dir "/P.PUZ")
        }
        printf "\"Benchmark\",%d\r\n", clues > (dir "/P.CLU")
        for (i = 1; i <= clues; ++i) printf "\"%s\",\"Clue %d\"\r\n", words[i], i > (dir "/P.CLU")
    }'
}

# Best of three runs, in milliseconds.
time_run() {
    local best=""
    for i in 1 2 3; do
        rm -f "$1/P.GRD"
        local start end
        start=$(date +%s%N)
        (cd "$1" && "$bin_dir/GRDCNV" P </dev/null >/dev/null 2>&1) || { echo "GRDCNV failed in $1" >&2; exit 1; }
        end=$(date +%s%N)
        local ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

make_puzzle "$T/small" 250 3750
make_puzzle "$T/large" 2000 30000
small=$(time_run "$T/small")
large=$(time_run "$T/large")
[ "$small" -lt 1 ] && small=1
ratio=$(awk -v a="$large" -v b="$small" 'BEGIN { printf "%.2f", a / b }')
verdict=$(awk -v r="$ratio" 'BEGIN { print (r < 10) ? "holds" : "FAILS" }')
printf 'row:\tGRDCNV, 8 times the input (253 x 250, 3750 clues: %s ms; 253 x 2000, 30000 clues: %s ms)\t%s times\tunder 10\t%s\n' \
  "$small" "$large" "$ratio" "$verdict"
source "$(dirname "$0")/peak_memory.sh"
rm -f "$T/small/P.GRD" "$T/large/P.GRD"
peak_small=$(cd "$T/small" && peak_kb "$bin_dir/GRDCNV" P)
peak_large=$(cd "$T/large" && peak_kb "$bin_dir/GRDCNV" P)
memory_row "GRDCNV (3750 to 30000 clues)" 3750 "$peak_small" 30000 "$peak_large" || verdict=FAILS
[ "$verdict" = holds ]
