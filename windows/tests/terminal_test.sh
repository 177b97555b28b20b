#!/bin/sh
# The window library in a real terminal: a tmux pane of 80 x 25 runs the
# demo program; the test checks frames and colours, the decoding of the keys
# the system acts on, and that the terminal is given back as it was found
# after a normal exit and after SIGTERM. A small terminal is refused.
# Exits 77 (skipped) when tmux is not installed.
demo="$1"
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: terminal test skipped"
  exit 77
fi
work=$(mktemp -d)
socket="gridsmith-windows-$$"
failures=0
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pane() { tm capture-pane -p -t test; }
# Waits up to 5 seconds for the pane to show a text.
wait_for() {
  for _ in $(seq 150); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "never showed: $1"; pane; return 1
}

# Starts a run of the demo in a fresh pane of the given size.
start() { # cols rows tag
  tm kill-server 2>/dev/null
  socket="gridsmith-windows-$$-$3"  # a fresh server: no race with the one ending
  cat > "$work/run.sh" <<RUN
stty -g > "$work/before.$3"
TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 "$demo" &
echo \$! > "$work/pid.$3"
wait \$!
echo "EXIT=\$?"
stty -g > "$work/after.$3"
sleep 60
RUN
  tm new-session -d -s test -x "$1" -y "$2" "sh $work/run.sh"
}

# The terminal is as it was: same mode, normal screen, cursor visible.
check_given_back() { # tag
  wait_for "EXIT=$2" || return
  cmp -s "$work/before.$1" "$work/after.$1" || fail "$1: terminal mode not restored"
  [ "$(tm display -p -t test '#{alternate_on}')" = 0 ] || fail "$1: still on the alternate screen"
  [ "$(tm display -p -t test '#{cursor_flag}')" = 1 ] || fail "$1: cursor left hidden"
}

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

if [ "$failures" -ne 0 ]; then
  echo "$failures terminal check(s) failed"
  exit 1
fi
echo "terminal test passed"
