#!/bin/sh
# Composing in GRDEDIT's grid view in a real terminal (tmux, UTF-8): a 5 x 5
# from nothing at 80 x 25 and at 120 x 40, its clues typed in the form, then
# saved and read by GRD; blocks under each symmetry; a block that splits a
# light and its removal joining them again; undo of each kind of step.
# Prints the keystrokes the 5 x 5 took. Exits 77 (skipped) without tmux.
editor="$1"
generator="$2"
setups="$3"
corpus="$4"
checker="$(cd "$(dirname "$0")/../../bench" && pwd)/fill_check.py"
name="compose terminal test"
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

presses=0
keys() { tm send-keys -t test "$@"; presses=$((presses + $#)); sleep 0.15; }
text() { tm send-keys -t test -l "$1"; presses=$((presses + ${#1})); sleep 0.15; }
downs() { n=$1; while [ "$n" -gt 0 ]; do keys Down; n=$((n - 1)); done; }
expect_file() { # path expected-bytes(printf format)
  printf "$2" > "$work/expected"
  cmp -s "$work/expected" "$1" || { fail "$1 is not as expected"; od -c "$1" | head -30; }
}
# Save As NAME from the main menu, then back at the main menu.
save_as() { keys s s Enter; wait_for "Display files matching template:"; keys Tab Tab; text "$1"; keys Enter
  wait_for "Select an operation"; }
# The text of the pane's rows 2-6 between the frame and the divider: the grid.
grid_rows() { pane | sed -n '2,6p' | LC_ALL=C.UTF-8 sed 's/^.//; s/.\(.\)/\1/g; s/▒/#/g' | LC_ALL=C.UTF-8 cut -c1-5; }
clue() { keys Enter; wait_for "Clue?"; text "$1"; keys Enter; wait_for "F6 blocks:"; }

mkdir -p "$work/dir"
cp "$setups/GRD.GSU" "$work/dir/"

# --- a 5 x 5 from nothing, at two sizes of terminal
compose() { # cols rows tag
  presses=0
  start_pane "$1" "$2" "$3" "$work/dir" "\"$editor\""
  wait_for "Select an operation" || return
  keys D D Enter                               # Display/Edit Crossword
  wait_for "Width?"; keys Down; text 5; keys Enter
  wait_for "Height?"; keys Down; text 5; keys Enter
  wait_for "Title?"; text "Crane"; keys Enter
  wait_for "Author?"; keys Enter                # no author: an empty one
  wait_for "Select an operation"; keys F2
  wait_for "F6 blocks: rotational-180" || fail "$3: an open grid does not start with rotational-180"
  keys Down Right '#' Right Right '#'          # four blocks: two, each with its partner
  keys Home; text CRANEABACIEJECT              # the across lights, one after the other
  keys Home Space; text CHASEAWAKEEDICT        # the down lights
  [ "$(grid_rows | tr '\n' ' ')" = "CRANE H#W#D ABACI S#K#C EJECT " ] \
    || { fail "$3: the grid is not as typed"; grid_rows; }
  keys Home; clue "Pursue"; keys Tab; clue "Wide awake"; keys Tab; clue "Ruling"
  keys Tab; clue "Lifting bird"; keys Tab; clue "Counting frames"; keys Tab; clue "Throw out"
  pane | grep -qF "5 Across (5) EJECT" || fail "$3: the panel does not show the current across light"
  pane | grep -qF "Throw out" || fail "$3: the panel does not show the clue's text"
  keys Escape; wait_for "Select an operation"
  save_as CRANE
  echo "$3: the 5 x 5 from nothing took $presses keystrokes"
  keys q Enter; check_given_back "$3" 0
  expect_file "$work/dir/CRANE.GRD" '5,5\r\n"Crane",""\r\nACROSS,"Counting frames","ABACI",1,3,4\r\nDOWN,"Wide awake","AWAKE",3,1,2\r\nDOWN,"Pursue","CHASE",1,1,1\r\nACROSS,"Lifting bird","CRANE",1,1,1\r\nDOWN,"Ruling","EDICT",5,1,3\r\nACROSS,"Throw out","EJECT",1,5,5\r\n'
  (cd "$work/dir" && "$generator" /SOLVE CRANE > "$work/grd.out" 2>&1) || { fail "$3: GRD refused the file"; cat "$work/grd.out"; }
  grep -q "0 errors detected" "$work/grd.out" || fail "$3: GRD found errors"
  matrix=$(sed -n 's/^Writing matrix to file //p' "$work/grd.out" | tr -d '\r')
  tr -d '\r' < "$work/dir/$matrix" > "$work/matrix"
  for line in '|1  C|   R|2  A|   N|3  E|' '|   H|####|   W|####|   D|' '|4  A|   B|   A|   C|   I|' \
              '|   S|####|   K|####|   C|' '|5  E|   J|   E|   C|   T|'; do
    grep -qF "$line" "$work/matrix" || { fail "$3: GRD's grid lacks $line"; cat "$work/matrix"; }
  done
  tr -d '\r' < "$work/dir/CRANE.TXT" > "$work/clues"
  for line in "1  Lifting bird" "4  Counting frames" "5  Throw out" "1  Pursue" "2  Wide awake" "3  Ruling"; do
    grep -qF "$line" "$work/clues" || { fail "$3: GRD's clue list lacks $line"; cat "$work/clues"; }
  done
  rm -f "$work/dir/CRANE.GRD" "$work/dir/CRANE.TXT" "$work/dir/$matrix"
}
compose 80 25 small
compose 120 40 large

# --- a larger terminal shows more of a large grid, and a wider panel
printf '40,40\r\n"Big","Me"\r\nACROSS,"a","TOP",1,1,1\r\nACROSS,"b","END",38,36,2\r\n' > "$work/dir/BIG.GRD"
start_pane 120 40 big "$work/dir" "\"$editor\"" big
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"; keys F2
# The list stands on END (38,36): the view centred on it shows 36 rows and 34 cells.
wait_for "Grid 40 by 40: rows 5-40, columns 7-40" || fail "120 x 40 does not show 36 rows and 34 cells"
keys Escape; wait_for "Select clue to edit"; keys Escape; wait_for "Select an operation"; keys q Enter
check_given_back big 0

# --- blocks under each symmetry on an open 5 x 5
printf '5,5\r\n"Open","Me"\r\n' > "$work/dir/OPEN.GRD"
start_pane 80 25 symmetry "$work/dir" "\"$editor\"" open
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Nothing to edit"; keys Space; wait_for "Select an operation"; keys F2
wait_for "F6 blocks: rotational-180"
for expected in "rotational-180:#???? ????? ????? ????? ????#" "rotational-90:#???# ????? ????? ????? #???#" \
                "left-right:#???# ????? ????? ????? ?????" "up-down:#???? ????? ????? ????? #????" \
                "none:#???? ????? ????? ????? ?????"; do
  symmetry=${expected%%:*}
  wait_for "F6 blocks: $symmetry" || continue
  keys '#'
  [ "$(grid_rows | tr '\n' ' ')" = "${expected#*:} " ] || { fail "# under $symmetry"; grid_rows; }
  keys '#'                                        # and opened again
  [ "$(grid_rows | tr '\n' ' ')" = "????? ????? ????? ????? ????? " ] || { fail "# again under $symmetry"; grid_rows; }
  keys F6
done
keys Escape; wait_for "Select an operation"; keys q Enter; wait_for "Abandon changes?"; keys Down Enter
check_given_back symmetry 0

# --- a block splits a light and its removal joins them; undo of each step
printf '5,3\r\n"Carts","Me"\r\nACROSS,"Wagons","CARTS",1,1,1\r\nDOWN,"Taxi","CAB",1,1,1\r\nDOWN,"Pebble","ROK",3,1,2\r\nACROSS,"Bicycles","BIKES",1,3,4\r\nDOWN,"Help","SOS",5,1,3\r\n' > "$work/dir/CARTS.GRD"
start_pane 80 25 split "$work/dir" "\"$editor\"" carts
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"; keys Escape; wait_for "Select an operation"; save_as LOADED
keys F2; wait_for "F6 blocks:"
keys F6; wait_for "F6 blocks: left-right"      # no rotational-90: the grid is not square
keys F6; wait_for "F6 blocks: up-down"; keys F6; wait_for "F6 blocks: none"
keys Right Right '#'; keys Escape; wait_for "Select an operation"; save_as SPLIT
keys F2; wait_for "F6 blocks: none"; keys Right Right '#'; keys Escape; wait_for "Select an operation"; save_as JOINED
keys F2; wait_for "F6 blocks: none"; keys Right Right; text R; keys Escape; wait_for "Select an operation"; save_as LETTER
keys F2; wait_for "F6 blocks: none"; keys Enter; wait_for "Clue?"; keys Down; text "Carriages"; keys Enter
wait_for "F6 blocks:"; keys Escape; wait_for "Select an operation"; save_as TEXT
keys F2; wait_for "F6 blocks:"; keys C-z; keys Escape; wait_for "Select an operation"; save_as UNTEXT
keys F2; wait_for "F6 blocks:"; keys C-z; keys Escape; wait_for "Select an operation"; save_as UNLETTER
keys F2; wait_for "F6 blocks:"; keys C-z; keys Escape; wait_for "Select an operation"; save_as UNJOIN
keys F2; wait_for "F6 blocks:"; keys C-z; keys Escape; wait_for "Select an operation"; save_as UNSPLIT
keys q Enter; check_given_back split 0
expect_file "$work/dir/SPLIT.GRD" '5,3\r\n"Carts","Me"\r\nACROSS,"Bicycles","BIKES",1,3,5\r\nACROSS,"Wagons","CA",1,1,1\r\nDOWN,"Taxi","CAB",1,1,1\r\nDOWN,"","OK",3,2,4\r\nDOWN,"Help","SOS",5,1,3\r\nACROSS,"","TS",4,1,2\r\n'
expect_file "$work/dir/JOINED.GRD" '5,3\r\n"Carts","Me"\r\nDOWN,"","?OK",3,1,2\r\nACROSS,"Bicycles","BIKES",1,3,4\r\nACROSS,"Wagons","CA?TS",1,1,1\r\nDOWN,"Taxi","CAB",1,1,1\r\nDOWN,"Help","SOS",5,1,3\r\n'
expect_file "$work/dir/LETTER.GRD" '5,3\r\n"Carts","Me"\r\nACROSS,"Bicycles","BIKES",1,3,4\r\nDOWN,"Taxi","CAB",1,1,1\r\nACROSS,"Wagons","CARTS",1,1,1\r\nDOWN,"","ROK",3,1,2\r\nDOWN,"Help","SOS",5,1,3\r\n'
expect_file "$work/dir/TEXT.GRD" '5,3\r\n"Carts","Me"\r\nACROSS,"Bicycles","BIKES",1,3,4\r\nDOWN,"Taxi","CAB",1,1,1\r\nACROSS,"Carriages","CARTS",1,1,1\r\nDOWN,"","ROK",3,1,2\r\nDOWN,"Help","SOS",5,1,3\r\n'
# Saved with an unknown letter: gridsmith check names it, GRD refuses the file.
(cd "$work/dir" && "$generator" JOINED > "$work/grd.out" 2>&1) && fail "GRD took a file with a letter to fill"
grep -qF "Invalid solution ?OK to clue" "$work/grd.out" || { fail "GRD's message"; cat "$work/grd.out"; }
"$(dirname "$generator")/gridsmith" check "$work/dir/JOINED.GRD" > "$work/check.out" 2>&1
grep -qF "1 of 5 letters of 1 Across are not yet filled" "$work/check.out" || { fail "check's message"; cat "$work/check.out"; }
cmp -s "$work/dir/UNTEXT.GRD" "$work/dir/LETTER.GRD" || fail "undo of a clue's text"
cmp -s "$work/dir/UNLETTER.GRD" "$work/dir/JOINED.GRD" || fail "undo of a letter"
cmp -s "$work/dir/UNJOIN.GRD" "$work/dir/SPLIT.GRD" || fail "undo of a block removed"
cmp -s "$work/dir/UNSPLIT.GRD" "$work/dir/LOADED.GRD" || fail "undo of a block: not the table as loaded"

# --- F4 and F5 on a corpus block pattern, the fill checked by code of its own
list=/usr/share/dict/american-english-large
if [ -f "$corpus/BP001.SOL" ] && [ -f "$list" ] && command -v python3 >/dev/null; then
  LC_ALL=C grep -x '[A-Za-z]*' "$list" | tr a-z A-Z | LC_ALL=C sort -u > "$work/LIST"
  python3 "$checker" pattern "$corpus/BP001.SOL" "$work/dir/PATTERN.GRD"
  python3 - "$checker" "$corpus/BP001.SOL" "$work/pattern" <<'PY'
import os, sys
sys.dont_write_bytecode = True  # no cache left beside the checker in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
import fill_check as check
open(sys.argv[3], "w").write("\n".join(check.pattern_of_solution(open(sys.argv[2]).read())) + "\n")
PY
  start_pane 80 25 fill "$work/dir" env "GRIDSMITH_WORDS=$work/LIST" "\"$editor\"" pattern
  wait_for "Press any key to continue" || exit 1
  keys Space; wait_for "Select clue to edit"; keys Escape; wait_for "Select an operation"; keys F2
  wait_for "F6 blocks:"; keys F4
  wait_for "Words for 1 Across" || fail "F4 did not list the words that fit"
  keys Escape; wait_for "F6 blocks:"
  keys F5; sleep 1; wait_for "F6 blocks:"
  pane | grep -qF "not yet filled" && fail "F5 left cells to fill"
  keys C-z; sleep 0.3
  pane | grep -qF "not yet filled" || fail "the fill was not undone in one step"
  keys C-y; keys Escape; wait_for "Select an operation"; save_as FILLED
  keys q Enter; check_given_back fill 0
  python3 - "$checker" "$work/pattern" "$work/dir/FILLED.GRD" "$work/LIST" <<'PY' || fail "the fill is not sound"
import os, sys
sys.dont_write_bytecode = True  # no cache left beside the checker in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
import fill_check as check
pattern = open(sys.argv[2]).read().split()
filled = check.grid_of_data_file(open(sys.argv[3], newline="").read())
entries = set(open(sys.argv[4]).read().split())
faults = ["the clues clash"] if filled is None else check.check(pattern, filled, entries)
for fault in faults: print(fault)
sys.exit(1 if faults else 0)
PY
else
  echo "no corpus, wamerican-large or python3: F4 and F5 on a corpus pattern are not checked"
fi

finish
