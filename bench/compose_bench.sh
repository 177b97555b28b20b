#!/bin/bash
# The grid view's composing goals (make bench): a letter on the largest
# grid, F4 and F5 on a corpus 15 x 15 block pattern with wamerican-large,
# F5 side by side with gridsmith fill of the same pattern and list.
#   bench/compose_bench.sh BIN_DIR
set -u
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
corpus="$root/../shared/corpus"
large=/usr/share/dict/american-english-large
if [ ! -f "$large" ] || [ ! -f "$corpus/BP001.SOL" ]; then
  printf 'row:\tgrid view F4 and F5\t-\t-\t- (needs wamerican-large and the corpus beside the project)\n'
  exit 0
fi
T=$(mktemp -d "${TMPDIR:-/tmp}/compose-bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
LC_ALL=C grep -x '[A-Za-z]*' "$large" | tr a-z A-Z | LC_ALL=C sort -u > "$T/LIST"
# The published grid's block pattern as a data file: every light a clue of unknown letters.
python3 "$root/bench/fill_check.py" pattern "$corpus/BP001.SOL" "$T/PATTERN.GRD"
cd "$T" && "$bin/grid_compose" "$bin/gridsmith" "$T/LIST" PATTERN.GRD FILLED.GRD
