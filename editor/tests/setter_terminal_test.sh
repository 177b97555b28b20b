#!/bin/sh
# GRDEDIT's keys for the setter in a real terminal: a tmux pane of 80 x 25 in
# a UTF-8 locale. The grid view of a corpus puzzle and of a faulty file,
# undo and redo with the saved files compared byte for byte, accents shown
# and typed, a 200-character clue, the list keeping its place, find and
# help. Exits 77 (skipped) when tmux is not installed.
editor="$1"
corpus="$2"
name="setter terminal test"
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

keys() { tm send-keys -t test "$@"; sleep 0.15; }
text() { tm send-keys -t test -l "$1"; sleep 0.15; }
downs() { n=$1; while [ "$n" -gt 0 ]; do tm send-keys -t test Down; n=$((n - 1)); done; sleep 0.1; }
start() { run_tag=$1; shift; start_pane 80 25 "$run_tag" "$work/dir" "\"$editor\"" "$@"; }
expect_file() { # path expected-bytes(printf format)
  printf "$2" > "$work/expected"
  cmp -s "$work/expected" "$1" || { fail "$1 is not as expected"; od -c "$1" | head -20; }
}
# Save As NAME from the main menu, then back at the main menu.
save_as() { downs 2; keys Enter; wait_for "Display files matching template:"; keys Tab Tab; text "$1"; keys Enter
  wait_for "Select an operation"; }

mkdir -p "$work/dir"
pets='3,3\r\n"Pets","Ann"\r\nACROSS,"Feline","CAT",1,1,1\r\nDOWN,"Milk","COW",1,1,1\r\nDOWN,"Bath","TUB",3,1,2\r\n'
printf "$pets" > "$work/dir/PETS.GRD"

# --- the grid view of a published puzzle shows its grid
if [ -f "$corpus/BP001.GRD" ]; then
  cp "$corpus/BP001.GRD" "$work/dir/"
  start corpus bp001
  wait_for "Press any key to continue" || exit 1
  keys Space; wait_for "Select clue to edit"; keys F2
  wait_for "Every word placed"
  # Each cell is two screen columns, a start mark then the letter.
  pane | sed -n '2,14p' | LC_ALL=C.UTF-8 sed 's/^.//; s/.\(.\)/\1/g; s/▒/./g' | LC_ALL=C.UTF-8 cut -c1-13 > "$work/shown"
  tr -d '\r' < "$corpus/BP001.SOL" | head -13 > "$work/published"
  cmp -s "$work/shown" "$work/published" || { fail "the grid view is not the published grid"; diff "$work/shown" "$work/published"; }
  pane | grep -qF "Faults 0 Symmetry rotational-180" || fail "the grid report's figures are not on the status line"
  keys Escape; wait_for "Select clue to edit"; keys Escape
  wait_for "Select an operation"; downs 7; keys Enter
  check_given_back corpus 0
else
  echo "no corpus at $corpus: the published grid is not checked"
fi

# --- a clash and a word off the grid
printf '5,3\r\n"Bad","Me"\r\nACROSS,"a","CAT",1,1,1\r\nDOWN,"b","CUB",1,1,1\r\nACROSS,"c","BAD",1,3,3\r\nACROSS,"d","OFFSIDE",1,99,4\r\nDOWN,"e","TOP",3,1,2\r\n' > "$work/dir/BAD.GRD"
start faults bad
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"; keys F2
wait_for "Not placed or faulty:"
pane | grep -qF "OFFSIDE 1,99 ACROSS: off the grid" || fail "the word off the grid is not listed"
pane | grep -qF "BAD 1,3 ACROSS: clashes" || fail "the clash is not listed"
tm capture-pane -e -p -t test | sed -n 4p | grep -q "$(printf '\033')\[97m$(printf '\033')\[41m P" \
  || fail "the clash cell is not white on red"
keys Escape; wait_for "Select an operation"; downs 7; keys Enter
check_given_back faults 0

# --- the grid view in the C locale: plain ASCII, a start mark that reads as one
start_pane 80 25 plain "$work/dir" env LANG=C LC_ALL=C "\"$editor\"" pets
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"; keys F2
wait_for "Every word placed"
pane | sed -n 2p | grep -qF "|'C A'T" || { fail "the C locale's grid view does not mark the starts plainly"; pane | sed -n 2,4p; }
keys Escape; wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"; downs 7; keys Enter
check_given_back plain 0

