#!/bin/bash
# Every published puzzle of the corpus through gridsmith export and import:
#   corpus_round_trip.sh BIN_DIR CORPUS_DIR SETUP_DIR CHECKER ORACLE CHECK_GSU
# Each export is checked by CHECKER (code of its own: the ipuz solution and
# numbers, every .puz checksum, the Exolve grid) and the ipuz and .puz files
# by ORACLE, a reader nobody here wrote (skipped with a message where node
# or the reader is not installed); the ipuz and .puz files are
# imported again, and GRD must print the same clue list and solved grid from
# the imported data file as from the original. A puzzle a format refuses is
# named with the reason. Then every published .puz file the corpus was made
# from is imported: GRD must take the data file without a fault and print
# the published solved grid (through CHECK_GSU), and a locked file must be
# refused. Without the corpus the test is skipped (77).
set -u
absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }
bin=$(cd "$1" && pwd) corpus=$2 setups=$(cd "$3" && pwd) checker=$(absolute "$4") oracle=$5 check_gsu=$(absolute "$6")
here=$(cd "$(dirname "$0")" && pwd)
if ! ls "$corpus"/*.GRD >/dev/null 2>&1; then
  echo "corpus not found at $corpus: skipped"
  exit 77
fi
if [ ! -x "$bin/gridsmith" ]; then
  echo "gridsmith is not built in $bin: skipped"
  exit 77
fi
if ! command -v node >/dev/null 2>&1; then
  echo "skipped: node is not installed (apt-get install nodejs): the independent reader's checks are left out"
  oracle=
elif [ ! -f "$oracle" ]; then
  echo "skipped: the independent reader is not installed ($oracle; scripts/install-oracle installs it with npm): its checks are left out"
  oracle=
fi
corpus=$(cd "$corpus" && pwd)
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
    printf '%s\t%s\t%s\t%s\n' "$format" "$out" "${grd%.GRD}.SOL" "$grd" >> "$T/exports"
    [ $format = exolve ] && continue
    printf '%s\t%s\t%s\n' "$out" "${grd%.GRD}.SOL" "$grd" >> "$T/readable"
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
# The published files, imported.
while IFS=$'\t' read -r name source key; do
  case "$name" in '#'*|'') continue ;; esac
  case "$source" in *.puz) ;; *) continue ;; esac
  format=published
  dir="$T/$name/published" && mkdir -p "$dir"
  "$bin/gridsmith" import "$corpus/src/$source" "$dir/PUB.GRD" 2> "$dir/import.err"
  status=$?
  if [ "$key" != - ]; then
    [ $status = 2 ] && grep -q 'locked' "$dir/import.err" || fail "a locked file was not refused: status $status"
    continue
  fi
  [ $status = 0 ] || { fail "import status $status: $(head -3 "$dir/import.err")"; continue; }
  grep -q ': error:' "$dir/import.err" && fail "import errors: $(head -3 "$dir/import.err")"
  (cd "$dir" && cp "$check_gsu" CHECK.GSU && "$bin/GRD" /SOLVE /SETUP=CHECK /CLUES=LIST /MATRIX=GRID PUB > stdout 2> stderr) ||
    { fail "GRD failed on the imported file: $(tail -3 "$dir/stderr")"; continue; }
  [ "$(wc -l < "$dir/stderr")" = 3 ] || fail "GRD reported: $(tail -n +4 "$dir/stderr" | head -3)"
  grep -q '^- Found at' "$dir/stdout" && fail "phantom words in the imported file"
  tr -d '\r' < "$dir/GRID.TXT" | cmp -s - "$corpus/$name.SOL" || fail "the grid differs from $name.SOL"
done < "$corpus/src/manifest.tsv"

# The exported files, each checked by code of its own and by the reader.
name=all format=-
python3 "$checker" "$T/exports" || fail "exported files are wrong"
if [ -n "$oracle" ]; then
  node "$here/oracle_check.mjs" "$oracle" "$T/readable" || fail "the independent reader disagrees"
fi
echo "$count puzzles through ipuz, .puz and Exolve; $refused refusals"
exit $failed
