#!/bin/sh
# gridsmith check in a real terminal (tmux): with standard output a terminal
# the report ends with the picture of the grid, unchecked cells marked; piped
# it has none. Exits 77 (skipped) when tmux is not installed.
#   check_terminal_test.sh GRIDSMITH
gridsmith=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
name="gridsmith check terminal test"
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

mkdir -p "$work/dir"
printf '%s\r\n' '3,3' '"Pets","Ann Composer"' 'ACROSS,"Feline","CAT",1,1,1' 'DOWN,"It gives milk","COW",1,1,1' \
  'DOWN,"Bath","TUB",3,1,2' 'ACROSS,"Spider'"'"'s work","WEB",1,3,3' > "$work/dir/pets.grd"

start_pane 80 25 picture "$work/dir" "$gridsmith" check pets.grd
check_given_back picture 0
screen=$(pane)
for line in "  grid         . o ." "               o # o" "               . o ." \
            "               (# block, . checked, o unchecked)"; do
  printf '%s\n' "$screen" | grep -qxF -- "$line" || fail "the picture has no line '$line'"
done

start_pane 80 25 piped "$work/dir" "$gridsmith" check pets.grd "| cat"
check_given_back piped 0
pane | grep -qF "(# block" && fail "a picture where standard output is a pipe"
pane | grep -qF "result       0 errors, 0 warnings" || fail "no report through the pipe"
finish
