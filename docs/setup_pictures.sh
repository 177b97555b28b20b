#!/bin/bash
# Makes the README's pictures of the shipped setups, every one of a solved
# puzzle (GRD /SOLVE):
#   docs/html-example.png  EXAMPLE.GRD through HTML.GSU, as Chromium shows it
#   docs/html-page.png     CROSSRDS.GRD through HTML.GSU, printed by Chromium (Letter)
#   docs/latex-page.png    CROSSRDS.GRD through LATEX.GSU and pdflatex (A4)
#   docs/ps-page.png       CROSSRDS.GRD through PS.GSU and ps2pdf (A4)
#   setup_pictures.sh BIN_DIR   (run from the top of the clone; needs Chromium,
#                                pdflatex with cwpuzzle, Ghostscript, poppler)
set -eu
bin=$(cd "$1" && pwd)
root=$(pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/pictures.XXXXXX")
trap 'rm -rf "$T"' EXIT
cp setups/*.GSU examples/EXAMPLE.GRD examples/CROSSRDS.GRD "$T"
cd "$T"
sandbox=""
[ "$(id -u)" = 0 ] && sandbox=--no-sandbox  # Chromium will not start as root without it
chrome() { chromium --headless $sandbox --disable-gpu --no-first-run --user-data-dir="$T/profile" "$@" 2> /dev/null; }
"$bin/GRD" /SOLVE /SETUP=HTML /CLUES=EX.HTM /MATRIX=EX.HTM EXAMPLE > /dev/null 2>&1
chrome --hide-scrollbars --window-size=1000,360 --screenshot="$root/docs/html-example.png" "file://$T/EX.HTM" > /dev/null 2>&1
"$bin/GRD" /SOLVE /SETUP=HTML /CLUES=CR.HTM /MATRIX=CR.HTM CROSSRDS > /dev/null 2>&1
chrome --no-pdf-header-footer --print-to-pdf="$T/html.pdf" "file://$T/CR.HTM" > /dev/null 2>&1
"$bin/GRD" /SOLVE /SETUP=LATEX /CLUES=CR.TEX /MATRIX=CR.TEX CROSSRDS > /dev/null 2>&1
pdflatex -interaction=nonstopmode -halt-on-error CR.TEX > /dev/null && mv CR.pdf latex.pdf
"$bin/GRD" /SOLVE /SETUP=PS /CLUES=CR.PS /MATRIX=CR.PS CROSSRDS > /dev/null 2>&1
ps2pdf -dPDFSETTINGS=/prepress CR.PS ps.pdf
for page in html latex ps; do
  pdftoppm -f 1 -l 1 -r 72 -png -singlefile "$page.pdf" "$root/docs/$page-page"
done