# --- undo and redo of an edit, a deletion and a load
printf '5,5\r\n"Other","Bob"\r\nACROSS,"Bee","BEE",1,1,1\r\n' > "$work/dir/OTHER.GRD"
start undo pets
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"
keys Enter; wait_for "Delete this clue?"; keys Enter          # CAT: No, the form
wait_for "Solution?"; keys Enter; wait_for "Clue?"; keys End; text "s"; keys Enter
wait_for "Row?"; keys Enter; wait_for "Column?"; keys Enter; wait_for "Direction?"; keys Enter
wait_for "Select clue to edit"
keys Enter; wait_for "Delete this clue?"; keys Enter          # the list is still on CAT
wait_for "> CAT_" || fail "the list did not reopen on the edited clue"
keys Escape; wait_for "Select clue to edit"
keys Down Enter; wait_for "Delete this clue?"; keys Down Enter   # COW deleted
wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"
keys Enter; wait_for "Abandon current settings?"; keys Down Enter   # load OTHER, the table emptied
wait_for "Display files matching template:"; keys Tab Tab; text OTHER; keys Enter
wait_for "Press any key to continue"; keys Space; wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"
save_as LOADED
keys C-z; save_as UNLOAD      # the load undone
keys C-z; save_as UNDEL       # the deletion undone
keys C-z; save_as UNEDIT      # the edit undone: the file as it was
keys C-z                      # nothing more: nothing happens
keys C-y C-y C-y; save_as REDONE
downs 7; keys Enter; check_given_back undo 0   # just saved: no question
expect_file "$work/dir/UNEDIT.GRD" "$pets"
expect_file "$work/dir/UNDEL.GRD" '3,3\r\n"Pets","Ann"\r\nACROSS,"Felines","CAT",1,1,1\r\nDOWN,"Milk","COW",1,1,1\r\nDOWN,"Bath","TUB",3,1,2\r\n'
expect_file "$work/dir/UNLOAD.GRD" '3,3\r\n"Pets","Ann"\r\nACROSS,"Felines","CAT",1,1,1\r\nDOWN,"Bath","TUB",3,1,2\r\n'
expect_file "$work/dir/LOADED.GRD" '5,5\r\n"Other","Bob"\r\nACROSS,"Bee","BEE",1,1,1\r\n'
expect_file "$work/dir/REDONE.GRD" '5,5\r\n"Other","Bob"\r\nACROSS,"Bee","BEE",1,1,1\r\n'

# --- accents loaded, shown and typed; a clue of 200 characters
printf '3,1\r\n"Caf\303\251","Ann"\r\nACROSS,"Caf\303\251 na\303\257ve","CAT",1,1,1\r\n' > "$work/dir/CAFE.GRD"
long=$(printf '%0200d' 0 | tr 0 w)
start accents cafe
wait_for "Press any key to continue" || exit 1
keys Space; wait_for '"CAT" 1 1 ACROSS "Café naïve"'
keys Enter; wait_for "Delete this clue?"; keys Enter
wait_for "Solution?"; keys Enter
wait_for "> Café naïve_" || fail "the accented clue is not shown as its characters"
keys BSpace BSpace; text "ës"; keys Enter   # "ve" replaced
wait_for "Row?"; keys Enter; wait_for "Column?"; keys Enter; wait_for "Direction?"; keys Enter
wait_for '"CAT" 1 1 ACROSS "Café naïës"' || fail "the typed accent is not in the list"
keys Escape; wait_for "Select an operation"
downs 4; keys Enter; wait_for "Solution?"; text DOG; keys Enter
wait_for "Clue?"; text "$long"; keys Enter
wait_for "Row?"; keys Down 1 Enter; wait_for "Column?"; keys Down 1 Enter; wait_for "Direction?"; keys Down Enter
wait_for "Select an operation"
save_as ACCENTS
downs 7; keys Enter; check_given_back accents 0
expect_file "$work/dir/ACCENTS.GRD" "3,1\r\n\"Caf\303\251\",\"Ann\"\r\nACROSS,\"Caf\303\251 na\303\257\303\253s\",\"CAT\",1,1,1\r\nDOWN,\"$long\",\"DOG\",1,1,0\r\n"

# --- find and help
start find pets
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"
keys F1; wait_for "Keys of the clue list"
pane | grep -qF "F3" || fail "the clue list's help does not name F3"
keys x; wait_for "Select clue to edit"
pane | grep -qF "Keys of the clue list" && fail "the help window stayed"
keys F3; wait_for "Find?"; text bath; keys Enter
wait_for "Select clue to edit"; keys Enter; wait_for "Delete this clue?"; keys Enter
wait_for "> TUB_" || fail "F3 did not find TUB by its clue Bath"
keys Escape; wait_for "Select clue to edit"
keys F3; wait_for "Find?"; text zz; keys Enter     # offered "bath": zz appended
wait_for 'No clue holds "bathzz"' || fail "a search that finds nothing is not said"
keys Space; keys Escape; wait_for "Select an operation"; downs 7; keys Enter
check_given_back find 0

finish
