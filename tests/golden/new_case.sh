#!/bin/bash
# Makes a golden case from a run: new_case.sh PROGRAM CASE 'command line'
# Put its inputs under cases/PROGRAM/CASE/in/ first (or after, and run again);
# then review every file under expected/ before committing it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
dir="$here/cases/$1/$2"
mkdir -p "$dir"
echo "$3" > "$dir/cmd"
GOLDEN_UPDATE=1 "$here/run_case.sh" "${BIN_DIR:-$here/../../build/bin}" "$dir"
