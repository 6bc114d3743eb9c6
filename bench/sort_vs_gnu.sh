#!/usr/bin/env bash
# Times the in-process concordance sort and collocation count on one million
# synthetic concordance lines beside GNU sort on the very same lines.
#   bench/sort_vs_gnu.sh [BUILD]
# GNU sort cannot take "the word after keyword 1" as its key; its runs sort by
# the rest of the line from the keyword column, then by the whole line, which
# is close in work but not the same order.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
bench=$build/bin/sort_colloc_bench
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
lines=$work/lines.txt

MZRW_BENCH_LINES_OUT=$lines "$bench" \
  --benchmark_filter='BM_SortLines|BM_CountCollocations' 2>/dev/null |
  grep BM_

seconds() {  # wall time of "$@" in seconds, output discarded
  local t0 t1
  t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}

# "%7d | " (10 bytes) + 30 bytes before keyword 1: the keyword starts at
# character 41 of the line, the word after it at 49.
tab=$'\t'
printf '\nlines: %s (%s bytes)\n' "$(wc -l < "$lines")" "$(wc -c < "$lines")"
printf 'GNU sort -f -u, whole line, 1 thread:   %ss\n' \
  "$(seconds env LC_ALL=C sort --parallel=1 -f -u "$lines")"
printf 'GNU sort -f, from keyword, 1 thread:    %ss\n' \
  "$(seconds env LC_ALL=C sort --parallel=1 -f -t "$tab" -k1.49 -k1,1 "$lines")"
printf 'GNU sort -f, from keyword, all threads: %ss\n' \
  "$(seconds env LC_ALL=C sort -f -t "$tab" -k1.49 -k1,1 "$lines")"
printf 'GNU uniq -c on the word after keyword 1: %ss\n' \
  "$(seconds sh -c "LC_ALL=C cut -c49- '$lines' | cut -d' ' -f1 | LC_ALL=C sort --parallel=1 -f | LC_ALL=C uniq -c -i")"
