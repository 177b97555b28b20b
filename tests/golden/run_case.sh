#!/bin/bash
# Runs one golden case: the real program in a scratch directory, its standard
# output, standard error, exit status and files compared byte for byte.
#
#   run_case.sh BIN_DIR CASE_DIR
#
# A case directory holds:
#   cmd        the command line, run by bash in $T/work (e.g. GRD /SOLVE puzzle, or
#              gridsmith check puzzle.grd);
#              the program it names is a copy in $T/bin, which heads PATH
#   in/        files copied into $T before the run (in/work/... is the current
#              directory, in/bin/... lies beside the program); a link is copied
#              as the file it names, so a case can use a shipped setup file
#   env        optional lines NAME=value exported before the run ($T is the
#              scratch directory)
#   prepare    optional bash script run in $T before the run (chmod and such)
#   stdin      optional standard input (otherwise empty)
#   expected/stdout, expected/stderr, expected/status
#   expected/files/   every file in $T/work after the run, byte for byte; a
#              file there that is not listed (and was not an input) fails the case
# In standard output and standard error, $T is shown as <T> (host form) and
# its DOS form C:\... as <T>.
# With GOLDEN_UPDATE=1 the expected results are written from the run.
set -u
bin_dir=$(cd "$1" && pwd)
case_dir=$(cd "$2" && pwd)
T=$(mktemp -d "${TMPDIR:-/tmp}/golden.XXXXXX")
keep=${GOLDEN_KEEP:-0}
cleanup() { [ "$keep" = 1 ] && echo "kept $T" >&2 || { chmod -R u+rwx "$T" 2>/dev/null; rm -rf "$T"; }; }
trap cleanup EXIT

mkdir -p "$T/work" "$T/bin" "$T/actual"
# Links in a case's inputs (the shipped setup files) are copied as the files they name.
[ -d "$case_dir/in" ] && cp -RL --preserve=mode,timestamps "$case_dir/in/." "$T/"
program=$(grep -o -w -m1 -E 'GRDEDIT|GRDCNV|GRD|gridsmith' "$case_dir/cmd" | head -1)
cp "$bin_dir/$program" "$T/bin/$program"


unset GRD GRDEDIT GRDCNV
export PATH="$T/bin:/usr/bin:/bin"
if [ -f "$case_dir/env" ]; then
  while IFS= read -r line; do
    [ -n "$line" ] && export "${line//\$T/$T}"
  done < "$case_dir/env"
fi
[ -f "$case_dir/prepare" ] && (cd "$T" && T="$T" bash "$case_dir/prepare")
# Inputs as they were, to tell what the run wrote.
(cd "$T/work" && find . -type f -readable | sort | while read -r f; do echo "$f $(md5sum < "$f")"; done) > "$T/inputs.list"
stdin=/dev/null
[ -f "$case_dir/stdin" ] && stdin="$case_dir/stdin"

(cd "$T/work" && eval "$(cat "$case_dir/cmd")") < "$stdin" > "$T/actual/stdout.raw" 2> "$T/actual/stderr.raw"
echo $? > "$T/actual/status"

dos_t=$(printf 'C:%s' "$T" | tr '/' '\\' | tr '[:lower:]' '[:upper:]')
for s in stdout stderr; do
  DOS_T="$dos_t" HOST_T="$T" perl -pe 's/\Q$ENV{DOS_T}\E/<T>/g; s/\Q$ENV{HOST_T}\E/<T>/g' \
    "$T/actual/$s.raw" > "$T/actual/$s"
done

# Files the run left in the work directory that were not inputs left unchanged.
mkdir -p "$T/actual/files"
(cd "$T/work" && find . -type f -readable | sort) | while read -r f; do
  if ! grep -qxF "$f $(md5sum < "$T/work/$f")" "$T/inputs.list"; then
    mkdir -p "$(dirname "$T/actual/files/$f")"
    cp "$T/work/$f" "$T/actual/files/$f"
  fi
done

if [ "${GOLDEN_UPDATE:-0}" = 1 ]; then
  rm -rf "$case_dir/expected"
  mkdir -p "$case_dir/expected"
  cp "$T/actual/stdout" "$T/actual/stderr" "$T/actual/status" "$case_dir/expected/"
  cp -a "$T/actual/files" "$case_dir/expected/files"
  echo "updated $case_dir"
  exit 0
fi

failed=0
for s in stdout stderr status; do
  if ! cmp -s "$case_dir/expected/$s" "$T/actual/$s"; then
    echo "--- $s differs:"; diff -a "$case_dir/expected/$s" "$T/actual/$s" | head -40; failed=1
  fi
done
mkdir -p "$case_dir/expected/files"
if ! diff -r -q "$case_dir/expected/files" "$T/actual/files" > "$T/files.diff"; then
  echo "--- files differ:"; cat "$T/files.diff"
  diff -r -a "$case_dir/expected/files" "$T/actual/files" | head -40
  failed=1
fi
[ $failed = 0 ] && echo "ok" || echo "FAILED: $case_dir"
exit $failed
