#!/bin/bash
# Every page the shipped setups print of the corpus, the examples and a
# hostile puzzle, measured as it would go to print (tests/pages/measure-pdf):
#   render_pages.sh BIN_DIR SETUP_DIR EXAMPLES_DIR CORPUS_DIR MEASURE_PDF [TABLE]
# On every page: no two words overlap, each number 1 pt or more clear of its
# cell's letter, nothing in the margins, fonts embedded, text and lines pure
# black, every clue's text there as itself. A 15x15 or smaller takes one
# page with clues at 8 pt or more; a 21x21 or 22x22 one page at 7 pt or two
# at 8 pt. HTML is printed by Chromium on Letter and on A4, LaTeX by
# pdflatex on A4 and on Letter, PostScript by ps2pdf as the README says; a missing tool skips its setups, no tool
# at all skips the test (77). With TABLE, a line per page set is written
# there: setup, puzzle, pages, clue type, overlaps, least number gap.
set -u
bin=$1 setups=$2 examples=$3 corpus=$4 measure=$5 table=${6:-}
T=$(mktemp -d "${TMPDIR:-/tmp}/pages.XXXXXX")
[ -n "${KEEP_PAGES:-}" ] && echo "pages kept in $T" || trap 'rm -rf "$T"' EXIT
cd "$T" && cp "$setups"/*.GSU . && cp "$examples"/*.GRD . || exit 1
[ -d "$corpus" ] && cp "$corpus"/*.GRD . || echo "skipped: corpus not found at $corpus: examples only"
"$measure" --help > /dev/null 2>&1 || { echo "skipped: $("$measure" /dev/null 2>&1)"; exit 77; }

# The hostile puzzle: accents, the markup of the subset and markup that is
# none, straight and curly quotes, a word of 130 letters, and the specials
# of HTML, TeX and PostScript.
long=$(printf 'abcdefghij%.0s' {1..13})
printf '5,5\r\n"Hostile <b>\\ (title) %%s & \xc3\xa9t\xc3\xa9","Ren\xc3\xa9e O'"'"'Brien"\r\n' > HOSTILE.GRD
{
  # Across in rows 1, 3 and 5, down in columns 1, 3 and 5.
  printf 'ACROSS,"Caf\xc3\xa9 na\xc3\xafve \xe2\x80\x94 <i>italic</i> &amp; <b>bold</b>","ABCDE",1,1,1\r\n'
  printf 'ACROSS,"{ } \\ # $ %% & ^ _ ~ ( ) [ ] < > / rock '"'"'n'"'"' roll","FGHIJ",1,3,4\r\n'
  printf 'ACROSS,"%s word","KLMNO",1,5,5\r\n' "$long"
  printf 'DOWN,"&quot;Straight&quot; and \xe2\x80\x98curly\xe2\x80\x99 in the '"'"'60s","APFQK",1,1,1\r\n'
  printf 'DOWN,"<script>alert(1)</script> \\relax %%%%EOF","CRHSM",3,1,2\r\n'
  printf 'DOWN,"Stra\xc3\x9fe, \xc3\x85ngstr\xc3\xb6m, \xc5\x93uvre, fa\xc3\xa7ade","ETJUO",5,1,3\r\n'
} >> HOSTILE.GRD

# The texts each clue must show: its text without the tags of its markup,
# a character reference as its character; a reference (= or ~) names
# another clue and is left out.
expected_texts() { # puzzle
  sed -n 's/^[A-Z]*,"\([^=~"][^"]*\)".*/\1/p' "$1.GRD" |
    sed -E -e 's#</?(i|b|u|s|em|strong|sup|sub|big|small)>##g' -e 's#<br/?>##g' -e 's/&quot;/"/g' -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&amp;/\&/g' > "$1.texts"
}

