#!/bin/bash
# Renders what the shipped LaTeX, PostScript and HTML setups make of the
# example puzzles, with the tools that are installed, and judges the pages:
#   render_test.sh BIN_DIR SETUP_DIR EXAMPLES_DIR GLYPHS_PS
# CROSSRDS is a 15x15 with 82 clues, GRANDTR a 22x22 with 178; SPECIAL (made
# here) has a clue with every character that needs care and markup of both
# kinds. pdflatex (with cwpuzzle), ps2pdf (Ghostscript), Chromium and
# poppler's pdfinfo and pdftotext; a missing tool is reported and its checks
# skipped; with none at all the test is skipped (77).
set -u
bin=$1 setups=$2 examples=$3 glyphs=$4
T=$(mktemp -d "${TMPDIR:-/tmp}/render.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T" && cp "$examples"/CROSSRDS.GRD "$examples"/GRANDTR.GRD . && cp "$setups"/*.GSU . || exit 1
ran=0 failed=0
fail() { echo "$*"; failed=1; }

# The clue that holds the TeX specials, a tab, accents and a dash, curly and
# straight quotes (a data file's string cannot hold a double quote: here it
# is a reference), two commas (a ligature in T1 fonts), the markup of the
# subset and a script; the title begins with a line break.
special_clue=$(printf '{ } \\ # $ %% & ^ _ ~ a,,b tab\there Caf\xc3\xa9 na\xc3\xafve \xe2\x80\x94 \xe2\x80\x98quoted\xe2\x80\x99 &quot;straight&quot; <i>italic</i> <script>alert(1)</script>')
# The down clue names an address longer than a column is wide.
address=https://example.org/$(printf 'verylongpath%.0s' {1..8})/answers.html
printf '4,2\r\n"<br>Specials","Tester"\r\nACROSS,"%s","ABCD",1,1,1\r\nDOWN,"Down clue at %s","AX",1,1,1\r\n' \
  "$special_clue" "$address" > SPECIAL.GRD
# What the page must show of it: each character as itself, wherever the
# lines break (so spaces are not compared), and the tab as space.
expect_special() { # text-file what
  tr -d '[:space:]' < "$1" > "$1.joined"
  for piece in '{}\#$%&^_~a,,btab' 'hereCafénaïve—‘quoted’' 'italic<script>alert(1)</script>'; do
    grep -qF -- "$piece" "$1.joined" || fail "$2: the special clue lacks '$piece'"
  done
  tr -s '[:space:]' ' ' < "$1" | grep -qE 'tab here' || fail "$2: the tab of the special clue is lost"
  grep -qF '<i>' "$1" && fail "$2: the markup of the special clue shows its tags"
}

# GRD writes both parts of PUZZLE through SETUP into OUT.
make_file() { # setup puzzle out
  "$bin/GRD" /SOLVE /SETUP=$1 /CLUES=$3 /MATRIX=$3 $2 > "$3.log" 2>&1 || fail "GRD failed for $1 and $2: $(cat "$3.log")"
}
pdf_ok() { [ -s "$1" ] && head -c 5 "$1" | grep -q '%PDF-'; }
pages() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }
have_poppler=1
command -v pdfinfo > /dev/null && command -v pdftotext > /dev/null ||
  { have_poppler=0; echo "skipped: poppler-utils not installed: pages not counted, text not searched"; }
at_most_pages() { # pdf most what
  [ $have_poppler = 1 ] || return 0
  local n; n=$(pages "$1")
  [ -n "$n" ] && [ "$n" -le "$2" ] || fail "$3 takes ${n:-no} pages; at most $2 expected"
}

# The packages the LaTeX setup's document uses.
latex_ready() {
  command -v pdflatex > /dev/null || return 1
  for package in cwpuzzle lmodern geometry multicol; do kpsewhich $package.sty > /dev/null 2>&1 || return 1; done
}
latex() { # base
  pdflatex -interaction=nonstopmode -halt-on-error "$1.TEX" > "$1.latex.log" 2>&1 && pdf_ok "$1.pdf" ||
    { fail "LaTeX output $1 does not render:"; tail -20 "$1.latex.log"; }
}
if latex_ready; then
  for puzzle in CROSSRDS GRANDTR SPECIAL; do make_file LATEX $puzzle $puzzle.TEX && latex $puzzle; done
  at_most_pages CROSSRDS.pdf 1 "LaTeX of the 15x15"
  at_most_pages GRANDTR.pdf 2 "LaTeX of the 22x22"
  if [ $have_poppler = 1 ]; then
    # The clues begin on the grid's page, beside and below it: count the
    # clues whose first words are on page 1.
    pdftotext -f 1 -l 1 GRANDTR.pdf first.txt
    sed -n 's/^[A-Z]*,"\([^"<&]\{12\}\).*/\1/p' GRANDTR.GRD > starts.txt
    clues=$(grep -oF -f starts.txt first.txt | sort -u | wc -l)
    [ "$clues" -ge 80 ] || fail "LaTeX of the 22x22 sets only $clues clues on the grid's page"
    pdftotext SPECIAL.pdf special-latex.txt && expect_special special-latex.txt LaTeX
    grep -qF '“straight”' special-latex.txt || fail "LaTeX: straight quotes not turned the right way round"
    pdffonts SPECIAL.pdf | grep -qi 'italic' || fail "LaTeX: the <i> of the special clue is not set in italics"
  fi
  ran=1
else
  echo "skipped: pdflatex with cwpuzzle, lmodern, geometry and multicol not installed: LaTeX output not rendered"
fi

# PostScript: one page each; the smallest clue type and the least space
# between a number and the letter of its cell, measured by ps_glyphs.ps.
measure() { # ps -> "smallest-clue-size least-gap"
  gs -q -dNODISPLAY -dBATCH "$glyphs" "$1" 2> /dev/null | awk '
    $1 == "G" && $2 == 0 { n++; nx1[n] = $4; ny1[n] = $5; nx2[n] = $6; ny2[n] = $7 }
    $1 == "G" && $2 == 1 { l++; lx1[l] = $4; ly1[l] = $5; lx2[l] = $6; ly2[l] = $7 }
    $1 == "C" { c++; cs[c] = $3; cy2[c] = $7; cp[c] = $8 }
    END {
      top = 0
      for (i = 1; i <= l; i++) if (ly2[i] > top) top = ly2[i]
      small = 1000
      for (i = 1; i <= c; i++) if ((cy2[i] < top || cp[i] > 1) && cs[i] < small) small = cs[i]
      if (small == 1000) small = 0  # no clue text in a re-encoded font
      least = 1000
      for (i = 1; i <= n; i++) for (j = 1; j <= l; j++) {
        dx = lx1[j] > nx2[i] ? lx1[j] - nx2[i] : nx1[i] - lx2[j]
        dy = ly1[j] > ny2[i] ? ly1[j] - ny2[i] : ny1[i] - ly2[j]
        d = dx > dy ? dx : dy
        if (d < least) least = d
      }
      printf "%.2f %.2f\n", small, least
    }'
}
# The smallest type allowed is $3 on one page, $4 on two; more pages fail.
check_ps() { # setup puzzle smallest-on-one-page smallest-on-two-pages what
  local out=$2.$1.PS
  make_file $1 $2 $out
  ps2pdf $out $out.pdf > $out.ps2pdf.log 2>&1 && pdf_ok $out.pdf && ! grep -q Error $out.ps2pdf.log ||
    { fail "$5: PostScript does not render:"; cat $out.ps2pdf.log; return; }
  local least=$3 n=1
  [ $have_poppler = 1 ] && n=$(pages $out.pdf)
  [ "$n" = 2 ] && least=$4
  [ "$n" = 1 ] || [ "$n" = 2 -a "$4" != - ] || fail "$5 takes $n pages"
  read -r size gap < <(measure $out)
  echo "$5: $n page(s), clues at $size pt, numbers $gap pt from the letters"
  awk -v s="$size" -v m="$least" 'BEGIN { exit !(s + 0 >= m) }' || fail "$5: clues set at $size pt, below $least pt"
  awk -v g="$gap" 'BEGIN { exit !(g + 0 >= 1) }' || fail "$5: a number is $gap pt from its letter, under 1 pt"
}
if command -v ps2pdf > /dev/null && command -v gs > /dev/null; then
  # The 22x22 with every clue longer: one page at 6 pt or more, or two at
  # 8 pt or more (A4 holds it on one, the shorter Letter page needs two).
  sed 's/^\([AD][A-Z]*\),"\([^"]*\)"/\1,"\2, or so the setter says"/' GRANDTR.GRD > LONGER.GRD
  for setup in PS PSLETTER; do
    check_ps $setup CROSSRDS 7 - "$setup of the 15x15"
    check_ps $setup GRANDTR 6 8 "$setup of the 22x22"
    check_ps $setup LONGER 6 8 "$setup of the 22x22 with longer clues"
  done
  if [ $have_poppler = 1 ]; then
    pdfinfo CROSSRDS.PSLETTER.PS.pdf | grep -q 'letter' || fail "PSLETTER does not make a Letter page"
    pdfinfo CROSSRDS.PS.PS.pdf | grep -q 'A4' || fail "PS does not make an A4 page"
    make_file PS SPECIAL SPECIAL.PS && ps2pdf SPECIAL.PS SPECIAL.PS.pdf && pdftotext SPECIAL.PS.pdf special-ps.txt &&
      expect_special special-ps.txt PostScript
    # Each word of a clue stays inside its column (120 pt on A4), the long
    # address too.
    gs -q -dNODISPLAY -dBATCH "$glyphs" SPECIAL.PS 2> /dev/null |
      awk '$1 == "C" && $3 <= 10 && $6 - $4 > widest { widest = $6 - $4 } END { exit !(widest > 0 && widest <= 120.5) }' ||
      fail "PostScript: a word of a clue is wider than its column"
  fi
  ran=1
else
  echo "skipped: ps2pdf not installed: PostScript output not rendered"
fi

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -n "$browser" ]; then
  # Chromium will not start as root without --no-sandbox; nobody else needs it.
  sandbox=""
  [ "$(id -u)" = 0 ] && sandbox=--no-sandbox
  chrome() { # page option...
    local page=$1; shift
    timeout 60 "$browser" --headless $sandbox --disable-gpu --no-first-run --disable-background-networking \
      --disable-component-update --disable-sync --user-data-dir="$T/profile" "$@" "file://$T/$page" 2> "$page.log"
  }
  for puzzle in CROSSRDS GRANDTR SPECIAL; do
    make_file HTML $puzzle $puzzle.HTM
    chrome $puzzle.HTM --print-to-pdf="$T/$puzzle.HTM.pdf" --no-pdf-header-footer > /dev/null ||
      fail "HTML output $puzzle does not print: $(tail -3 $puzzle.HTM.log)"
  done
  # Chromium prints on Letter; the same pages on A4 through a copy that asks
  # for it (the page itself names no paper).
  for puzzle in CROSSRDS GRANDTR; do
    sed 's|</body>|<style>@page{size:A4}</style></body>|' $puzzle.HTM > $puzzle-A4.HTM
    chrome $puzzle-A4.HTM --print-to-pdf="$T/$puzzle-A4.HTM.pdf" --no-pdf-header-footer > /dev/null
  done
  [ $have_poppler = 1 ] && ! pdfinfo CROSSRDS-A4.HTM.pdf | grep -q A4 && fail "HTML: the A4 copy did not print on A4"
  for paper in "" -A4; do
    at_most_pages CROSSRDS$paper.HTM.pdf 1 "HTML of the 15x15${paper:+ on A4}"
    at_most_pages GRANDTR$paper.HTM.pdf 2 "HTML of the 22x22${paper:+ on A4}"
  done
  grep -q '@page{[^}]*size' CROSSRDS.HTM && fail "HTML: the page names a paper size"
  # The page as the browser made it: the markup of the subset became an
  # element, everything else is text, and the one script is the page's own.
  chrome SPECIAL.HTM --dump-dom > dom.html
  grep -qF '<i>italic</i>' dom.html || fail "HTML: the <i> of the special clue is not an element"
  grep -qF '&lt;script&gt;alert(1)&lt;/script&gt;' dom.html || fail "HTML: the script of the special clue is not text"
  [ "$(grep -o '<script' dom.html | wc -l)" = 1 ] || fail "HTML: the page holds a script of the clue's"
  for puzzle in CROSSRDS GRANDTR; do
    chrome $puzzle.HTM --dump-dom > $puzzle.dom
    [ "$(grep -oE '<thead><tr><th colspan="2">(Across|Down)</th>' $puzzle.dom | wc -l)" = 2 ] ||
      fail "HTML of $puzzle: the across and the down clues are not each under their heading"
  done
  if [ $have_poppler = 1 ]; then
    pdftotext CROSSRDS.HTM.pdf html.txt
    grep -q ACROSS html.txt && grep -q DOWN html.txt || fail "HTML: a heading is missing from the printed page"
    # A printed column, on the second page too, begins with its list's heading.
    pdftotext -f 2 -l 2 GRANDTR.HTM.pdf second.txt
    [ "$(grep -cE '^(ACROSS|DOWN)$' second.txt)" -ge 2 ] || fail "HTML: the second page's columns have no heading"
    pdftotext SPECIAL.HTM.pdf special-html.txt && expect_special special-html.txt HTML
    # The long address breaks inside its column: a page made wider by it
    # would be printed smaller than its 8 pt.
    pdftotext -bbox SPECIAL.HTM.pdf - | awk -F'"' '/>Down</ { h = $8 - $4 } END { exit !(h >= 7.5) }' ||
      fail "HTML: a long word in a clue shrinks the printed page"
  fi
  ran=1
else
  echo "skipped: Chromium not installed: HTML output not rendered"
fi
[ $ran = 0 ] && exit 77
exit $failed
