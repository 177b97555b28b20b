# What the fill benches share (sourced, not run): the folders, and the list
# they fill from, made in a scratch folder $T: the letters-only entries of
# Debian's wamerican-large, in upper case, in $T/LIST. Without the list or
# the corpus beside the project the bench prints one row saying so and ends.
#   source bench/fill_list.sh; fill_list NAME FIGURE NEEDED   (NEEDED: a corpus file or folder)
bin=$(cd "${1:-build/bin}" && pwd)
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
corpus="$root/../shared/corpus"
large=/usr/share/dict/american-english-large

fill_list() { # NAME FIGURE NEEDED
  if [ ! -f "$large" ] || [ ! -e "$3" ]; then
    printf 'row:\t%s\t-\t-\t- (needs wamerican-large and the corpus beside the project)\n' "$2"
    exit 0
  fi
  T=$(mktemp -d "${TMPDIR:-/tmp}/$1-bench.XXXXXX")
  trap 'rm -rf "$T"' EXIT
  LC_ALL=C grep -x '[A-Za-z]*' "$large" | tr a-z A-Z | LC_ALL=C sort -u > "$T/LIST"
}
