#!/bin/bash
# Every published puzzle of the corpus through gridsmith export and import:
#   corpus_round_trip.sh BIN_DIR CORPUS_DIR SETUP_DIR CHECKER
# Each export is checked by CHECKER (code of its own: the ipuz solution and
# numbers, every .puz checksum, the Exolve grid); the ipuz and .puz files are
# imported again, and GRD must print the same clue list and solved grid from
# the imported data file as from the original. A puzzle a format refuses is
# named with the reason. Without the corpus the test is skipped (77).
set -u
bin=$1 corpus=$2 setups=$3 checker=$4
if ! ls "$corpus"/*.GRD >/dev/null 2>&1; then
  echo "corpus not found at $corpus: skipped"
  exit 77
fi
T=$(mktemp -d "${TMPDIR:-/tmp}/roundtrip.XXXXXX")
trap 'rm -rf "$T"' EXIT
failed=0 count=0 refused=0
fail() { echo "FAILED $name $format: $*"; failed=1; }

# GRD's clue list and solved grid of a data file, in directory $1.
print_with_grd() {
  (cd "$1" && cp "$setups/GRD.GSU" GRD.GSU && "$bin/GRD" /SOLVE /CLUES=LIST /MATRIX=GRID "$2" > stdout 2> stderr)
}

for grd in "$corpus"/*.GRD; do
  name=$(basename "$grd" .GRD) format=-
  count=$((count + 1))
  rm -rf "$T/$name" && mkdir -p "$T/$name/original" && cp "$grd" "$T/$name/original/$name.GRD"
  print_with_grd "$T/$name/original" "$name" || fail "GRD failed on the original"
  for format in ipuz puz exolve; do
    out="$T/$name/$name.$format"
    "$bin/gridsmith" export "$T/$name/original/$name.GRD" "$out" 2> "$T/$name/export.err"
    status=$?
    if [ $status = 1 ]; then
      echo "$name refused by $format: $(head -3 "$T/$name/export.err")"
      refused=$((refused + 1))
      continue
    fi
    [ $status = 0 ] || { fail "export status $status: $(head -3 "$T/$name/export.err")"; continue; }
    [ -s "$T/$name/export.err" ] && fail "export said: $(head -3 "$T/$name/export.err")"
    python3 "$checker" "$format" "$out" "${grd%.GRD}.SOL" "$grd" || fail "the exported file is wrong"
    [ $format = exolve ] && continue
    back="$T/$name/back-$format"
    mkdir "$back"
    "$bin/gridsmith" import "$out" "$back/BACK.GRD" 2> "$T/$name/import.err"
    status=$?
    [ $status = 0 ] || { fail "import status $status: $(head -3 "$T/$name/import.err")"; continue; }
    [ -s "$T/$name/import.err" ] && fail "import said: $(head -3 "$T/$name/import.err")"
    print_with_grd "$back" BACK || { fail "GRD failed on the imported file: $(tail -3 "$back/stderr")"; continue; }
    grep -q '^- Found at' "$back/stdout" && fail "phantom words in the imported file"
    cmp -s "$T/$name/original/LIST.TXT" "$back/LIST.TXT" ||
      fail "clue list differs: $(diff "$T/$name/original/LIST.TXT" "$back/LIST.TXT" | head -4)"
    cmp -s "$T/$name/original/GRID.TXT" "$back/GRID.TXT" || fail "solved grid differs"
  done
done
echo "$count puzzles through ipuz, .puz and Exolve; $refused refusals"
exit $failed
