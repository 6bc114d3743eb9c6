#!/usr/bin/env bash
# Times mzrw-cli's word list of the benchmark corpus against a KWIC search
# of a frequent word ("which") over the same files, both pinned to the same
# cores and alternating; prints the medians of wall and CPU (user + system)
# time, their ratio and the load of the machine. The goal: the word list
# within 3x the search.
#   bench/word_list.sh CORPUS_DIR [BUILD] [RUNS]
# CORPUS_DIR is big-1024/ of /work/shared/corpora/get-corpora.sh.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
corpus=${1:?usage: bench/word_list.sh CORPUS_DIR [BUILD] [RUNS]}
cli=$top/${2:-build}/bin/mzrw-cli
runs=${3:-5}
cores=${BENCH_CORES:-2-5}
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
printf '[Options]\r\nMaxLine16=-1\r\n' > "$home/MZRW.INI"

seconds() {  # "wall cpu" of "$@" in seconds, output discarded
  /usr/bin/time -f '%e %U %S' -o "$home/time" "$@" >/dev/null
  awk '{ printf "%.3f %.3f\n", $1, $2 + $3 }' "$home/time"
}
kwic=(env MZRW_HOME="$home" taskset -c "$cores" "$cli" kwic --dir "$corpus" --file '*.TXT'
  --kw1 which --encoding cp932)
words=(env MZRW_HOME="$home" taskset -c "$cores" "$cli" words --dir "$corpus" --file '*.TXT'
  --encoding cp932)
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
column() { awk -v c="$1" '{ print $c }' "$2" | median; }

cat "$corpus"/*.TXT > /dev/null  # warm the page cache
: > "$home/kwic"; : > "$home/words"
load0=$(cut -d' ' -f1 /proc/loadavg)
for _ in $(seq "$runs"); do
  seconds "${kwic[@]}" >> "$home/kwic"
  seconds "${words[@]}" >> "$home/words"
done
k=$(column 1 "$home/kwic"); w=$(column 1 "$home/words")
printf 'cores %s, load %s before, %s after (other work on the machine counts)\n' \
  "$cores" "$load0" "$(cut -d' ' -f1 /proc/loadavg)"
printf 'kwic which  median %ss (CPU %ss)\nwords       median %ss (CPU %ss)\n' \
  "$k" "$(column 2 "$home/kwic")" "$w" "$(column 2 "$home/words")"
printf 'ratio       %s (goal <= 3)\n' "$(awk -v a="$k" -v b="$w" 'BEGIN { printf "%.2f", b / a }')"
