#!/bin/sh
# GRDEDIT itself in a real terminal: a tmux pane of 80 x 25. From an empty
# start: add a clue, fill in the puzzle, save through the file selector,
# quit. From a file named on the command line: load, list, delete, edit,
# save as, quit; the longest name, and a save refused over a read-only file.
# Exit statuses 0, 2 and 4, and the terminal given back after
# Quit and after SIGTERM. Exits 77 (skipped) when tmux is not installed.
editor="$1"
name="editor terminal test"
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

keys() { tm send-keys -t test "$@"; sleep 0.15; }
downs() { n=$1; while [ "$n" -gt 0 ]; do tm send-keys -t test Down; n=$((n - 1)); done; sleep 0.1; }

# Starts GRDEDIT with the given arguments in $work/dir.
start() { # tag arguments...
  run_tag=$1; shift
  start_pane 80 25 "$run_tag" "$work/dir" "\"$editor\"" "$@"
}

expect_file() { # path expected-bytes(printf format)
  printf "$2" > "$work/expected"
  cmp -s "$work/expected" "$1" || { fail "$1 is not as expected"; od -c "$1" | head -20; }
}

mkdir -p "$work/dir"

# --- an empty start: add a clue, the puzzle's details, save, quit
start empty
wait_for "Select an operation" || exit 1
downs 4; keys Enter                        # Add New Clue
wait_for "Solution?"; keys c a t Enter
wait_for "Clue?"; keys F e l i n e Enter
wait_for "Row?"; keys Down 1 Enter
wait_for "Column?"; keys Down 1 Enter
wait_for "Direction?"; keys Enter
wait_for "Select an operation"; downs 6; keys Enter   # Display/Edit Crossword
wait_for "Width?"; keys Down 3 Enter
wait_for "Height?"; keys Down 1 Enter
wait_for "Title?"; keys T i n y Enter
wait_for "Author?"; keys A n n Enter
wait_for "Select an operation"; downs 1; keys Enter   # Save to disk: no name yet
wait_for "Display files matching template:"
keys Tab; keys Tab                         # the template field, then the selection field
keys N E W Enter
wait_for "Select an operation"; downs 7; keys Enter   # Quit: saved, so no question
check_given_back empty 0
pane | grep -qF "Saving clues to" || fail "the held line of the writer was not written after the screen"
expect_file "$work/dir/NEW.GRD" '3,1\r\n"Tiny","Ann"\r\nACROSS,"Feline","CAT",1,1,0\r\n'

# --- a file named on the command line: load, list, delete, edit, save as
printf '3,3\r\n"Pets","Ann"\r\nACROSS,"Feline","CAT",1,1,1\r\nDOWN,"Milk","COW",1,1,1\r\nDOWN,"Bath","TUB",3,1,2\r\n' > "$work/dir/PETS.GRD"
cp "$work/dir/PETS.GRD" "$work/pets.orig"
start named pets
wait_for "3 clues read, dimensions 3 by 3" || exit 1
wait_for "Press any key to continue"; keys Space
wait_for "Select clue to edit"
pane | grep -qF '"COW" 1 1 DOWN   "Milk  "' || fail "list line of COW not as laid out"
keys Down Enter                            # COW
wait_for "Delete this clue?"; keys Down Enter   # Yes
wait_for "Select clue to edit"; keys Up Enter   # CAT: the list is on TUB, after the deleted clue
wait_for "Delete this clue?"; keys Enter        # No: the form
wait_for "Solution?"; keys Enter
wait_for "Clue?"; keys BSpace BSpace BSpace BSpace BSpace BSpace C l a w s Enter
wait_for "Row?"; keys Enter
wait_for "Column?"; keys Enter
wait_for "Direction?"; keys Enter
wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"; downs 2; keys Enter   # Save As...
wait_for "Display files matching template:"
keys Tab Tab O T H E R Enter
wait_for "Select an operation"; downs 7; keys Enter
check_given_back named 0
expect_file "$work/dir/OTHER.GRD" '3,3\r\n"Pets","Ann"\r\nACROSS,"Claws","CAT",1,1,1\r\nDOWN,"Bath","TUB",3,1,2\r\n'
cmp -s "$work/pets.orig" "$work/dir/PETS.GRD" || fail "Save As wrote over the file named on the command line"

# --- the longest name as typed (the added .GRD not counted), and a save
# over a file no one may write: refused with its reason, the file unchanged
long=$(printf 'L%.0s' $(seq 79))
cp "$work/pets.orig" "$work/dir/$long.GRD"
chmod a-w "$work/dir/$long.GRD"
start readonly "$long"
wait_for "3 clues read, dimensions 3 by 3" || exit 1
wait_for "Press any key to continue"; keys Space
wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"; downs 1; keys Enter   # Save to disk: the name from the command line
wait_for "is read-only and was left as" || fail "the read-only file was not named as such"
keys Space
wait_for "Select an operation"; downs 7; keys Enter
check_given_back readonly 0
cmp -s "$work/pets.orig" "$work/dir/$long.GRD" || fail "the read-only file was changed"
ls -A "$work/dir" | grep -q '^\.gridsmith' && fail "a temporary file was left beside the read-only file"
rm -f "$work/dir/$long.GRD"

# --- unsaved work is asked about
start unsaved pets
wait_for "Press any key to continue"; keys Space
wait_for "Select clue to edit"; keys Enter
wait_for "Delete this clue?"; keys Down Enter
wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"; downs 7; keys Enter
wait_for "Abandon changes?"; keys Down Enter
check_given_back unsaved 0

# --- SIGTERM ends with status 4 and gives the terminal back
start term
wait_for "Select an operation" || exit 1
kill -TERM "$(cat "$work/pid.term")"
check_given_back term 4

# --- a terminal that cannot move the cursor, or is not known, is refused
# before the screen is taken
for type in dumb no-such-terminal; do
  start_pane 80 25 "type-$type" "$work/dir" env TERM=$type "\"$editor\""
  check_given_back "type-$type" 1
  if [ "$type" = dumb ]; then want='The terminal type "dumb" cannot move the cursor.'
  else want='The terminal type "no-such-terminal" is not known.'; fi
  pane | grep -qF "$want" || fail "$type: not refused with a message"
done

# --- usage and a missing file
start help /HELP
wait_for "EXIT=4"
pane | grep -qF "/[NO]WRAP" || fail "usage without the switch list"
start missing nosuch
wait_for "EXIT=2"
pane | grep -qF "Data file NOSUCH.GRD does not exist" || fail "missing data file not reported"
start number 123
wait_for "EXIT=2"
pane | grep -qF "Data file name expected" || fail "a number for the data file name not reported"

# --- the preference file: /WRAP makes Up on the first item reach Quit
printf '/WRAP %% menus wrap\r\n' > "$work/dir/GRDEDIT"
start wrap
wait_for "Select an operation" || exit 1
keys Up Enter
check_given_back wrap 0
rm "$work/dir/GRDEDIT"

finish
