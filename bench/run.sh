#!/usr/bin/env bash
# Times mzrw-cli kwic on a corpus of about 256 MiB beside LC_ALL=C grep -c -F
# on the same files, then runs the in-process benchmarks.
#   bench/run.sh [BUILD]     (CORPORA=folder to reuse a built corpus)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
corpora=${CORPORA:-$top/bench/out/corpora}
size=${BENCH_MB:-256}
big=$corpora/big-$size
cli=$build/bin/mzrw-cli

if [ ! -d "$big" ]; then
  shared=${SHARED_DIR:-$top/../shared}
  "$shared/corpora/get-corpora.sh" "$corpora" "$size"
fi

home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export MZRW_HOME=$home
printf '[Options]\r\nMaxLine16=2000000000\r\n' > "$home/MZRW.INI"

best_of_3() {  # prints the best wall time of three runs of "$@" in seconds
  local best="" t0 t1 t
  for _ in 1 2 3; do
    # Not /dev/null: GNU grep stops at the first match when it sees it.
    t0=$(date +%s.%N); "$@" > "$home/out"; t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

bytes=$(cat "$big"/*.TXT | wc -c)
mb=$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')
cat "$big"/*.TXT > /dev/null   # warm the page cache
printf 'corpus: %s (%.0f MiB, %s files)\n\n' "$big" "$mb" "$(ls "$big" | wc -l)"
printf '%-12s %10s %10s %10s %10s %8s\n' keyword hits mzrw-s grep-s mzrw-MB/s ratio
for word in ${BENCH_WORDS:-the mosquito ファイル}; do
  key=$(printf '%s' "$word" | iconv -f UTF-8 -t CP932)
  hits=$(cat "$big"/*.TXT | LC_ALL=C grep -o -F -- "$key" | wc -l)
  tm=$(best_of_3 "$cli" kwic --dir "$big" --file '*.TXT' --kw1 "$word" --encoding cp932)
  tg=$(best_of_3 env LC_ALL=C grep -c -F -- "$key" "$big"/*.TXT)
  printf '%-12s %10s %10.3f %10.3f %10.0f %8.2f\n' "$word" "$hits" "$tm" "$tg" \
    "$(awk -v a="$mb" -v b="$tm" 'BEGIN { print a / b }')" \
    "$(awk -v a="$tm" -v b="$tg" 'BEGIN { print a / b }')"
done
echo "(ratio = mzrw time / grep time)"

for b in "$build"/bench/*_bench "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo; echo "== $(basename "$b")"; "$b" --benchmark_min_time=1
done
