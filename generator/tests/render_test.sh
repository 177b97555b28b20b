#!/bin/bash
# Renders what the shipped LaTeX, PostScript and HTML setups make of the
# example puzzle, with the tools that are installed:
#   render_test.sh BIN_DIR SETUP_DIR EXAMPLE_GRD
# pdflatex (with cwpuzzle), ps2pdf (Ghostscript) and Chromium; a missing tool
# is reported and its check skipped; with none at all the test is skipped (77).
set -u
bin=$1 setups=$2 example=$3
T=$(mktemp -d "${TMPDIR:-/tmp}/render.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T" && cp "$example" EXAMPLE.GRD && cp "$setups"/*.GSU . || exit 1
ran=0 failed=0
make_file() { "$bin/GRD" /SOLVE /SETUP=$1 /CLUES=$2 /MATRIX=$2 EXAMPLE > /dev/null 2>&1 || { echo "GRD failed for $1"; failed=1; }; }
pdf_ok() { [ -s "$1" ] && head -c 5 "$1" | grep -q '%PDF-'; }

if command -v pdflatex > /dev/null && kpsewhich cwpuzzle.sty > /dev/null 2>&1; then
  make_file LATEX EXAMPLE.TEX
  pdflatex -interaction=nonstopmode -halt-on-error EXAMPLE.TEX > latex.log 2>&1 && pdf_ok EXAMPLE.PDF ||
    { echo "LaTeX output does not render:"; tail -20 latex.log; failed=1; }
  ran=1
else
  echo "pdflatex with cwpuzzle not installed: LaTeX output not rendered"
fi
if command -v ps2pdf > /dev/null; then
  make_file PS EXAMPLE.PS
  ps2pdf EXAMPLE.PS PS.PDF > ps.log 2>&1 && pdf_ok PS.PDF && ! grep -q Error ps.log ||
    { echo "PostScript output does not render:"; cat ps.log; failed=1; }
  ran=1
else
  echo "ps2pdf not installed: PostScript output not rendered"
fi
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$browser" ]; then
  make_file HTML EXAMPLE.HTM
  "$browser" --headless --no-sandbox --disable-gpu --screenshot="$T/html.png" --window-size=900,700 \
    "file://$T/EXAMPLE.HTM" > html.log 2>&1 && [ -s html.png ] ||
    { echo "HTML output does not render:"; tail -5 html.log; failed=1; }
  ran=1
else
  echo "Chromium not installed: HTML output not rendered"
fi
[ $ran = 0 ] && exit 77
exit $failed
