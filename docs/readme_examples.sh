#!/bin/bash
# Runs the marked code blocks of a README and compares what they print and
# write with what it shows:
#   readme_examples.sh README ROOT BIN_DIR
# A block is checked when an HTML comment stands on the line before it (a
# blank line between them is allowed; indented and ``` blocks both work, also
# inside a list item when the comment is indented as the item's text):
#   <!-- check: file NAME -->     the block is written to NAME (LF line ends)
#   <!-- check: expect NAME -->   NAME holds the block's text (CR removed,
#                                 empty lines at its start and end ignored)
#   <!-- check: run -->           `$ COMMAND` lines are run; the lines after
#                                 one are what it prints, standard output and
#                                 error together, CR removed as on a
#                                 terminal; a line `...` stands for any
#                                 number of lines; each must end with status 0
#   <!-- check: run status=N -->  the same, each command ends with status N
#   <!-- check: commands -->      the whole block is one bash script (set -e,
#                                 no `$`): it must end with status 0; what it
#                                 prints is not compared
#   <!-- check: screen PROGRAM ARGUMENT... keys=KEY,KEY -->
#                                 the block is the 80x25 screen that PROGRAM
#                                 (run by sh in tmux, UTF-8; the words joined
#                                 by one blank) shows after the keys
#                                 (tmux's names: Space, F2, Enter, Escape);
#                                 trailing blanks and empty lines at its start
#                                 and end are not compared; needs tmux
#   <!-- check: new -->           (no block) a fresh folder from here on
# Options after the kind: needs=TOOL skips the block (and says so) when TOOL
# is not on PATH; from=SECTION, on a section's first block, starts its
# folder as a copy of an earlier section's (SECTION is the heading's link
# anchor, as `a-worked-example`).
# Every link to one of its headings, `[text](#anchor)`, must find it.
# Every `## ` section runs in a folder of its own that starts with copies of
# ROOT's setups/ and examples/, as the top of a clone; every block starts in
# that folder, with BIN_DIR first on PATH. Unmarked blocks are not run.
set -u
readme=$1 root=$(cd "$2" && pwd) bin=$(cd "$3" && pwd)
export PATH="$bin:$PATH" LC_ALL=C.UTF-8
T=$(mktemp -d "${TMPDIR:-/tmp}/readme.XXXXXX")
trap 'rm -rf "$T"' EXIT
failures=0 blocks=0 skipped=()

mapfile -t lines < "$readme"
fail() { echo "$readme:$1: $2"; failures=$((failures + 1)); }

# The link anchor of a heading: lower case, punctuation dropped, blanks as -.
anchor() {
  local text=${1,,}
  text=$(printf '%s' "$text" | LC_ALL=C sed 's/[^a-z0-9 _-]//g; s/ /-/g')
  printf '%s' "$text"
}

section=top dir=
fresh_folder() { # [FROM]
  dir=$T/$section/clone
  rm -rf "$T/$section" && mkdir -p "$T/$section"
  if [ -n "${1:-}" ]; then
    [ -d "$T/$1/clone" ] || return 1
    cp -a "$T/$1/clone" "$dir"
  else
    mkdir "$dir" && cp -r "$root/setups" "$root/examples" "$dir/"
  fi
}

