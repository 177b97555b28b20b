#!/bin/bash
# Prints every puzzle of the corpus, the examples and a hostile puzzle with
# `gridsmith print` and measures each page as it would go to print:
#   print_render_test.sh BIN_DIR CORPUS_DIR EXAMPLES_DIR MEASURE_PDF CLUE_TEXTS
# Each puzzle three ways: on A4 (the type goals: a grid up to 17 wide on one
# page at 8 pt or more; a larger one on one page at 7 pt or more, or two at
# 8 pt or more), on Letter with its solution, and solved. Every page: no two
# words' inked boxes overlap, numbers at least 4 pt and 1 pt clear of their
# letters, nothing in the 15 mm margins, every clue's text present as itself,
# fonts embedded, text and lines pure black. The corpus is skipped where it
# is absent; without poppler or mupdf the test is skipped (77).
set -u
bin=$1 corpus=$2 examples=$3 measure=$4 clue_texts=$5
command -v python3 > /dev/null || { echo "python3 is not installed (apt-get install python3): skipped"; exit 77; }
command -v pdfinfo > /dev/null ||
  { echo "pdfinfo is not installed (apt-get install poppler-utils): skipped"; exit 77; }
T=$(mktemp -d "${TMPDIR:-/tmp}/print-render.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T" || exit 1
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# The hostile puzzle: the specials of TeX, PostScript and HTML, markup, tags
# that are not markup, straight and curly quotes with apostrophes, accents
# (and a byte that is no UTF-8, its CP437 character), Greek, Cyrillic and an
# arrow that the text font may lack (fontconfig's fallback), a tab, and a
# word of 130 characters that must break within its column.
long_word=https://example.org/$(printf 'abcdefghij%.0s' {1..11})
specials='{ } \\ # $ %% & ^ _ ~ ( ) [ ] <script>alert(1)</script> &lt;b&gt; a,,b a--b tab\there'
quotes="'round the '60s, rock 'n' roll, &quot;straight&quot; \xe2\x80\x98curly\xe2\x80\x99 <i>italic</i> <b>bold</b> x<sup>2</sup> H<sub>2</sub>O"
accents='Caf\x82 na\xc3\xafve \xc3\x86r\xc3\xb8 \xce\xb1\xce\xb2\xce\xb3 \xd0\xb6\xd0\xb8 \xe2\x86\x92 end'
printf '4,3\r\n"Hostile <i>Caf\xc3\xa9</i> &amp; \xe2\x80\x9cCo\xe2\x80\x9d","{TeX} (PS) \\\\ <Setter>"\r\nACROSS,"%s","ABCD",1,1,1\r\nDOWN,"%s %s","AXE",1,1,1\r\nDOWN,"Address %s","DOG",4,1,4\r\n' \
  "$(printf "$specials")" "$(printf "$quotes")" "$(printf "$accents")" "$long_word" > HOSTILE.GRD
[ "$(wc -L < HOSTILE.GRD)" -le 256 ] || fail "the hostile puzzle has a line over 255 characters"

puzzles=("$examples"/*.GRD HOSTILE.GRD)
[ -d "$corpus" ] && puzzles+=("$corpus"/*.GRD) || echo "corpus $corpus absent: only the examples and the hostile puzzle printed"

# measure KIND PUZZLE PDF OPTIONS...: the measure's summary as a table row.
measure() {
  local kind=$1 name=$2 pdf=$3; shift 3
  "$measure" --margin 42 --min-number 4 --text "$name.txt" "$@" "$pdf" > "$pdf.measure" 2>&1
  local status=$?
  [ $status = 77 ] && { cat "$pdf.measure"; return; }
  [ $status = 0 ] || { fail "$kind of $name:"; grep -v '^page' "$pdf.measure"; }
  printf '%-9s %-13s %s\n' "$name" "$kind" "$(sed -n 's/^summary: //p' "$pdf.measure")"
}

# One puzzle printed three ways and measured; its rows and faults in NAME.rows.
print_puzzle() { # puzzle
  local puzzle=$1 name width height side
  name=$(basename "$puzzle" .GRD)
  "$clue_texts" "$puzzle" > "$name.txt"
  IFS=, read -r width height < <(head -1 "$puzzle" | tr -d '\r')
  side=$(( width > height ? width : height ))
  "$bin/gridsmith" print "$puzzle" "$name-a4.pdf" || { fail "gridsmith print $name"; return; }
  if [ "$side" -le 17 ]; then
    measure A4 "$name" "$name-a4.pdf" --pages 1 --min-text 8
  elif [ "$(pdfinfo "$name-a4.pdf" | sed -n 's/^Pages: *//p')" = 1 ]; then
    measure A4 "$name" "$name-a4.pdf" --pages 1 --min-text 7
  else
    measure A4 "$name" "$name-a4.pdf" --pages 2 --min-text 8
  fi
  "$bin/gridsmith" print --paper=letter --with-solution "$puzzle" "$name-letter.pdf" &&
    measure "Letter+sol." "$name" "$name-letter.pdf" || fail "gridsmith print --with-solution $name"
  "$bin/gridsmith" print --solution "$puzzle" "$name-solved.pdf" &&
    measure "solved" "$name" "$name-solved.pdf" || fail "gridsmith print --solution $name"
  [ $failed = 0 ] || touch "$name.failed"
}

# Four puzzles at a time, the rows printed in the puzzles' order.
running=0
for puzzle in "${puzzles[@]}"; do
  print_puzzle "$puzzle" > "$(basename "$puzzle" .GRD).rows" 2>&1 &
  running=$((running + 1))
  [ $running -lt 4 ] || { wait -n; running=$((running - 1)); }
done
wait
for puzzle in "${puzzles[@]}"; do
  name=$(basename "$puzzle" .GRD)
  grep -q 'not installed: pages not measured' "$name.rows" && { cat "$name.rows"; exit 77; }
  cat "$name.rows"
  [ -e "$name.failed" ] && failed=1
done
exit $failed
