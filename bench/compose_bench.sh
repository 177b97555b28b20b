#!/bin/bash
# The grid view's composing goals (make bench): a letter on the largest
# grid, F4 and F5 on a corpus 15 x 15 block pattern with wamerican-large,
# F5 side by side with gridsmith fill of the same pattern and list.
#   bench/compose_bench.sh BIN_DIR
set -u
source "$(dirname "$0")/fill_list.sh"
fill_list compose "grid view F4 and F5" "$corpus/BP001.SOL"
# The published grid's block pattern as a data file: every light a clue of unknown letters.
python3 "$root/bench/fill_check.py" pattern "$corpus/BP001.SOL" "$T/PATTERN.GRD"
cd "$T" && "$bin/grid_compose" "$bin/gridsmith" "$T/LIST" PATTERN.GRD FILLED.GRD
