#!/bin/sh
# GRDEDIT in a real terminal (tmux, 80 x 25, UTF-8) against three faults of
# use: a paste of several lines into a field, a stop by SIGSTOP and SIGCONT
# with the terminal's modes changed meanwhile, and a file that loads with
# faults saved over. Exits 77 (skipped) when tmux is not installed.
editor="$1"
name="editor faults terminal test"
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

keys() { tm send-keys -t test "$@"; sleep 0.15; }
text() { tm send-keys -t test -l "$1"; sleep 0.15; }
downs() { n=$1; while [ "$n" -gt 0 ]; do tm send-keys -t test Down; n=$((n - 1)); done; sleep 0.1; }
start() { run_tag=$1; shift; start_pane 80 25 "$run_tag" "$work/dir" "\"$editor\"" "$@"; }
quit_unsaved() { keys Escape; wait_for "Select an operation"; downs 7; keys Enter
  wait_for "Abandon changes?"; keys Down Enter; }

mkdir -p "$work/dir"
pets='3,3\r\n"Pets","Ann"\r\nACROSS,"Feline","CAT",1,1,1\r\n'
printf "$pets" > "$work/dir/PETS.GRD"

# --- a paste of three lines into Clue?: one text, the form still open
start paste pets
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"; keys Enter; wait_for "Delete this clue?"; keys Enter
wait_for "Solution?"; keys Enter; wait_for "Clue?"; keys Down
tm set-buffer -b clip "$(printf 'Small\nfurry\r\npet')"
tm paste-buffer -p -b clip -t test; sleep 0.3
wait_for "> Small furry pet_" || fail "the pasted lines are not one text in the field"
pane | grep -qF "Row?" && fail "a pasted line end ended the field"
keys Enter; wait_for "Row?"; keys Enter; wait_for "Column?"; keys Enter; wait_for "Direction?"; keys Enter
wait_for '"CAT" 1 1 ACROSS "Small furry pet"' || fail "the pasted clue was not kept"
keys Escape; wait_for "Select an operation"
# A paste at the main menu is not taken for its keys: Q, Enter would quit.
tm set-buffer -b menu "$(printf 'q\rq\r')"
tm paste-buffer -p -b menu -t test; sleep 0.5
pane | grep -qF "EXIT=" && fail "a paste outside a field drove the menu"
wait_for "Select an operation"
downs 1; keys Enter; wait_for "Select an operation"  # saved
downs 7; keys Enter; check_given_back paste 0
grep -qF '"Small furry pet"' "$work/dir/PETS.GRD" || fail "the pasted clue was not saved"
printf "$pets" > "$work/dir/PETS.GRD"

# --- SIGSTOP, the terminal put back in cooked mode and cleared, SIGCONT
start stop pets
wait_for "Press any key to continue" || exit 1
keys Space; wait_for "Select clue to edit"
tty=$(tm display -p -t test '#{pane_tty}')
kill -STOP "$(cat "$work/pid.stop")"; sleep 0.2
stty sane < "$tty"
printf '\033[2J\033[Hthe shell was here' > "$tty"; sleep 0.2
kill -CONT "$(cat "$work/pid.stop")"; sleep 0.5
wait_for "Select clue to edit" || fail "the screen was not drawn again after SIGCONT"
keys Down; sleep 0.3
pane | grep -qF '^[[B' && fail "Down was echoed: the terminal is still in cooked mode"
pane | grep -qF "the shell was here" && fail "the screen was not drawn again after SIGCONT"
keys Escape; wait_for "Select an operation"; downs 7; keys Enter
check_given_back stop 0

# --- a file with faults: listed at once; the first save over it asks first
printf '5,5\r\n"Bad","Me"\r\nACROSS,"Fine","CHAOS",1,1,1\r\nDOWN,"Oops,"CHAOS",1,1,1\r\nSIDEWAYS,"Odd","CAT",1,3,2\r\n' > "$work/dir/BAD.GRD"
cp "$work/dir/BAD.GRD" "$work/bad.orig"
start faults bad
wait_for "errors detected" || exit 1
wait_for "Line 4, column 13: Separator expected" || fail "the load's faults are not listed in the editor"
pane | grep -qF "Line 5, column 1: Invalid direction SIDEWAYS" || fail "the bad direction is not listed"
keys Space; wait_for "Select clue to edit"; keys Escape
wait_for "Select an operation"; downs 1; keys Enter
wait_for "It loaded with faults: write it anyway?" || fail "the save over a faulty file did not ask"
keys Enter; wait_for "Select an operation"           # No: nothing written
cmp -s "$work/dir/BAD.GRD" "$work/bad.orig" || fail "the file was written although the answer was No"
downs 1; keys Enter; wait_for "It loaded with faults: write it anyway?"; keys Down Enter
wait_for "Select an operation"
cmp -s "$work/dir/BAD.GRD" "$work/bad.orig" && fail "the file was not written after Yes"
downs 1; keys Enter; sleep 0.3                       # the second save does not ask
pane | grep -qF "write it anyway?" && fail "the question came again after the first save"
wait_for "Select an operation"; downs 7; keys Enter
check_given_back faults 0

finish
