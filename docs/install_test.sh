#!/bin/bash
# make install and make uninstall, end to end: scripts/install into a
# temporary PREFIX (and once under DESTDIR), the files checked, the installed
# programs run from a fresh directory on the installed example with every
# installed setup file, then scripts/uninstall, after which nothing of the
# install may be left and nothing else may be gone.
#   docs/install_test.sh SOURCE_DIR BIN_DIR
set -u

root=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
for program in GRD GRDEDIT GRDCNV gridsmith; do
  [ -x "$bin/$program" ] || { echo "FAIL: $bin/$program has not been built"; exit 1; }
done
# A short path: DOS names hold 79 characters and a command line 126.
work=$(mktemp -d /tmp/gsi.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The DOS name of a host path: C: and backslashes.
dos_name() { printf 'C:%s' "${1//\//\\}"; }

install_to() { # PREFIX [DESTDIR [OPTION]]
  PREFIX=$1 DESTDIR=${2:-} "$root/scripts/install" ${3:+"$3"} "$bin" > "$work/install.log" 2>&1
}
uninstall_from() { PREFIX=$1 DESTDIR=${2:-} "$root/scripts/uninstall" > "$work/uninstall.log" 2>&1; }

# Every file that an install must put under $1, relative to it.
expected_files() {
  printf '%s\n' bin/GRD bin/GRDEDIT bin/GRDCNV bin/gridsmith lib/gridsmith/gridsmith-print.so share/gridsmith/MANIFEST \
    share/man/man1/GRD.1 share/man/man1/GRDEDIT.1 share/man/man1/GRDCNV.1 share/man/man1/gridsmith.1 \
    share/man/man5/gridsmith.5
  for file in "$root"/setups/*.GSU "$root"/examples/*; do
    [ -f "$file" ] && echo "share/gridsmith/$(basename "$file")"
  done
}

# Whether a program file carries debugging information or a symbol table.
has_debug_information() { readelf -S --wide "$1" | grep -q -E ' \.(debug_[a-z]+|symtab) '; }

check_installed() { # base [unstripped]
  local base=$1 file
  while IFS= read -r file; do
    [ -f "$base/$file" ] || fail "$file was not installed"
  done < <(expected_files)
  for program in GRD GRDEDIT GRDCNV gridsmith; do
    [ -x "$base/bin/$program" ] || fail "bin/$program is not executable"
    if [ -n "${2:-}" ]; then
      cmp -s "$bin/$program" "$base/bin/$program" || fail "bin/$program differs from the build's"
    else
      has_debug_information "$base/bin/$program" && fail "bin/$program was installed with its debugging information"
      [ "$(stat -c %s "$base/bin/$program")" -lt "$(stat -c %s "$bin/$program")" ] ||
        fail "bin/$program is not smaller than the build's"
    fi
  done
  for page in GRD.1 GRDEDIT.1 GRDCNV.1 gridsmith.1; do
    cmp -s "$root/docs/$page" "$base/share/man/man1/$page" || fail "man1/$page differs from docs/$page"
  done
  cmp -s "$root/docs/gridsmith.5" "$base/share/man/man5/gridsmith.5" || fail "man5/gridsmith.5 differs"
  local listed
  listed=$(sed -n 's/^file //p' "$base/share/gridsmith/MANIFEST" | sort)
  [ "$listed" = "$(expected_files | grep -v MANIFEST | sort)" ] || fail "the MANIFEST does not list exactly the installed files"
}

# Runs a program with the given status expected; output kept in $work/run.log.
expect_status() { # status description command...
  local want=$1 what=$2
  shift 2
  "$@" < /dev/null > "$work/run.log" 2>&1
  local got=$?
  [ "$got" -eq "$want" ] || { fail "$what: status $got, expected $want"; sed 's/^/    /' "$work/run.log"; }
}

# 1. An install into a fresh PREFIX, beside a file that is not ours.
prefix=$work/usr
mkdir -p "$prefix/bin"
echo keep > "$prefix/bin/OTHER"
install_to "$prefix" || { fail "scripts/install failed"; cat "$work/install.log"; }
check_installed "$prefix"
share=$prefix/share/gridsmith

# 2. The installed programs, from a fresh directory, as a new user would.
# First the same run of the build's GRD on the repository's files, which the
# installed one must match byte for byte. (It runs before the installed
# programs are on PATH: a GRD found along PATH is read as the preference
# file of any other GRD.)
reference=$work/reference
mkdir "$reference"
cp "$root/examples/EXAMPLE.GRD" "$root/setups/GRD.GSU" "$reference/"
(cd "$reference" && "$bin/GRD" /SOLVE /LENGTHS EXAMPLE > /dev/null 2>&1) || fail "the build's GRD failed on the example"
fresh=$work/fresh
mkdir "$fresh"
cd "$fresh" || exit 1
PATH=$prefix/bin:$PATH
cp "$share/EXAMPLE.GRD" "$share/GRD.GSU" .
expect_status 0 "GRD /SOLVE EXAMPLE with a copied setup file" GRD /SOLVE /LENGTHS EXAMPLE
title=$(sed -n '2s/^"\([^"]*\)".*/\1/p' "$root/examples/EXAMPLE.GRD")
grep -q "$title" EXAMPLE.TXT || fail "the clue list does not show the example's title \"$title\""
[ -s EXAMPLED.TXT ] || fail "no matrix EXAMPLED.TXT"
for file in EXAMPLE.TXT EXAMPLED.TXT; do
  cmp -s "$file" "$reference/$file" || fail "$file differs from the build's own run"
done

# Without a setup file here, the installed GRD reads the installed default
# and says which file it read.
rm -f GRD.GSU EXAMPLE.TXT EXAMPLED.TXT
expect_status 0 "GRD without a setup file in the current directory" GRD /SOLVE /LENGTHS EXAMPLE
installed_setup=$(dos_name "$share/GRD.GSU" | tr '[:lower:]' '[:upper:]')
grep -qxF "Reading setup from $installed_setup" "$work/run.log" ||
  fail "GRD did not read the installed $installed_setup: $(grep 'setup' "$work/run.log")"
for file in EXAMPLE.TXT EXAMPLED.TXT; do
  cmp -s "$file" "$reference/$file" || fail "$file from the installed default setup differs from the build's own run"
done

# A shipped setup named by /SETUP=NAME alone, with none of that name here:
# the installed one is read, and named.
for name in PS LATEX; do
  expect_status 0 "GRD /SETUP=$name without $name.GSU here" GRD /SETUP=$name /CLUES=$name.OUT /MATRIX=$name.OUT EXAMPLE
  installed_setup=$(dos_name "$share/$name.GSU" | tr '[:lower:]' '[:upper:]')
  grep -qxF "Reading setup from $installed_setup" "$work/run.log" ||
    fail "GRD /SETUP=$name did not read the installed $installed_setup: $(grep 'setup' "$work/run.log")"
done
# One here is read before the installed one.
cp "$root/setups/GRD.GSU" MINE.GSU && cp MINE.GSU PS.GSU
expect_status 0 "GRD /SETUP=PS with PS.GSU here" GRD /SETUP=PS /CLUES=HERE.OUT /MATRIX=HERE.OUT EXAMPLE
grep -qxF "Reading setup from PS.GSU" "$work/run.log" || fail "GRD /SETUP=PS did not read the PS.GSU here: $(grep 'setup' "$work/run.log")"
rm -f MINE.GSU PS.GSU

# Every installed setup file, named where it was installed.
for setup in "$share"/*.GSU; do
  name=$(basename "$setup" .GSU)
  expect_status 0 "GRD with the installed $name.GSU" \
    GRD "/SETUP=$(dos_name "$setup")" "/CLUES=$name.OUT" "/MATRIX=$name.OUT" EXAMPLE
  [ -s "$name.OUT" ] || fail "GRD with the installed $name.GSU wrote nothing"
done

# Export with GRD, back with GRDCNV; GRDEDIT answers its usage.
expect_status 0 "GRD /EXPORT" GRD "/SETUP=$(dos_name "$share/GRD.GSU")" /EXPORT EXAMPLE
mv EXAMPLE.PUZ BACK.PUZ && mv EXAMPLE.CLU BACK.CLU
expect_status 0 "GRDCNV BACK" GRDCNV BACK
[ "$(grep -c '^ACROSS\|^DOWN' BACK.GRD 2> /dev/null)" = "$(grep -c '^ACROSS\|^DOWN' EXAMPLE.GRD)" ] ||
  fail "GRDCNV did not write every clue back"
expect_status 4 "GRDEDIT /HELP" GRDEDIT /HELP
expect_status 4 "GRDCNV /HELP" GRDCNV /HELP
expect_status 0 "gridsmith check on the installed example" gridsmith check "$share/EXAMPLE.GRD"
expect_status 0 "gridsmith print on the installed example" gridsmith print "$share/EXAMPLE.GRD" "$work/EXAMPLE.pdf"

# The installed manual pages, found through the prefix.
if command -v man > /dev/null 2>&1; then
  for page in GRD GRDEDIT GRDCNV "1 gridsmith" "5 gridsmith"; do
    # shellcheck disable=SC2086
    MANPATH=$prefix/share/man man $page 2> /dev/null | grep -q NAME || fail "man $page does not find the installed page"
  done
fi
cd "$work" || exit 1

# 3. A second install over the first, then one uninstall removes it all.
install_to "$prefix" || fail "a second scripts/install failed"
uninstall_from "$prefix" || { fail "scripts/uninstall failed"; cat "$work/uninstall.log"; }
left=$(cd "$prefix" && find . ! -name . ! -path ./bin ! -path ./bin/OTHER | sort)
[ -z "$left" ] || fail "left after uninstall: $left"
[ "$(cat "$prefix/bin/OTHER" 2> /dev/null)" = keep ] || fail "uninstall removed bin/OTHER, which it did not install"
uninstall_from "$prefix" && fail "a second uninstall, with no MANIFEST, succeeded"

# 4. Under DESTDIR: everything lands below it, and the prefix folder goes too.
stage=$work/stage
install_to /opt/gridsmith "$stage" || fail "scripts/install with DESTDIR failed"
check_installed "$stage/opt/gridsmith"
grep -q "$stage" "$stage/opt/gridsmith/share/gridsmith/MANIFEST" && fail "the MANIFEST names DESTDIR"
uninstall_from /opt/gridsmith "$stage" || fail "scripts/uninstall with DESTDIR failed"
[ ! -e "$stage/opt/gridsmith" ] || fail "left after uninstall: $(find "$stage/opt/gridsmith")"

# 5. make install-unstripped: the programs as they were built.
has_debug_information "$bin/GRD" || fail "the build's GRD has no debugging information to keep"
unstripped=$work/unstripped
install_to "$unstripped" "" --unstripped || { fail "scripts/install --unstripped failed"; cat "$work/install.log"; }
check_installed "$unstripped" unstripped
uninstall_from "$unstripped" || fail "scripts/uninstall after --unstripped failed"

# 6. Nothing is installed from a build that lacks a program.
partial=$work/partial-bin
mkdir "$partial"
cp "$bin/GRD" "$partial/"
PREFIX=$work/none "$root/scripts/install" "$partial" > /dev/null 2>&1 && fail "install without GRDEDIT succeeded"
[ ! -e "$work/none" ] || fail "a refused install left $(find "$work/none")"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "install and uninstall: all checks passed"
