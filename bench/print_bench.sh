#!/bin/bash
# gridsmith print of a 15x15 to PDF against the other ways to a PDF of the
# same puzzle, side by side (make bench):
#   bench/print_bench.sh BIN_DIR
# The goals: at most 1/5 of the time pdflatex takes for LATEX.GSU's page and
# at most 1/2 of ps2pdf's for PS.GSU's (GRD's own run not counted for them).
# A baseline that is not installed is reported as skipped.
set -eu
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/print-bench.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T"
cp "$root/examples/CROSSRDS.GRD" "$root/setups/LATEX.GSU" "$root/setups/PS.GSU" .
clues=$(($(wc -l < CROSSRDS.GRD) - 2))
"$bin/gridsmith" print CROSSRDS.GRD C.pdf || { echo "gridsmith print failed on CROSSRDS"; exit 1; }

row() { # baseline goal-fraction print-us baseline-us
  local ratio verdict
  ratio=$(awk "BEGIN { printf \"%.3f\", $3 / $4 }")
  verdict=$(awk "BEGIN { print ($ratio <= $2) ? \"holds\" : \"FAILS\" }")
  printf 'row:\tgridsmith print to PDF against %s, 15 x 15, %d clues (%d us, %d us)\t%s times\tat most %s\t%s\n' \
    "$1" "$clues" "$3" "$4" "$ratio" "$2" "$verdict"
  [ "$verdict" = holds ]
}
skipped() { printf 'row:\tgridsmith print to PDF against %s\tnot measured\t%s\tskipped (%s)\n' "$1" "$2" "$3"; }

status=0
if command -v pdflatex > /dev/null && kpsewhich cwpuzzle.sty > /dev/null 2>&1; then
  "$bin/GRD" /SOLVE /SETUP=LATEX /CLUES=C.TEX /MATRIX=C.TEX CROSSRDS > grd.log 2>&1
  pdflatex -interaction=batchmode -halt-on-error C.TEX > /dev/null 2>&1 || { echo "pdflatex failed on LATEX.GSU's page"; exit 1; }
  read -r print_us latex_us < <("$bin/side_by_side" 11 -- "$bin/gridsmith" print CROSSRDS.GRD C.pdf \
                                 -- pdflatex -interaction=batchmode -halt-on-error C.TEX)
  row "pdflatex on LATEX.GSU's page" 0.2 "$print_us" "$latex_us" || status=1
else
  skipped "pdflatex on LATEX.GSU's page" "at most 0.2" "pdflatex with cwpuzzle not installed"
fi
if command -v ps2pdf > /dev/null; then
  "$bin/GRD" /SOLVE /SETUP=PS /CLUES=C.PS /MATRIX=C.PS CROSSRDS > grd.log 2>&1
  ps2pdf C.PS P.pdf > /dev/null 2>&1 || { echo "ps2pdf failed on PS.GSU's page"; exit 1; }
  read -r print_us ps_us < <("$bin/side_by_side" 11 -- "$bin/gridsmith" print CROSSRDS.GRD C.pdf -- ps2pdf C.PS P.pdf)
  row "ps2pdf on PS.GSU's page" 0.5 "$print_us" "$ps_us" || status=1
else
  skipped "ps2pdf on PS.GSU's page" "at most 0.5" "Ghostscript not installed"
fi
exit $status
