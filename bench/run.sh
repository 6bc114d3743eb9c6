#!/usr/bin/env bash
# Times mzrw-cli searches on the 1 GiB benchmark corpus and its CR LF copy
# beside ripgrep on the same files and cores (bench/engine_vs_rg.sh: a table
# of ratios, medians and best runs); then the fast engine's output against
# the line-by-line engine, the peak memory beside its bound, post-processing
# with every line cap lifted, the word list, many small files, work files, and the
# in-process benchmarks.
#   bench/run.sh [BUILD]   CORPORA=folder to reuse built corpora (big-1024
#                          inside), BENCH_MB=size of the corpus in MiB
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$top/${1:-build}
corpora=${CORPORA:-$top/bench/out/corpora}
size=${BENCH_MB:-1024}
big=$corpora/big-$size
cli=$build/bin/mzrw-cli

# ripgrep is the reference and GNU time measures the peak memory; neither is
# needed to build or test the program, so only this script installs them.
missing=()
command -v rg >/dev/null 2>&1 || missing+=(ripgrep)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -d "$big" ]; then
  shared=${SHARED_DIR:-$top/../shared}
  "$shared/corpora/get-corpora.sh" "$corpora" "$size"
fi

home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export MZRW_HOME=$home
printf '[Options]\r\nMaxLine16=-1\r\n' > "$home/MZRW.INI"

best=""  # best wall time of the last measure, in seconds
measure() {  # best of three runs of "$@" (a shell command), output to $home/out
  best=""
  local t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N); bash -c "$1" > "$home/out"; t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
}

peak_mb() {  # peak resident memory of "$@" in MiB; output to $home/out
  /usr/bin/time -f '%M' -o "$home/rss" "$@" > "$home/out"
  awk '{ printf "%.0f", $1 / 1024 }' "$home/rss"
}

search() {  # the mzrw-cli search command line for keyword $1 and flags $2...
  local word=$1; shift
  printf '%q ' "$cli" kwic --dir "$big" --file '*.TXT' --kw1 "$word" --encoding cp932 "$@"
}

cat "$big"/*.TXT > /dev/null   # warm the page cache
bytes=$(cat "$big"/*.TXT | wc -c)
printf 'corpus: %s (%.0f MiB, %s files), %s cores\n\n' "$big" \
  "$(awk -v b="$bytes" 'BEGIN { print b / 1048576 }')" "$(ls "$big" | wc -l)" "$(nproc)"

bash "$top/bench/engine_vs_rg.sh" "$build" "$big"
echo "goals: one thread rare <= 1.25x, frequent <= 1.3x; all cores <= 1.5x; LF and CR LF alike"
echo
echo "the line-by-line engine (--reference-engine), one run each:"
for corpus in "$big" "$big-crlf"; do
  for word in Shakespeare which; do
    t0=$(date +%s.%N); bash -c "$(big=$corpus search "$word" --reference-engine)" > "$home/ref"; t1=$(date +%s.%N)
    bash -c "$(big=$corpus search "$word")" > "$home/out"
    same=different; cmp -s "$home/ref" "$home/out" && same="the same bytes"
    printf '  %-12s %-6s %7.3f s, output of the fast engine: %s\n' "$word" \
      "$([ "$corpus" = "$big" ] && echo LF || echo "CR LF")" \
      "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" "$same"
  done
done

echo
printf '%-40s %9s %9s %9s %9s  %s\n' "memory" hits peak-MiB lines-MiB bound-MiB "(bound: 2 x lines + 50)"
for word in Shakespeare which ファイル; do
  peak=$(peak_mb bash -c "$(search "$word")")
  out=$(wc -c < "$home/out"); hits=$(grep -c ' | ' "$home/out" || true)
  printf '%-40s %9s %9s %9.0f %9.0f\n' "$word" "$hits" "$peak" \
    "$(awk -v o="$out" 'BEGIN { print o / 1048576 }')" \
    "$(awk -v o="$out" 'BEGIN { print 2 * o / 1048576 + 50 }')"
done
measure "$(search ファイル)"
printf '%-40s %9s %9.3f s\n' "ファイル, all cores" "$hits" "$best"

echo
echo "post-processing of \"the\" as a whole word, line caps of the search and the sort lifted:"
printf '[Options]\r\nMaxLine16=-1\r\nKW1Both=1\r\n[Sort]\r\nMaxLine16=-1\r\n' > "$home/MZRW.INI"
searchPeak=""
for steps in "" "--then sort" "--then colloc" "--then tsv" "--then tsv --output $home/rows" \
             "--then tsv --then back"; do
  t0=$(date +%s.%N)
  # shellcheck disable=SC2086
  peak=$(peak_mb bash -c "$(search the) $steps")
  t1=$(date +%s.%N)
  [ -n "$searchPeak" ] || searchPeak=$peak
  label=${steps:-search only}
  printf '  %-36s %7.3f s, peak %5s MiB, %+6d MiB over the search alone\n' \
    "${label//$home\//}" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" "$peak" \
    "$((peak - searchPeak))"
done
echo "goal: a last --then tsv (to a file or a pipe) peaks as the search alone plus one row;"
echo "      with --then back after it the rows are kept as a set"

echo
echo "the sort step beside GNU sort on the same lines, 1, 4 and 8 cores (goal: at most 0.5x):"
bash "$top/bench/sort_step.sh" "${1:-build}" "$big" the 5

echo
echo "keyword 1 as a word and as regular expressions, with and without a literal to scan for:"
bash "$top/bench/regex_search.sh" "$big" "${1:-build}" 5

echo
echo "the word list of the corpus beside a KWIC search of a frequent word:"
bash "$top/bench/word_list.sh" "$big" "${1:-build}"

echo
echo "the dispersion plot (--plot) beside the search alone:"
bash "$top/bench/dispersion_plot.sh" "${1:-build}"

echo
echo "many small files, one thread and more:"
bash "$top/bench/small_files.sh" "${1:-build}"

echo
echo "loading a work file:"
bash "$top/bench/work_file_memory.sh" "${1:-build}"

echo
echo "one search over a Dask cluster (docs/scale-plan.md):"
bash "$top/bench/dask_scale.sh" "$build" "$big"

for b in "$build"/bench/*_bench "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo; echo "== $(basename "$b")"; "$b" --benchmark_min_time=1
done
