#!/bin/bash
# scripts/skipped-tests on a made-up ctest run: the skipped tests listed in
# ctest's order, each with the reason its output gives, then what tests that
# ran left out, and nothing else.
#   skipped_tests_test.sh SCRIPT
set -u
script=$1
T=$(mktemp -d "${TMPDIR:-/tmp}/skipped.XXXXXX")
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/build/Testing/Temporary"

entry() { # NAME OUTPUT-LINES...
  local name=$1; shift
  printf '1/5 Testing: %s\n1/5 Test: %s\nCommand: "x"\nOutput:\n' "$name" "$name"
  echo ----------------------------------------------------------
  printf '%s\n' "$@"
  printf '<end of output>\nTest time =   0.01 sec\n'
  echo ----------------------------------------------------------
  printf 'Test Passed.\n\n'
}
{
  entry Suite.NeedsRoot '[ RUN      ] Suite.NeedsRoot' 'x_test.cpp:12: Skipped' 'only root may do this' \
    '[  SKIPPED ] Suite.NeedsRoot (0 ms)' '[  SKIPPED ] 1 test, listed below:'
  entry passing 'nothing was skipped here' 'all good'
  entry partly 'skipped: Chromium not installed: HTML output not rendered' 'rendered the rest' \
    'skipped: ps2pdf not installed: PostScript output not rendered'
  entry terminal 'starting' 'tmux is not installed: terminal test skipped'
  entry corpus 'corpus not found at /x' 'see the README'
  entry silent
} > "$T/build/Testing/Temporary/LastTest.log"
cat > "$T/console" <<'OUT'
The following tests did not run:
	  3 - terminal (Skipped)
	 11 - Suite.NeedsRoot (Skipped)
	 12 - corpus (Skipped)
	 13 - silent (Skipped)
OUT
cat > "$T/expected" <<OUT
Skipped in $T/build:
  terminal                                 tmux is not installed: terminal test skipped
  Suite.NeedsRoot                          only root may do this
  corpus                                   see the README
  silent                                   (it gave no reason)
Left out of tests that ran in $T/build:
  partly                                   Chromium not installed: HTML output not rendered
  partly                                   ps2pdf not installed: PostScript output not rendered
OUT
failed=0
"$script" "$T/build" "$T/console" > "$T/actual" 2>&1
diff -u "$T/expected" "$T/actual" || failed=1
: > "$T/console.none"
"$script" "$T/build" "$T/console.none" > "$T/actual" 2>&1
cat > "$T/expected" <<OUT
No test was skipped in $T/build.
Left out of tests that ran in $T/build:
  partly                                   Chromium not installed: HTML output not rendered
  partly                                   ps2pdf not installed: PostScript output not rendered
OUT
diff -u "$T/expected" "$T/actual" || failed=1
exit $failed
