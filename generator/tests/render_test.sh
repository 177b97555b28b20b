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

# The packages the LaTeX setup's document uses.
latex_ready() {
  command -v pdflatex > /dev/null || return 1
  for package in cwpuzzle lmodern geometry; do kpsewhich $package.sty > /dev/null 2>&1 || return 1; done
}
if latex_ready; then
  make_file LATEX EXAMPLE.TEX
  pdflatex -interaction=nonstopmode -halt-on-error EXAMPLE.TEX > latex.log 2>&1 && pdf_ok EXAMPLE.pdf ||
    { echo "LaTeX output does not render:"; tail -20 latex.log; failed=1; }
  # Clue texts with the characters TeX treats specially print as they stand.
  printf '4,1\r\n"Specials & 100%%","Tester"\r\nACROSS,"AT&T, 100%%, $5, #1, a_b, x^2, ~x","ABCD",1,1,1\r\n' > SPECIAL.GRD
  "$bin/GRD" /SOLVE /SETUP=LATEX /CLUES=SPECIAL.TEX /MATRIX=SPECIAL.TEX SPECIAL > /dev/null 2>&1 &&
    pdflatex -interaction=nonstopmode -halt-on-error SPECIAL.TEX > special.log 2>&1 && pdf_ok SPECIAL.pdf ||
    { echo "LaTeX output of special characters does not render:"; tail -20 special.log; failed=1; }
  ran=1
else
  echo "pdflatex with cwpuzzle, lmodern and geometry not installed: LaTeX output not rendered"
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
  # Chromium will not start as root without --no-sandbox; nobody else needs it.
  sandbox=""
  [ "$(id -u)" = 0 ] && sandbox=--no-sandbox
  "$browser" --headless $sandbox --disable-gpu --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$T/profile" --screenshot="$T/html.png" \
    --window-size=900,700 "file://$T/EXAMPLE.HTM" > html.log 2>&1 && [ -s html.png ] ||
    { echo "HTML output does not render:"; tail -5 html.log; failed=1; }
  ran=1
else
  echo "Chromium not installed: HTML output not rendered"
fi
[ $ran = 0 ] && exit 77
exit $failed
