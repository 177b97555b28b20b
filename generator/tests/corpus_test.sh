#!/bin/bash
# Every published puzzle of the corpus through the real GRD:
#   corpus_test.sh BIN_DIR CORPUS_DIR SETUP_DIR CHECK_GSU
# With the shipped GRD.GSU each puzzle must run without a fault or a phantom
# word; with CHECK.GSU its clue numbers must equal the published ones in the
# data file and its solved grid the .SOL file. The corpus is test data that
# stays outside the project: where it is absent the test is skipped (77).
set -u
bin=$1 corpus=$2 setups=$3 check=$4
if ! ls "$corpus"/*.GRD >/dev/null 2>&1; then
  echo "corpus not found at $corpus: skipped"
  exit 77
fi
T=$(mktemp -d "${TMPDIR:-/tmp}/corpus.XXXXXX")
trap 'rm -rf "$T"' EXIT
failed=0 count=0
fail() { echo "FAILED $name: $*"; failed=1; }
for grd in "$corpus"/*.GRD; do
  name=$(basename "$grd" .GRD)
  count=$((count + 1))
  rm -rf "$T/run" && mkdir "$T/run" && cd "$T/run" || exit 1
  cp "$grd" "$name.GRD" && cp "$setups/GRD.GSU" GRD.GSU && cp "$check" CHECK.GSU
  "$bin/GRD" /SOLVE "$name" > stdout 2> stderr
  status=$?
  [ $status = 0 ] || fail "status $status: $(tail -3 stderr)"
  [ "$(wc -l < stderr)" = 3 ] || fail "diagnostics: $(tail -n +4 stderr | head -5)"
  grep -q '^- Found at' stdout && fail "phantom words: $(grep '^- Found' stdout | head -3)"
  grep -q '^Utilization: [0-9]* of [0-9]* cells ([0-9.]*%)$' stdout || fail "no utilization line"
  [ -s "$name.TXT" ] || fail "no clue list written"

  "$bin/GRD" /SOLVE /SETUP=CHECK /CLUES=NUMBERS /MATRIX=GRID "$name" > /dev/null 2>&1 || fail "check run failed"
  tr -d '\r' < GRID.TXT > grid
  cmp -s grid "${grd%.GRD}.SOL" || fail "grid differs from $name.SOL: $(diff grid "${grd%.GRD}.SOL" | head -4)"
  # Published numbers: DIRECTION|number|text from the data file, as listed.
  perl -ne 'next if $. < 3; s/\r?\n$//; next unless /^(\w+),"(.*)","[^"]*",\d+,\d+,(\d+)$/;
            my ($dir, $text, $number) = ($1, $2, $3); print(($dir =~ /^A/i ? 0 : 1), "|$number|$text\n")' \
    "$name.GRD" | sort > published
  tr -d '\r' < NUMBERS.TXT | perl -ne 'if (/^(ACROSS|DOWN)$/) { $d = $1 eq "DOWN" ? 1 : 0 } else { print "$d|$_" }' |
    sort > generated
  cmp -s published generated || fail "clue numbers differ: $(diff published generated | head -4)"
done
echo "$count puzzles checked"
exit $failed
