# What the tests in a real terminal share (sourced, not run): a tmux pane per
# run of the program, waiting for a text, and the check that the terminal
# was given back as it was found. A script sets `name` before sourcing it.
# Exits 77 (skipped) when tmux is not installed.
if ! command -v tmux >/dev/null 2>&1; then
  echo "tmux is not installed: $name skipped"
  exit 77
fi
work=$(mktemp -d)
socket="gridsmith-$$"
failures=0
tm() { tmux -L "$socket" -f /dev/null "$@"; }
cleanup() { tm kill-server 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pane() { tm capture-pane -p -t test; }
# Waits up to 15 seconds (a busy machine) for the pane to show a text.
wait_for() {
  for _ in $(seq 150); do
    pane | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "never showed: $1"; pane; return 1
}

# Runs a program in a fresh pane: start_pane COLS ROWS TAG DIR PROGRAM ARGS...
# The terminal mode is kept before and after it, its pid in $work/pid.TAG,
# and "EXIT=status" shown when it ends.
start_pane() {
  cols=$1 rows=$2 tag=$3 dir=$4; shift 4
  tm kill-server 2>/dev/null
  socket="gridsmith-$$-$tag"  # a fresh server: no race with the one ending
  cat > "$work/run.sh" <<RUN
cd "$dir"
stty -g > "$work/before.$tag"
TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 $* &
echo \$! > "$work/pid.$tag"
wait \$!
status=\$?
stty -g > "$work/after.$tag"  # before EXIT shows: the check reads it then
echo "EXIT=\$status"
sleep 60
RUN
  tm new-session -d -s test -x "$cols" -y "$rows" "sh $work/run.sh"
}

# The run TAG ended with STATUS and the terminal is as it was: same mode,
# normal screen, cursor visible.
check_given_back() { # tag status
  wait_for "EXIT=$2" || return
  cmp -s "$work/before.$1" "$work/after.$1" || fail "$1: terminal mode not restored"
  [ "$(tm display -p -t test '#{alternate_on}')" = 0 ] || fail "$1: still on the alternate screen"
  [ "$(tm display -p -t test '#{cursor_flag}')" = 1 ] || fail "$1: cursor left hidden"
}

# The script's verdict.
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures $name check(s) failed"
    exit 1
  fi
  echo "$name passed"
}