# Reads the block after the marker at index $1 into the array block;
# sets next to the index after it. Fails when no block follows.
read_block() {
  local at=$1 marker=${lines[$1]}
  local indent=${marker%%[! ]*}
  local i=$((at + 1)) n=${#lines[@]}
  block=()
  while [ $i -lt $n ] && [ -z "${lines[$i]// /}" ]; do i=$((i + 1)); done
  [ $i -lt $n ] || return 1
  local first=${lines[$i]#"$indent"}
  if [[ $first == '```'* ]]; then
    i=$((i + 1))
    while [ $i -lt $n ] && [[ ${lines[$i]#"$indent"} != '```'* ]]; do
      block+=("${lines[$i]#"$indent"}")
      i=$((i + 1))
    done
    [ $i -lt $n ] || return 1
    next=$((i + 1))
    return 0
  fi
  local code="$indent    "
  [[ ${lines[$i]} == "$code"* ]] || return 1
  while [ $i -lt $n ]; do
    local line=${lines[$i]}
    if [ -z "${line// /}" ]; then
      block+=("")
    elif [[ $line == "$code"* ]]; then
      block+=("${line#"$code"}")
    else
      break
    fi
    i=$((i + 1))
  done
  while [ ${#block[@]} -gt 0 ] && [ -z "${block[-1]}" ]; do unset 'block[-1]'; done
  next=$i
}

# Whether the file $2 matches the expected lines of file $1, where a line
# `...` matches any number of lines.
matches() {
  awk 'NR == FNR { e[++ne] = $0; next } { a[++na] = $0 }
    END {
      ok[ne + 1, na + 1] = 1
      for (j = na; j >= 1; j--) ok[ne + 1, j] = 0
      for (i = ne; i >= 1; i--)
        for (j = na + 1; j >= 1; j--)
          if (e[i] == "...") ok[i, j] = ok[i + 1, j] || (j <= na && ok[i, j + 1])
          else ok[i, j] = j <= na && e[i] == a[j] && ok[i + 1, j + 1]
      exit !ok[1, 1]
    }' "$1" "$2"
}

# The commands of a run block with their expected output, each compared.
run_session() { # LINE STATUS
  local where=$1 want=$2 i=0 n=${#block[@]}
  while [ $i -lt $n ]; do
    local command=${block[$i]}
    if [[ $command != '$ '* ]]; then
      fail "$where" "a run block must start with a \`\$ ' command: $command"
      return
    fi
    command=${command#'$ '}
    : > "$T/expected"
    i=$((i + 1))
    while [ $i -lt $n ] && [[ ${block[$i]} != '$ '* ]]; do
      printf '%s\n' "${block[$i]}" >> "$T/expected"
      i=$((i + 1))
    done
    (cd "$dir" && bash -c "$command") > "$T/output" 2>&1 < /dev/null
    local status=$?
    tr -d '\r' < "$T/output" > "$T/actual"  # as a terminal shows it
    [ "$status" = "$want" ] || fail "$where" "\`$command' ended with status $status, not $want"
    if ! matches "$T/expected" "$T/actual"; then
      fail "$where" "\`$command' printed something else:"
      diff -u "$T/expected" "$T/actual" | tail -n +3
    fi
  done
}

# A screen without trailing blanks and empty lines at its start and end.
trimmed() { sed 's/[[:space:]]*$//' | awk '{ l[NR] = $0 } NF { if (!first) first = NR; last = NR }
  END { for (i = first; first && i <= last; i++) print l[i] }'; }

# The program's screen after the keys, waited for up to 10 seconds (a busy
# machine) to become the block.
check_screen() { # LINE COMMAND
  local where=$1 command=$2 socket="readme-$$-$1" key
  printf '%s\n' "${block[@]+"${block[@]}"}" | trimmed > "$T/expected"
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$dir" \
    "export TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PATH='$PATH'; $command; sleep 60"
  IFS=, read -r -a typed <<< "$keys"
  for key in "${typed[@]+"${typed[@]}"}"; do
    sleep 0.5
    tmux -L "$socket" send-keys "$key"
  done
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p | trimmed > "$T/actual"
    cmp -s "$T/expected" "$T/actual" && break
    sleep 0.1
  done
  tmux -L "$socket" kill-server 2> /dev/null
  if ! cmp -s "$T/expected" "$T/actual"; then
    fail "$where" "the screen of \`$command' is another:"
    diff -u "$T/expected" "$T/actual" | tail -n +3
  fi
}

check_block() { # LINE KIND ARGUMENT
  local where=$1 kind=$2 argument=$3
  case $kind in
    file)
      printf '%s\n' "${block[@]+"${block[@]}"}" > "$dir/$argument" ;;
    expect)
      printf '%s\n' "${block[@]+"${block[@]}"}" > "$T/expected"
      if [ ! -f "$dir/$argument" ]; then
        fail "$where" "$argument was not written"
        return
      fi
      # CR removed, empty lines at the start and the end dropped.
      tr -d '\r' < "$dir/$argument" | awk 'NF || seen { seen = 1; print }' |
        awk '{ l[NR] = $0 } NF { last = NR } END { for (i = 1; i <= last; i++) print l[i] }' > "$T/actual"
      if ! cmp -s "$T/expected" "$T/actual"; then
        fail "$where" "$argument holds something else:"
        diff -u "$T/expected" "$T/actual" | tail -n +3
      fi ;;
    commands)
      { echo 'set -e'; echo "trap 'echo \"failed: \$BASH_COMMAND\"' ERR"
        printf '%s\n' "${block[@]}"; } > "$T/script"
      if ! (cd "$dir" && bash "$T/script") > "$T/actual" 2>&1 < /dev/null; then
        fail "$where" "the commands failed:"
        cat "$T/actual"
      fi ;;
    screen)
      check_screen "$where" "$argument" ;;
    run)
      local want=0
      case $argument in status=[0-9]*) want=${argument#status=} ;; esac
      run_session "$where" "$want" ;;
  esac
}

i=0 n=${#lines[@]}
while [ $i -lt $n ]; do
  line=${lines[$i]}
  where=$((i + 1))
  if [[ $line == '## '* ]]; then
    section=$(anchor "${line#'## '}") dir=
  fi
  if [[ $line =~ ^\ *\<\!--\ check:\ (.*)\ --\>$ ]]; then
    read -r -a words <<< "${BASH_REMATCH[1]}"
    kind=${words[0]} argument= needs= from= keys=
    for word in "${words[@]:1}"; do
      case $word in
        needs=*) needs=${word#needs=} ;;
        from=*) from=${word#from=} ;;
        keys=*) keys=${word#keys=} ;;
        *) argument=${argument:+$argument }$word ;;
      esac
    done
    case $kind in
      new) section=$section-$where; fresh_folder; i=$((i + 1)); continue ;;
      file|expect) [ -n "$argument" ] || { fail "$where" "$kind needs a file name"; i=$((i + 1)); continue; } ;;
      run|commands) ;;
      screen) needs=${needs:-tmux} ;;
      *) fail "$where" "unknown kind of block: $kind"; i=$((i + 1)); continue ;;
    esac
    if ! read_block "$i"; then
      fail "$where" "no code block follows the marker"
      i=$((i + 1))
      continue
    fi
    i=$next
    blocks=$((blocks + 1))
    if [ -n "$needs" ] && ! command -v "$needs" >/dev/null 2>&1; then
      skipped+=("$readme:$where ($needs is not installed)")
      continue
    fi
    if [ -n "$from" ]; then
      [ -z "$dir" ] || { fail "$where" "from= may only stand on a section's first block"; continue; }
      fresh_folder "$from" || { fail "$where" "no earlier section $from"; continue; }
    fi
    [ -n "$dir" ] || fresh_folder
    check_block "$where" "$kind" "$argument"
    continue
  fi
  i=$((i + 1))
done

[ $blocks -gt 0 ] || fail 1 "no marked code block found"

# Every link to a heading of the README (the table of contents) finds it.
anchors=" "
for line in "${lines[@]}"; do
  [[ $line =~ ^#+\ (.*)$ ]] && anchors+="$(anchor "${BASH_REMATCH[1]}") "
done
for i in "${!lines[@]}"; do
  rest=${lines[$i]}
  while [[ $rest =~ \]\(#([^\)]*)\) ]]; do
    [[ $anchors == *" ${BASH_REMATCH[1]} "* ]] || fail $((i + 1)) "no heading for the link #${BASH_REMATCH[1]}"
    rest=${rest#*"](#${BASH_REMATCH[1]})"}
  done
done
for block_skipped in "${skipped[@]+"${skipped[@]}"}"; do echo "skipped: $block_skipped"; done
echo "$blocks marked blocks, $failures failures, ${#skipped[@]} skipped"
[ $failures = 0 ]
