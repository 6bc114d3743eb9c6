#!/usr/bin/env bash
# Times mzrw-cli's collocation of ファイル over the Japanese manual pages with
# the plain word rule and with morphemes (--words morph), on one pinned core
# and one search thread, the two runs alternating; prints the medians and
# their ratio. The goal: morphemes at most 3x the plain run.
#   bench/morpheme_colloc.sh CORPUS_DIR [BUILD] [RUNS]
# CORPUS_DIR is manja-sjis/ of /work/shared/corpora/get-corpora.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
corpus=${1:?usage: bench/morpheme_colloc.sh CORPUS_DIR [BUILD] [RUNS]}
cli=$top/${2:-build}/bin/mzrw-cli
runs=${3:-7}
core=${BENCH_CORE:-2}
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT

seconds() {  # wall time of "$@" in seconds, output discarded
  local t0 t1
  t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}
run() {
  MZRW_HOME=$home taskset -c "$core" "$cli" --threads 1 kwic --kw1 ファイル \
    --dir "$corpus" --file '*.*' --words "$1" --then colloc
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: > "$home/plain"; : > "$home/morph"
for _ in $(seq "$runs"); do
  seconds run plain >> "$home/plain"
  seconds run morph >> "$home/morph"
done
p=$(median < "$home/plain"); m=$(median < "$home/morph")
printf 'load: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'plain  median %ss\nmorph  median %ss\nratio  %s\n' "$p" "$m" \
  "$(awk -v a="$p" -v b="$m" 'BEGIN { printf "%.2f", b / a }')"
