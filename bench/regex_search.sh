#!/usr/bin/env bash
# Times mzrw-cli's KWIC search of keyword 1 as a word and as regular
# expressions, on one pinned core and one search thread, the runs
# alternating; prints the medians and their ratio to the word. 言[葉語] has
# the literal 言 that the fast engine scans for, [言語][葉語] none, so its
# every line is read and matched.
#   bench/regex_search.sh CORPUS_DIR [BUILD] [RUNS]
# CORPUS_DIR is, for example, manja-sjis/ of /work/shared/corpora/get-corpora.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
corpus=${1:?usage: bench/regex_search.sh CORPUS_DIR [BUILD] [RUNS]}
cli=$top/${2:-build}/bin/mzrw-cli
runs=${3:-7}
core=${BENCH_CORE:-2}
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
printf '[Options]\r\nMaxLine16=-1\r\n' > "$home/MZRW.INI"

names=(word literal no-literal)
# --kw1, since the positional keyword of a command line loses the brackets
# around "[言語][葉語]".
args=("--kw1 言葉" "-E --kw1 言[葉語]" "-E --kw1 [言語][葉語]")

seconds() {  # wall time of "$@" in seconds, output to $home/out
  local t0 t1
  t0=$(date +%s.%N); "$@" > "$home/out"; t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", b - a }'
}
run() {
  # shellcheck disable=SC2086
  MZRW_HOME=$home taskset -c "$core" "$cli" --threads 1 kwic $1 \
    --dir "$corpus" --file '*.*' -r
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for n in "${names[@]}"; do : > "$home/$n"; done
for _ in $(seq "$runs"); do
  for i in "${!names[@]}"; do
    seconds run "${args[$i]}" >> "$home/${names[$i]}"
    grep -c ' | ' "$home/out" > "$home/${names[$i]}.hits" || true
  done
done
printf 'load: %s (other jobs may share the machine)\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
word=$(median < "$home/word")
for i in "${!names[@]}"; do
  m=$(median < "$home/${names[$i]}")
  printf '%-11s %-24s median %6ss  %8s hits  %5sx the word\n' "${names[$i]}" "${args[$i]}" "$m" \
    "$(cat "$home/${names[$i]}.hits")" "$(awk -v a="$word" -v b="$m" 'BEGIN { printf "%.2f", b / a }')"
done
