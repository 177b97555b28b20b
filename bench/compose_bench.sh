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
python3 - "$root/bench/fill_check.py" "$corpus/BP001.SOL" "$T/PATTERN.GRD" <<'PY'
import sys, importlib.util
spec = importlib.util.spec_from_file_location("fill_check", sys.argv[1])
check = importlib.util.module_from_spec(spec); spec.loader.exec_module(check)
rows = check.pattern_of_solution(open(sys.argv[2]).read())
lines = ["%d,%d" % (len(rows[0]), len(rows)), '"Pattern","Bench"']
for direction, column, row, cells in check.lights(rows):
    lines.append('%s,"","%s",%d,%d,0' % (direction.upper(), "?" * len(cells), column + 1, row + 1))
open(sys.argv[3], "w", newline="").write("\r\n".join(lines) + "\r\n")
PY
cd "$T" && "$bin/grid_compose" "$bin/gridsmith" "$T/LIST" PATTERN.GRD FILLED.GRD
