#!/bin/bash
# make demo's script on a build folder whose path holds a blank and an
# apostrophe: it shows the example's clue list and grid, and the closing
# hint, run as printed from another directory, writes the web page.
#   demo_test.sh ROOT BIN_DIR
set -u
root=$(cd "$1" && pwd) bin=$(cd "$2" && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/demo.XXXXXX")
trap 'rm -rf "$T"' EXIT
build="$T/it's a build"
mkdir -p "$build/bin" && ln -s "$bin/GRD" "$build/bin/GRD"
failed=0
fail() { echo "FAILED: $*"; failed=1; }
(cd / && "$root/scripts/demo" "$build/bin") > "$T/out" 2>&1 || fail "the demo failed: $(tail -3 "$T/out")"
grep -qx "===== EXAMPLED.TXT =====" "$T/out" || fail "the grid is not shown"
hint=$(sed -n 's/^  cd /cd /p' "$T/out")
[ -n "$hint" ] || fail "no hint to run: $(tail -3 "$T/out")"
(cd "$T" && bash -c "$hint") > "$T/hint.out" 2>&1 || fail "the hint failed: $hint: $(tail -2 "$T/hint.out")"
grep -q "<html" "$build/demo/EXAMPLE.HTM" 2> /dev/null || fail "the hint wrote no web page EXAMPLE.HTM"
# A second run starts afresh: nothing of the first is left.
(cd / && "$root/scripts/demo" "$build/bin") > /dev/null 2>&1 || fail "the second demo failed"
[ ! -e "$build/demo/EXAMPLE.HTM" ] || fail "the second demo kept the first one's files"
exit $failed
