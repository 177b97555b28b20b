#!/bin/bash
# The README's pictures of gridsmith print, made from the example puzzle:
#   print_pictures.sh BIN_DIR EXAMPLES_DIR OUT_DIR    (make pictures: into docs/)
#   print_pictures.sh --check BIN_DIR EXAMPLES_DIR DOCS_DIR
# print-page.png is a solved page (--solution, 80 dots per inch);
# print-grid.svg the blank grid alone (--grid-only), as layout software takes
# it. With --check they are made afresh and must equal the ones in DOCS_DIR,
# so that the README never shows pictures of an older build.
set -eu
check=0
[ "$1" = --check ] && { check=1; shift; }
bin=$1 examples=$2 out=$3
make_pictures() { # dir
  "$bin/gridsmith" print --solution --dpi=80 "$examples/CROSSRDS.GRD" "$1/print-page.png"
  "$bin/gridsmith" print --grid-only --grid-width=90mm "$examples/CROSSRDS.GRD" "$1/print-grid.svg"
}
if [ $check = 0 ]; then
  make_pictures "$out"
  exit 0
fi
T=$(mktemp -d "${TMPDIR:-/tmp}/pictures.XXXXXX")
trap 'rm -rf "$T"' EXIT
make_pictures "$T"
status=0
for picture in print-page.png print-grid.svg; do
  cmp -s "$T/$picture" "$out/$picture" ||
    { echo "docs/$picture is not what this build makes: run make pictures and commit it"; status=1; }
done
exit $status
