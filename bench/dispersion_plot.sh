#!/usr/bin/env bash
# What --plot adds to a search: the plot counts the lines of every file with
# a hit again, as the search counted them. Times `kwic` alone and with
# `--plot` (PNG and SVG) on a corpus built from the sample texts, each pinned
# to the same cores and alternated, and prints the medians and the ratio.
# Usage: bench/dispersion_plot.sh [BUILD]   BENCH_MB=size (default 256),
#        CORES=taskset list (default 0-3), RUNS=rounds (default 5)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
cli=$build/bin/mzrw-cli
size=${BENCH_MB:-256}
cores=${CORES:-0-3}
runs=${RUNS:-5}
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export MZRW_HOME=$work

# 64 files of size/64 MiB each, the sample texts over and over.
mkdir -p "$work/corpus"
cat "$top"/samples/*.TXT > "$work/seed"
per=$((size * 1024 * 1024 / 64))
for i in $(seq -w 1 64); do
  while [ "$(stat -c %s "$work/corpus/F$i.TXT" 2>/dev/null || echo 0)" -lt "$per" ]; do
    cat "$work/seed" "$work/seed" "$work/seed" "$work/seed" >> "$work/corpus/F$i.TXT"
  done
done
printf 'corpus: %s MiB in 64 files; cores %s; load %s\n' "$size" "$cores" "$(cut -d' ' -f1-3 /proc/loadavg)"

run() {  # seconds of one run of mzrw-cli "$@"
  local t0 t1
  t0=$(date +%s.%N)
  taskset -c "$cores" "$cli" kwic --no-ini --max-lines -1 言葉 "$work/corpus" "$@" >/dev/null 2>&1 || true
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: > "$work/plain"; : > "$work/png"; : > "$work/svg"
for _ in $(seq "$runs"); do
  run >> "$work/plain"
  run --plot "$work/p.png" >> "$work/png"
  run --plot "$work/p.svg" >> "$work/svg"
done
plain=$(median < "$work/plain")
for kind in png svg; do
  m=$(median < "$work/$kind")
  printf '%-12s %6.3f s   search alone %6.3f s   ratio %.2f\n' "--plot .$kind" "$m" "$plain" \
    "$(awk -v a="$m" -v b="$plain" 'BEGIN { print a / b }')"
done
printf 'plot sizes: PNG %s bytes, SVG %s bytes\n' "$(stat -c %s "$work/p.png")" "$(stat -c %s "$work/p.svg")"