browser=$(command -v chromium || command -v chromium-browser || true)
sandbox=""
[ "$(id -u)" = 0 ] && sandbox=--no-sandbox  # Chromium will not start as root without it
latex_ready() {
  command -v pdflatex > /dev/null || return 1
  for package in cwpuzzle lmodern geometry multicol; do kpsewhich $package.sty > /dev/null 2>&1 || return 1; done
}
kinds=""
[ -n "$browser" ] && kinds="$kinds HTML HTML-A4" || echo "skipped: Chromium not installed: HTML pages not measured"
latex_ready && kinds="$kinds LATEX LATEX-LETTER" || echo "skipped: pdflatex with cwpuzzle not installed: LaTeX pages not measured"
command -v ps2pdf > /dev/null && kinds="$kinds PS PSLETTER" || echo "skipped: ps2pdf not installed: PostScript pages not measured"
[ -z "$kinds" ] && exit 77

# One page set: its PDF in a directory of its own, then the measure.
render() { # kind puzzle
  local kind=$1 puzzle=$2 dir=$T/$1.$2 setup=${1%-*}
  mkdir -p "$dir" && cd "$dir" && cp "$T/$puzzle.GRD" "$T/$setup.GSU" . || return 1
  local ext=PS
  case $setup in HTML) ext=HTM ;; LATEX) ext=TEX ;; esac
  "$bin/GRD" /SOLVE /SETUP=$setup /CLUES=P.$ext /MATRIX=P.$ext $puzzle > grd.log 2>&1 ||
    { echo "GRD failed: $(cat grd.log)"; return 1; }
  case $kind in
    HTML | HTML-A4)
      # Chromium prints on Letter; the page itself names no paper, so A4 is
      # asked for through a copy.
      [ $kind = HTML-A4 ] && sed -i 's|</body>|<style>@page{size:A4}</style></body>|' P.HTM
      timeout 60 "$browser" --headless $sandbox --disable-gpu --no-first-run --disable-background-networking \
        --disable-component-update --disable-sync --user-data-dir="$dir/profile" --no-pdf-header-footer \
        --print-to-pdf="$dir/P.pdf" "file://$dir/P.HTM" > render.log 2>&1 ;;
    LATEX) pdflatex -interaction=nonstopmode -halt-on-error P.TEX > render.log 2>&1 ;;
    LATEX-LETTER) pdflatex -interaction=nonstopmode -halt-on-error '\def\paper{letterpaper}\input P.TEX' > render.log 2>&1 ;;
    *) ps2pdf -dPDFSETTINGS=/prepress P.PS P.pdf > render.log 2>&1 ;;
  esac
  [ -s P.pdf ] || { echo "does not render: $(tail -5 render.log)"; return 1; }
  "$measure" --text "$T/$puzzle.texts" P.pdf
  [ $? -le 1 ] || return 1  # 1: faults found, and reported
  headings $kind $puzzle P.pdf
}

# The pages a grid may take and the smallest clue type on them.
judge() { # kind puzzle measure-output
  local size pages type
  size=$(head -1 "$T/$2.GRD" | tr -d '\r' | awk -F, '{ print ($1 > $2 ? $1 : $2) }')
  pages=$(sed -n 's/^summary: \([0-9]*\) page.*/\1/p' "$3")
  type=$(sed -n 's/^summary: .*smallest text \([0-9.]*\) pt.*/\1/p' "$3")
  if [ "$size" -le 15 ]; then
    [ "$pages" = 1 ] && awk -v t="$type" 'BEGIN { exit !(t >= 8) }' || echo "FAULT a ${size}x$size takes $pages page(s) at $type pt: one at 8 pt or more expected"
  elif [ "$size" -ge 21 ]; then
    { [ "$pages" = 1 ] && awk -v t="$type" 'BEGIN { exit !(t >= 7) }'; } ||
      { [ "$pages" = 2 ] && awk -v t="$type" 'BEGIN { exit !(t >= 8) }'; } ||
      echo "FAULT a ${size}x$size takes $pages page(s) at $type pt: one at 7 pt or two at 8 expected"
  else
    [ "$pages" -le 2 ] || echo "FAULT a ${size}x$size takes $pages pages"
  fi
}

