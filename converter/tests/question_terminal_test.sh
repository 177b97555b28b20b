#!/bin/sh
# GRDCNV's "exists - overwrite?" question in a real terminal (tmux): echo and
# line editing are off while it waits for the key, and every way out gives
# the terminal back as it was: an answer, Ctrl-C (SIGINT), Ctrl-\ (SIGQUIT),
# SIGTERM and SIGHUP, the signals ending the program with status 4 and the
# old data file kept. Exits 77 (skipped) when tmux is not installed.
converter=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
puzzle_dir="$2"
name="converter question terminal test"
. "$(dirname "$0")/../../tests/terminal/tmux_harness.sh"

mkdir -p "$work/dir"
cp "$puzzle_dir/P.PUZ" "$puzzle_dir/P.CLU" "$work/dir/"

# Runs GRDCNV in the foreground of a fresh pane, its pid in $work/pid.TAG.
start() { # tag
  tm kill-server 2>/dev/null
  socket="gridsmith-$$-$1"
  printf 'old\r\n' > "$work/dir/P.GRD"
  # The pane's shell outlives Ctrl-C and Ctrl-\ (a trap, not an ignored
  # signal, so GRDCNV gets the default dispositions).
  cat > "$work/run.sh" <<RUN
trap : INT QUIT
cd "$work/dir"
stty -g > "$work/before.$1"
sh -c 'echo \$\$ > "$work/pid.$1"; exec "$converter" P'
status=\$?
stty -g > "$work/after.$1"
echo "EXIT=\$status"
sleep 60
RUN
  tm new-session -d -s test -x 80 -y 25 "sh $work/run.sh"
  wait_for "exists - overwrite?"
}

old_file_kept() { # tag
  [ "$(cat "$work/dir/P.GRD")" = "$(printf 'old\r')" ] || fail "$1: the data file was changed"
  [ -z "$(ls -A "$work/dir" | grep gridsmith)" ] || fail "$1: a temporary file was left"
}

# --- an answer: the key is not echoed by the terminal, and Y converts
start answer
tm send-keys -t test y
check_given_back answer 0
grep -q Tiny "$work/dir/P.GRD" || fail "answer: Y did not convert"

for way in C-c 'C-\' TERM HUP; do
  case $way in C-c) tag=interrupt ;; C-*) tag=quit ;; *) tag=$way ;; esac
  start "$tag"
  case $way in
    C-*) tm send-keys -t test "$way" ;;
    *) kill -"$way" "$(cat "$work/pid.$tag")" ;;
  esac
  check_given_back "$tag" 4
  old_file_kept "$tag"
done

finish
