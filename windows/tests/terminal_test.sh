#!/bin/sh
# The window library in a real terminal: a tmux pane of 80 x 25 runs the
# demo program; the test checks frames and colours, the decoding of the keys
# the system acts on, and that the terminal is given back as it was found
# after a normal exit and after SIGTERM. A small terminal is refused.
# Exits 77 (skipped) when tmux is not installed.
demo="$1"
name="terminal test"
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

# Starts a run of the demo in a fresh pane of the given size.
start() { start_pane "$1" "$2" "$3" "$work" "\"$demo\""; }

# --- normal run: frames, colours, keys
start 80 25 normal
wait_for "Gridsmith window demo" || exit 1
pane | grep -qF "╔ Gridsmith window demo ═" || fail "double frame with title not drawn"
pane | grep -qF "┌────────┐" || fail "single frame not drawn"
pane | grep -qF "╠═" || fail "divider junction not drawn"
colours=$(tm capture-pane -p -e -t test)
echo "$colours" | grep -q '44m' || fail "no blue background"
echo "$colours" | grep -q '41m' || fail "no red background"
echo "$colours" | grep -q '93m\|;93' || fail "no yellow foreground"

for pair in Up:328 Down:336 Left:331 Right:333 Home:327 End:335 PPage:329 NPage:337 \
            IC:338 DC:339 Tab:9 BSpace:8 Enter:13 Escape:27 F1:315 a:97; do
  key=${pair%%:*} code=${pair##*:}
  tm send-keys -t test "$key"
  wait_for "Key: $code " >/dev/null || echo "  (after sending $key)"
  tm send-keys -t test x
  wait_for "Key: 120 " >/dev/null
done
# Shrunk and grown again, the terminal is redrawn whole from the cell grid.
tm resize-window -t test -x 60 -y 20
sleep 0.3
tm resize-window -t test -x 80 -y 25
wait_for "═════╗" >/dev/null || echo "  (after a resize)"
pane | sed -n 24p | grep -qF "╚" || fail "bottom frame not redrawn after a resize"
tm send-keys -t test q
check_given_back normal 0
pane | grep -qF "held output" || fail "output written while the screen was in use was lost"

# --- SIGTERM ends with status 4 and gives the terminal back
start 80 25 term
wait_for "Gridsmith window demo" || exit 1
kill -TERM "$(cat "$work/pid.term")"
check_given_back term 4

# --- a small terminal is refused before anything is drawn
start 70 20 small
wait_for "EXIT=1"
pane | grep -qF "The terminal has 70 columns and 20 rows" || fail "small terminal not refused clearly"

finish
