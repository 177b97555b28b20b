#!/bin/bash
# gridsmith import and export, side by side with their yardsticks (make bench):
#   bench/formats_bench.sh BIN_DIR
# - ipuz import time grows with the input: 4 times the clue objects take at
#   most 5 times as long;
# - its peak memory on a file of nothing but empty arrays in the clue lists
#   is at most 8 times the input plus 32 MB;
# - importing the largest corpus-sized ipuz takes no longer, in one process,
#   than Python reading the same file with its json module (Python's ipuz
#   library is packaged neither for Debian nor here; it reads the file with
#   that module and checks the fields, so json.load is its floor);
# - export to each format and import from ipuz and .puz of a puzzle with
#   3,750 clues of long text take at most 6 times a plain copy (cp) of the
#   same bytes: the file read, or the file written when that is larger.
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
T=$(mktemp -d "$scratch/formats-bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T"
source "$root/bench/peak_memory.sh"
fail=0

# row FIGURE MEASURED GOAL_TEXT CONDITION
row() {
  local verdict=holds
  if ! awk "BEGIN { exit !($4) }"; then verdict=FAILS; fail=1; fi
  printf 'row:\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$verdict"
}

# An ipuz of a 3 x 3 crossword whose across list holds COUNT clue objects
# (one a line), or, with "empty", COUNT empty arrays.
clue_objects_ipuz() { # COUNT [empty]
  python3 - "$1" "${2:-}" <<'EOF'
import sys
count, empty = int(sys.argv[1]), sys.argv[2] == "empty"
head = ('{"version": "http://ipuz.org/v2", "kind": ["http://ipuz.org/crossword#1"], '
        '"dimensions": {"width": 3, "height": 3}, '
        '"puzzle": [[1, 0, 2], [0, "#", 0], [3, 0, 0]], '
        '"solution": [["C", "A", "T"], ["O", "#", "U"], ["W", "E", "B"]], '
        '"clues": {"Down": [[1, "Cow"], [2, "Tub"]], "Across": [\n')
out = sys.stdout
out.write(head)
item = '[],' if empty else None
for i in range(count):
    out.write(item if empty else '{"number": %d, "clue": "Clue %d"},\n' % (i + 1, i))
out.write('[]' if empty else '{"number": 3, "clue": "Web"}')
out.write(']}}\n')
EOF
}

# Best wall time of a command over RUNS, in microseconds.
best_us() { # RUNS COMMAND...
  local runs=$1; shift
  "$bin/side_by_side" "$runs" -- "$@" -- true | cut -d' ' -f1
}

# Time linear in the input.
clue_objects_ipuz 40000 > small.ipuz
clue_objects_ipuz 160000 > large.ipuz
small_us=$(best_us 3 "$bin/gridsmith" import small.ipuz SMALL.GRD)
large_us=$(best_us 3 "$bin/gridsmith" import large.ipuz LARGE.GRD)
row "ipuz import, 4 times the clue objects (40000: $small_us us; 160000: $large_us us)" \
  "$(awk "BEGIN { printf \"%.2f times\", $large_us / $small_us }")" "at most 5 times" "$large_us <= 5 * $small_us"

# Peak memory on empty arrays.
clue_objects_ipuz 5500000 empty > empty.ipuz
input_kb=$(( $(stat -c %s empty.ipuz) / 1024 ))
peak=$(peak_kb "$bin/gridsmith" import empty.ipuz EMPTY.GRD | tail -1)
if [ "$peak" = - ]; then
  printf 'row:\tipuz import peak memory on %d KB of empty arrays\t-\tat most 8 times the input + 32 MB\t- (GNU time not installed)\n' "$input_kb"
else
  row "ipuz import peak memory on $input_kb KB of empty arrays" "$peak KB" "at most 8 times the input + 32 MB" \
    "$peak <= 8 * $input_kb + 32768"
fi

# The largest corpus-sized ipuz against Python's json module.
corpus=$root/../shared/corpus
largest=$(ls -S "$corpus"/*.GRD 2>/dev/null | head -1 || true)
if [ -n "$largest" ]; then
  cp "$largest" CORPUS.GRD
  "$bin/gridsmith" export CORPUS.GRD corpus.ipuz
  read -r import_us python_us < <("$bin/side_by_side" 11 -- "$bin/gridsmith" import corpus.ipuz CORPUS2.GRD -- \
    python3 -c 'import json, sys; json.load(open(sys.argv[1], encoding="utf-8"))' corpus.ipuz)
  row "ipuz import of $(basename "$largest" .GRD) ($(stat -c %s corpus.ipuz) bytes) against python3 json.load ($import_us us, $python_us us)" \
    "$(awk "BEGIN { printf \"%.2f times\", $import_us / $python_us }")" "at most 1 time" "$import_us <= $python_us"
else
  printf 'row:\tipuz import of the largest corpus puzzle against python3\t-\tat most 1 time\t- (corpus not found)\n'
fi

# Text conversion: the puzzle of bench/text_puzzle.py, against cp.
python3 "$root/bench/text_puzzle.py" > TEXT.GRD
clues=$(( $(wc -l < TEXT.GRD) - 2 ))
larger() { [ "$(stat -c %s "$1")" -ge "$(stat -c %s "$2")" ] && echo "$1" || echo "$2"; }
for format in ipuz puz exolve; do
  "$bin/gridsmith" export TEXT.GRD text.$format 2> /dev/null
  copied=$(larger TEXT.GRD text.$format)
  read -r run_us cp_us < <("$bin/side_by_side" 11 -- "$bin/gridsmith" export TEXT.GRD out.$format -- cp "$copied" copy)
  row "export to $format, $clues clues of long text, against cp of $(stat -c %s "$copied") bytes ($run_us us, $cp_us us)" \
    "$(awk "BEGIN { printf \"%.2f times\", $run_us / $cp_us }")" "at most 6 times" "$run_us <= 6 * $cp_us"
done
for format in ipuz puz; do
  copied=$(larger text.$format TEXT.GRD)
  read -r run_us cp_us < <("$bin/side_by_side" 11 -- "$bin/gridsmith" import text.$format BACK.GRD -- cp "$copied" copy)
  row "import from $format, $clues clues of long text, against cp of $(stat -c %s "$copied") bytes ($run_us us, $cp_us us)" \
    "$(awk "BEGIN { printf \"%.2f times\", $run_us / $cp_us }")" "at most 6 times" "$run_us <= 6 * $cp_us"
done
exit $fail