# A list's heading stands over clues of its own (not at the foot of a
# column or alone on a page), a last page holds more than a clue or two,
# and no down clue reads before the across heading: none stands above it
# on the first page.
headings() { # kind puzzle pdf
  local n pages
  pages=$(pdfinfo "$3" | sed -n 's/^Pages: *//p')
  for n in $(seq 1 "$pages"); do
    pdftotext -f $n -l $n -bbox "$3" - |
      sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="[0-9.]*" yMax="\([0-9.]*\)">\(.*\)<\/word>/\1 \2 \3 \4/p' |
      awk -v n=$n '{ x[NR] = $1; y[NR] = $2; h[NR] = $3 - $2; t[NR] = $4 }
        END { for (i = 1; i <= NR; i++) if (t[i] ~ /^(ACROSS|DOWN|Across|Down)$/) {
                alone = 1  # on its line but for "(continued)": not a word of a clue
                for (j = 1; j <= NR; j++)
                  if (j != i && t[j] != "(continued)" && y[j] < y[i] + h[i] / 2 && y[j] > y[i] - h[i] / 2 && x[j] > x[i] - 60 && x[j] < x[i] + 60) alone = 0
                if (!alone) continue
                under = 0
                for (j = 1; j <= NR && !under; j++)
                  under = x[j] > x[i] - 3 && x[j] < x[i] + 40 && y[j] > y[i] + h[i] / 2 && y[j] < y[i] + 3 * h[i]
                if (!under) print "FAULT page " n ": heading " t[i] " without clues"
              } }'
  done
  # A last page with next to nothing on it: a clue or two.
  if [ "$pages" -gt 1 ]; then
    n=$(pdftotext -f $pages -l $pages "$3" - | wc -w)
    [ "$n" -ge 20 ] || echo "FAULT page $pages: $n words, a page with next to nothing on it"
  fi
  sed -n 's/^DOWN,"\([A-Za-z]\{4,\}\)[^A-Za-z].*/\1/p' "$T/$2.GRD" | sort -u > "$T/$1.$2.downs"
  sed -n '2p' "$T/$2.GRD" | tr -c 'A-Za-z' '\n' | grep -v '^$' > "$T/$1.$2.title"
  pdftotext -f 1 -l 1 -bbox "$3" - | sed -n 's/.*yMin="\([0-9.]*\)".*>\(.*\)<\/word>/\1 \2/p' |
    awk -v downs="$T/$1.$2.downs" -v title="$T/$1.$2.title" '
      BEGIN { while ((getline v < downs) > 0) down[v] = 1; while ((getline v < title) > 0) delete down[v] }
      { y[NR] = $1; word[NR] = $2 }
      # The heading: ACROSS, or else the highest Across (others are words of clues).
      $2 == "ACROSS" && (upper == "" || $1 < upper) { upper = $1 }
      $2 == "Across" && (lower == "" || $1 < lower) { lower = $1 }
      END { across = upper != "" ? upper : lower
            for (i = 1; i <= NR; i++) if (across != "" && y[i] < across - 1 && (word[i] in down)) {
              print "FAULT page 1: \"" word[i] "\" of a down clue stands above the across heading"; exit } }'
}

job() { # kind puzzle
  local out=$T/$1.$2.measure
  render "$1" "$2" > "$out.raw" 2>&1 || echo "FAULT $1 of $2 not measured" >> "$out.raw"
  judge "$1" "$2" "$out.raw" >> "$out.raw"
  mv "$out.raw" "$out"
}

puzzles=$(ls *.GRD | sed 's/\.GRD$//')
for puzzle in $puzzles; do expected_texts $puzzle; done
# Four at a time: ctest counts the test as four jobs.
running=0
for kind in $kinds; do
  for puzzle in $puzzles; do
    job $kind $puzzle &
    running=$((running + 1))
    [ $running -ge 4 ] && { wait -n; running=$((running - 1)); }
  done
done
wait

failed=0
[ -n "$table" ] && : > "$table"
for kind in $kinds; do
  for puzzle in $puzzles; do
    out=$T/$kind.$puzzle.measure
    summary=$(sed -n 's/^summary: //p' "$out")
    echo "$kind $puzzle: ${summary:-not measured}"
    grep -q '^FAULT' "$out" && { sed -n "s/^FAULT/  $kind $puzzle:/p" "$out"; failed=1; }
    [ -n "$table" ] && echo "$kind $puzzle $summary" >> "$table"
  done
done
exit $failed
