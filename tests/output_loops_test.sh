#!/bin/bash
# Concurrency and signal loops on the outputs of the real programs, each loop
# bounded in time (LOOP_SECONDS, 8 by default) so that the whole stays well
# under a minute:
#   same-file   4 GRD runs at once, one name for clue list and grid: every
#               round ends with the clue list and the grid in the file;
#   hard-link   4 GRD runs at once on a file with a second hard link, each
#               from a data file of another size: the file always holds one
#               run's whole output (no mixture, no zero bytes);
#   signals     SIGINT, SIGTERM, SIGHUP at random moments of a run: the file
#               is old or new and no temporary file is left;
#   sigkill     SIGKILL at random moments of a rewrite in place: the file is
#               old or new, or its old content is whole in the copy beside it
#               (NAME.gridsmith-old-PID); nothing else is left.
#
#   output_loops_test.sh BIN_DIR
set -u
bin=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
seconds=${LOOP_SECONDS:-8}
T=$(mktemp -d "${TMPDIR:-/tmp}/loops.XXXXXX")
trap 'rm -rf "$T"' EXIT
cd "$T" || exit 1
cp "$source_dir/setups/GRD.GSU" .
failures=0

# A data file of N across clues, one every other row of a 3-wide grid.
rows() {
  echo "3,$(($1 * 2 - 1))"
  echo '"Rows","Gridsmith"'
  for ((i = 1; i <= $1; i++)); do echo "ACROSS,\"Pet number $i\",\"CAT\",1,$((i * 2 - 1)),$i"; done
}

grd() { "$bin/GRD" "$@" > /dev/null 2>&1; }

# Seconds since the loop began, whole.
started() { start=$SECONDS; }
time_left() { [ $((SECONDS - start)) -lt "$seconds" ]; }

report() {  # NAME ROUNDS BAD WHAT
  echo "$1: $3 of $2 rounds $4"
  [ "$3" -eq 0 ] || failures=$((failures + 1))
}

# ---------------------------------------------------------------- same-file
rows 40 > SAME.GRD
grd SAME /CLUES=OUT.TXT /MATRIX=OUT.TXT && mv OUT.TXT SAME.REF
rounds=0 bad=0
started
while time_left; do
  pids=()
  for i in 1 2 3 4; do grd SAME /CLUES=OUT.TXT /MATRIX=OUT.TXT & pids+=($!); done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  cmp -s OUT.TXT SAME.REF && [ $status = 0 ] || bad=$((bad + 1))
  rounds=$((rounds + 1))
done
report same-file $rounds $bad "lacked the clue list or the grid"
rm -f OUT.TXT

# ---------------------------------------------------------------- hard-link
for n in 1 2 3 4; do
  rows $((n * 60)) > "H$n.GRD"
  grd "H$n" /CLUES=OUT.TXT /MATRIX=OUT.TXT && mv OUT.TXT "H$n.REF"
done
echo start > OUT.TXT
ln OUT.TXT LINK.TXT
rounds=0 bad=0
started
while time_left; do
  pids=()
  for n in 1 2 3 4; do grd "H$n" /CLUES=OUT.TXT /MATRIX=OUT.TXT & pids+=($!); done
  status=0
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
  whole=no
  for n in 1 2 3 4; do cmp -s LINK.TXT "H$n.REF" && whole=yes; done
  [ $whole = yes ] && [ $status = 0 ] || bad=$((bad + 1))
  rounds=$((rounds + 1))
done
report hard-link $rounds $bad "held no run's whole output"
rm -f OUT.TXT LINK.TXT

# The old and new content of a large output, for the signal loops.
rows 2000 > BIG.GRD
grd BIG /CLUES=BIG.NEW /MATRIX=BIG.NEW
rows 1000 > OLD.GRD
grd OLD /CLUES=BIG.OLD /MATRIX=BIG.OLD
# A random moment within one run of GRD on BIG.GRD, in seconds.
begun=$(date +%s%N)
grd BIG /CLUES=BIG.NEW /MATRIX=BIG.NEW
run_ns=$(($(date +%s%N) - begun))
moment() { printf '0.%09d' $(((RANDOM * 32768 + RANDOM) % run_ns)); }
for made in SAME.REF H1.REF H2.REF H3.REF H4.REF BIG.NEW BIG.OLD; do
  [ -s $made ] || { echo "GRD did not make $made" >&2; exit 1; }
done

# Leftovers other than those allowed (the pattern given, or none).
leftovers() { ls -A | grep -v -E '^(GRD\.GSU|[A-Z0-9]+\.(GRD|REF|NEW|OLD)|OUT\.TXT|LINK\.TXT)$' | grep -v -E "${1:-^$}"; }

# ---------------------------------------------------------------- signals
rounds=0 bad=0 ended=0
started
while time_left; do
  cp BIG.OLD OUT.TXT
  [ $((rounds % 2)) = 1 ] && ln OUT.TXT LINK.TXT  # every other round rewritten in place
  "$bin/GRD" BIG /CLUES=OUT.TXT /MATRIX=OUT.TXT > /dev/null 2>&1 &
  pid=$!
  sleep "$(moment)"
  kill -s "$(echo INT TERM HUP | cut -d' ' -f$((RANDOM % 3 + 1)))" $pid 2> /dev/null
  wait $pid 2> /dev/null
  [ $? -gt 128 ] && ended=$((ended + 1))
  { cmp -s OUT.TXT BIG.OLD || cmp -s OUT.TXT BIG.NEW; } && [ -z "$(leftovers)" ] || bad=$((bad + 1))
  rm -f OUT.TXT LINK.TXT
  rounds=$((rounds + 1))
done
report signals $rounds $bad "left a torn file or a temporary ($ended ended by the signal)"

# ---------------------------------------------------------------- sigkill
rounds=0 bad=0 torn=0 ended=0
started
while time_left; do
  cp BIG.OLD OUT.TXT
  ln OUT.TXT LINK.TXT
  "$bin/GRD" BIG /CLUES=OUT.TXT /MATRIX=OUT.TXT > /dev/null 2>&1 &
  pid=$!
  sleep "$(moment)"
  kill -KILL $pid 2> /dev/null
  wait $pid 2> /dev/null
  [ $? -gt 128 ] && ended=$((ended + 1))
  if ! cmp -s OUT.TXT BIG.OLD && ! cmp -s OUT.TXT BIG.NEW; then
    torn=$((torn + 1))
    cmp -s "OUT.TXT.gridsmith-old-$pid" BIG.OLD || bad=$((bad + 1))
  fi
  [ -z "$(leftovers "^OUT\.TXT\.gridsmith-(new|old)-$pid\$")" ] || bad=$((bad + 1))
  rm -f OUT.TXT LINK.TXT OUT.TXT.gridsmith-* .gridsmith-*
  rounds=$((rounds + 1))
done
report sigkill $rounds $bad "lost the old content or left an unnamed temporary ($ended killed, $torn inside the rewrite)"

exit $((failures > 0))
