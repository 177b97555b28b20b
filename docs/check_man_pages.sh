#!/bin/bash
# Checks each manual page given: groff must format it without a single
# warning (and mandoc, where installed, lint it without one), every line of
# it must fit an 80-column terminal, it must hold the sections its kind of
# page needs, its title must be its name in capitals, and its SEE ALSO must
# name every other page given. Exit 77 (skipped) without groff.
#   docs/check_man_pages.sh PAGE...
set -u

if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed (Debian package groff-base): manual pages not checked"
  exit 77
fi

sections_1=(NAME SYNOPSIS DESCRIPTION OPTIONS FILES ENVIRONMENT "EXIT STATUS" EXAMPLES "SEE ALSO")
sections_5=(NAME SYNOPSIS DESCRIPTION EXAMPLES "SEE ALSO")

failures=0
fail() {
  echo "$page: $*"
  failures=$((failures + 1))
}

for page in "$@"; do
  [ -f "$page" ] || { fail "missing"; continue; }
  warnings=$(groff -t -ww -b -man -Tutf8 -z "$page" 2>&1)
  [ -z "$warnings" ] || fail "groff warns:"$'\n'"$warnings"

  width=$(groff -t -man -Tutf8 -P-cbou "$page" 2>/dev/null | LC_ALL=C.UTF-8 wc -L)
  [ "$width" -le 80 ] || fail "a formatted line is $width columns wide (at most 80)"

  case $page in
    *.1) needed=("${sections_1[@]}") ;;
    *.5) needed=("${sections_5[@]}") ;;
    *) needed=() ;;
  esac
  for section in "${needed[@]}"; do
    grep -Eq "^\.SH \"?$section\"?\$" "$page" || fail "no $section section"
  done
  # The title is the page's name in capitals, as every page of the set has it.
  title=$(sed -n 's/^\.TH \([^ ]*\) .*/\1/p' "$page")
  stem=$(basename "$page")
  capitals=$(printf '%s' "${stem%.*}" | tr '[:lower:]' '[:upper:]')
  [ "$title" = "$capitals" ] || fail ".TH title $title is not $capitals"
  # SEE ALSO names every other page of the set.
  see_also=$(sed -n '/^\.SH "\{0,1\}SEE ALSO/,$p' "$page")
  for other in "$@"; do
    [ "$other" != "$page" ] || continue
    name=$(basename "$other")
    sed 's/,$//' <<< "$see_also" | grep -qxF ".BR ${name%.*} (${name##*.})" ||
      fail "SEE ALSO does not name ${name%.*}(${name##*.})"
  done
  # mandoc's lint, where it is installed: no warning or error.
  if command -v mandoc >/dev/null 2>&1; then
    lint=$(mandoc -T lint -W warning "$page" 2>&1)
    [ -z "$lint" ] || fail "mandoc -T lint warns:"$'\n'"$lint"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) in the manual pages"
  exit 1
fi
command -v mandoc >/dev/null 2>&1 || echo "skipped: mandoc not installed (apt-get install mandoc): the pages were not linted"
echo "$# manual pages checked"
