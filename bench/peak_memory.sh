# Peak memory of a command, for the benchmarks (sourced, not run).
#   peak_kb COMMAND...   prints the peak resident size in KB ("-" without GNU time)
peak_kb() {
  if [ -x /usr/bin/time ]; then
    /usr/bin/time -f '%M' -o "${TMPDIR:-/tmp}/gridsmith-peak.$$" "$@" > /dev/null 2>&1
    cat "${TMPDIR:-/tmp}/gridsmith-peak.$$"
    rm -f "${TMPDIR:-/tmp}/gridsmith-peak.$$"
  else
    echo -
  fi
}
# memory_row WHAT SMALL_SIZE SMALL_KB LARGE_SIZE LARGE_KB: the peak must grow
# no faster than the input (the large input is LARGE/SMALL times the small).
memory_row() {
  if [ "$3" = - ] || [ "$5" = - ]; then
    printf 'row:\t%s peak memory\t-\tlinear in the input\t- (GNU time not installed)\n' "$1"
    return 0
  fi
  local verdict
  verdict=$(awk -v s="$2" -v a="$3" -v l="$4" -v b="$5" 'BEGIN { print (b / a <= l / s) ? "holds" : "FAILS" }')
  printf 'row:\t%s peak memory, input x%s\t%s KB to %s KB\tgrows no faster than the input\t%s\n' "$1" \
    "$(awk -v s="$2" -v l="$4" 'BEGIN { printf "%.1f", l / s }')" "$3" "$5" "$verdict"
  [ "$verdict" = holds ]
}
