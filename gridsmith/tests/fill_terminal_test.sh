#!/bin/sh
# gridsmith fill in a real terminal (tmux): Ctrl-C stops a search that shows
# its progress line, the line is cleared, nothing is written, and the
# program ends as the signal ends it; started where Ctrl-C is ignored (in
# the background of a script) it goes on ignoring it. Exits 77 (skipped)
# when tmux or the wamerican word list is not installed.
#   fill_terminal_test.sh GRIDSMITH
gridsmith=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
name="gridsmith fill terminal test"
list=/usr/share/dict/american-english
if [ ! -r "$list" ]; then
  echo "wamerican is not installed (apt-get install wamerican): $name skipped"
  exit 77
fi
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

# An open 9 x 9 grid: no fill is found for a long time.
mkdir -p "$work/dir"
for _ in 1 2 3 4 5 6 7 8 9; do echo "........."; done > "$work/dir/open.txt"
fill="$gridsmith fill --words=$list --time-limit=60 open.txt OUT.GRD"

# In the foreground, as a user runs it: the shell traps Ctrl-C for itself,
# so it lives on to show the status, and the program gets the default.
cat > "$work/foreground.sh" <<RUN
cd "$work/dir"
trap 'echo' INT
TERM=xterm-256color LANG=C.UTF-8 $fill
echo "EXIT=\$?"
sleep 60
RUN
tm new-session -d -s test -x 100 -y 10 "sh $work/foreground.sh"
wait_for "filling:"
tm send-keys -t test C-c
wait_for "EXIT=130"
pane | grep -qF "filling:" && fail "Ctrl-C left the progress line: $(pane | grep -F filling:)"
[ -e "$work/dir/OUT.GRD" ] && fail "Ctrl-C: an output was written"

# In the background of a script, where Ctrl-C is ignored: it stays ignored,
# and the request to terminate ends it the same way.
start_pane 100 10 background "$work/dir" $fill
wait_for "filling:"
pid=$(cat "$work/pid.background")
kill -INT "$pid"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "an ignored Ctrl-C ended the program"
kill -TERM "$pid"
check_given_back background 143
pane | grep -qF "filling:" && fail "the end left the progress line"
[ -e "$work/dir/OUT.GRD" ] && fail "terminated: an output was written"
finish
