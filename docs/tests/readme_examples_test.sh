#!/bin/bash
# The README checker on small READMEs: each case is a README, the status the
# checker must end with, and a line its report must hold.
#   readme_examples_test.sh CHECKER ROOT BIN_DIR
set -u
checker=$1 root=$2 bin=$3
T=$(mktemp -d "${TMPDIR:-/tmp}/readme-test.XXXXXX")
trap 'rm -rf "$T"' EXIT
failed=0

case_of() { # NAME STATUS EXPECTED-LINE (README on standard input)
  cat > "$T/$1.md"
  "$checker" "$T/$1.md" "$root" "$bin" > "$T/$1.out" 2>&1
  local status=$?
  if [ "$status" != "$2" ] || ! grep -qF -- "$3" "$T/$1.out"; then
    echo "FAILED $1: status $status (wanted $2), report:"
    cat "$T/$1.out"
    echo "(wanted a line with: $3)"
    failed=1
  fi
}

case_of passes 0 "7 marked blocks, 0 failures, 1 skipped" <<'MD'
## One
<!-- check: file A.TXT -->

    first
    second

<!-- check: run -->
```
$ cat A.TXT; echo to-stderr >&2
first
second
to-stderr
$ printf 'x\r\ny\n'; ls setups/GRD.GSU examples/EXAMPLE.GRD
...
examples/EXAMPLE.GRD
setups/GRD.GSU
```
1. In a list:

   <!-- check: run status=3 -->

       $ exit 3
<!-- check: commands -->

    cd setups
    printf '\r\nkept\r\n\r\n' > ../B.TXT
<!-- check: expect B.TXT -->

    kept
<!-- check: commands needs=no-such-tool-here -->

    false
## Two
<!-- check: run from=one -->

    $ grep -c kept B.TXT
    1

MD

case_of output_differs 1 "\`echo two' printed something else:" <<'MD'
## One
<!-- check: run -->

    $ echo two
    one
MD

case_of status_differs 1 "\`false' ended with status 1, not 0" <<'MD'
<!-- check: run -->

    $ false
MD

case_of dots_need_the_rest 1 "printed something else" <<'MD'
<!-- check: run -->

    $ printf 'a\nb\nc\n'
    ...
    b
MD

case_of expect_differs 1 "A.TXT holds something else:" <<'MD'
<!-- check: commands -->

    echo one > A.TXT
<!-- check: expect A.TXT -->

    two
MD

case_of expect_missing 1 "NONE.TXT was not written" <<'MD'
<!-- check: expect NONE.TXT -->

    two
MD

case_of commands_fail 1 "failed: false" <<'MD'
<!-- check: commands -->

    true
    false
    true
MD

case_of folders_are_per_section 1 "\`cat A.TXT' ended with status 1, not 0" <<'MD'
## One
<!-- check: file A.TXT -->

    a
## Two
<!-- check: run -->

    $ cat A.TXT
    ...
MD

case_of unknown_kind 1 "unknown kind of block: runn" <<'MD'
<!-- check: runn -->

    $ true
MD

case_of no_block 1 "no code block follows the marker" <<'MD'
<!-- check: run -->
Text, not a block.
MD

case_of no_marked_block 1 "no marked code block found" <<'MD'
    $ true
MD

case_of from_unknown_section 1 "no earlier section nowhere" <<'MD'
## One
<!-- check: run from=nowhere -->

    $ true
MD

case_of link_to_no_heading 1 "no heading for the link #two" <<'MD'
## One
See [one](#one) and [two](#two).
<!-- check: run -->

    $ true
MD

if command -v tmux >/dev/null 2>&1; then
  case_of screen_matches 0 "1 marked blocks, 0 failures" <<'MD'
<!-- check: screen printf '\n\n a screen \n\n' -->

     a screen
MD
  case_of screen_after_keys 0 "1 marked blocks, 0 failures" <<'MD'
<!-- check: screen read -r line; echo "got $line" keys=x,y,Enter -->

    xy
    got xy
MD
  case_of screen_differs 1 "the screen of \`printf other' is another:" <<'MD'
<!-- check: screen printf other -->

    a screen
MD
fi

exit $failed
