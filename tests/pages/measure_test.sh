#!/bin/bash
# measure-pdf judged on pages drawn here in PostScript, one fault each, and
# on a sound page that must pass: each fault must be named and fail the page.
#   measure_test.sh MEASURE_PDF
set -u
measure=$1
command -v ps2pdf > /dev/null || { echo "skipped: ps2pdf not installed: no pages to measure"; exit 77; }
T=$(mktemp -d "${TMPDIR:-/tmp}/measure.XXXXXX")
trap 'rm -rf "$T"' EXIT
failed=0

# A cell 30 pt wide at (100,700) with its number and letter, and a clue.
sound='/cell { 100 700 30 30 rectstroke } def
/number { /Helvetica findfont 6 scalefont setfont 102 722 moveto (12) show } def
/letter { /Helvetica findfont 18 scalefont setfont 108 704 moveto (A) show } def
/clue { /Times-Roman findfont 9 scalefont setfont 100 600 moveto (Clue text here) show } def'
# name | PostScript drawing | what the report must say ("" for none)
cases=(
  "sound|cell number letter clue|"
  "overlap|cell number letter clue /Times-Roman findfont 9 scalefont setfont 104 601 moveto (Other words) show|overlaps"
  "scripts|cell number letter clue /T { /Times-Roman findfont exch scalefont setfont moveto show } def (x) 100 580 9 T (2) 104.5 583 6 T (H) 120 580 9 T (2) 126.5 578 6 T (O) 129.5 580 9 T|"
  "touching|cell letter /Helvetica findfont 6 scalefont setfont 106 712 moveto (12) show clue|from its letter"
  "grey-text|cell number letter 0.07 setgray clue|drawn in"
  "grey-line|0.5 setgray cell 0 setgray number letter clue|a line drawn in"
  "outside|cell number letter clue /Times-Roman findfont 9 scalefont setfont 590 600 moveto (Edge) show|outside the margins"
  "missing-text|cell number letter /Times-Roman findfont 9 scalefont setfont 100 600 moveto (Clue t\\\\342xt here) show|text missing: Clue text here"
  "small-text|cell number letter /Times-Roman findfont 5 scalefont setfont 100 600 moveto (Clue text here) show|under 7.00 pt"
  "two-pages|cell number letter clue showpage clue|2 pages"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name drawing expected <<< "$case"
  printf '%%!PS\n<< /PageSize [595 842] >> setpagedevice\n%s\n%s\nshowpage\n' "$sound" "$drawing" > "$T/$name.ps"
  ps2pdf -dPDFSETTINGS=/prepress "$T/$name.ps" "$T/$name.pdf" || { echo "$name: ps2pdf failed"; failed=1; continue; }
  echo 'Clue text here' > "$T/texts"
  "$measure" --min-text 7 --pages 1 --text "$T/texts" "$T/$name.pdf" > "$T/$name.out" 2>&1
  status=$?
  [ $status = 77 ] && { echo "skipped: $(cat "$T/$name.out")"; exit 77; }
  if [ -z "$expected" ]; then
    [ $status = 0 ] || { echo "$name: a sound page is faulted:"; cat "$T/$name.out"; failed=1; }
  else
    [ $status = 1 ] && grep -q "^FAULT.*$expected" "$T/$name.out" ||
      { echo "$name: not reported as '$expected' (status $status):"; cat "$T/$name.out"; failed=1; }
  fi
done
# The standard fonts left out of the file: named as not embedded.
printf '%%!PS\n%s\ncell number letter clue showpage\n' "$sound" > "$T/fonts.ps"
ps2pdf "$T/fonts.ps" "$T/fonts.pdf"
"$measure" "$T/fonts.pdf" > "$T/fonts.out"
[ $? = 1 ] && grep -q '^FAULT font Helvetica not embedded' "$T/fonts.out" ||
  { echo "fonts: an unembedded font is not reported:"; cat "$T/fonts.out"; failed=1; }
# Text with the characters SVG and XML escape (< & " >) is measured, and a
# line broken after its own hyphen (which pdftotext takes out when it joins
# the lines) is found.
printf '%%!PS\n<< /PageSize [595 842] >> setpagedevice\n%s\ncell number letter /Times-Roman findfont 9 scalefont setfont 100 600 moveto (<b> & "x" of 49-) show 100 589 moveto (Across here) show showpage\n' "$sound" > "$T/specials.ps"
ps2pdf -dPDFSETTINGS=/prepress "$T/specials.ps" "$T/specials.pdf"
printf '<b> & "x" of 49-Across here\n' > "$T/specials.txt"
"$measure" --text "$T/specials.txt" "$T/specials.pdf" > "$T/specials.out" 2>&1 ||
  { echo "specials: not measured, or its text not found:"; cat "$T/specials.out"; failed=1; }
# The gap measured is the space between the inked glyphs: 12 at 6 pt ends
# on its baseline (722), A at 18 pt rises 0.729 em above 704: 4.88 pt.
grep -qE 'number-to-letter gap 4\.(8[5-9]|9[01]) pt' "$T/sound.out" ||
  { echo "sound: the number-to-letter gap is not the space between the glyphs:"; cat "$T/sound.out"; failed=1; }
exit $failed
