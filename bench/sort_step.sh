#!/usr/bin/env bash
# The sort step of mzrw-cli (a search for a whole word with `--then sort`
# less the search alone, both line limits lifted) beside GNU sort on the
# very lines the step sorts, both pinned to the same 1, 4 and 8 cores, runs
# alternated; medians of wall time and of user + system CPU time.
#   bench/sort_step.sh [BUILD] [CORPUS] [WORD] [RUNS]   (BUILD relative to the
#   top folder, or absolute)
# The goal: the step takes at most half the time of `sort --parallel=N` on
# N cores. Other work on the machine moves wall times most: the load average
# is printed before and after.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
[[ $build = /* ]] || build=$top/$build
big=${2:-$top/bench/out/corpora/big-1024}
word=${3:-the}
runs=${4:-5}
cli=$build/bin/mzrw-cli

home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export MZRW_HOME=$home
printf '[Options]\r\nMaxLine16=-1\r\nKW1Both=1\r\n[Sort]\r\nMaxLine16=-1\r\n' > "$home/MZRW.INI"
search=("$cli" kwic --dir "$big" --file '*.TXT' --kw1 "$word" --encoding cp932)

# What the sort takes: every line of the set but the file separators.
"${search[@]}" | grep -a -v '^-----\[ ' > "$home/lines" || true
printf 'sort step of "%s" on %s: %s lines, %s MiB; load %s\n' "$word" "$big" \
  "$(wc -l < "$home/lines")" "$(( $(wc -c < "$home/lines") / 1048576 ))" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"

run() {  # cores, command...: appends "wall cpu" of one run to $home/$label
  local label=$1 cores=$2; shift 2
  /usr/bin/time -f '%e %U %S' -o "$home/time" taskset -c "$cores" "$@" > /dev/null
  awk '{ printf "%s %.2f\n", $1, $2 + $3 }' "$home/time" >> "$home/$label"
}
median() {  # column of file
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}

printf '%5s %10s %10s %18s %18s %7s\n' cores search-s +sort-s "step s (cpu)" "GNU sort s (cpu)" ratio
for n in 1 4 8; do
  cores=0-$((n - 1))
  rm -f "$home"/search "$home"/sorted "$home"/gnu
  for _ in $(seq "$runs"); do
    run search "$cores" "${search[@]}"
    run sorted "$cores" "${search[@]}" --then sort
    run gnu "$cores" env LC_ALL=C sort --parallel="$n" "$home/lines"
  done
  s=$(median "$home/search" 1); sc=$(median "$home/search" 2)
  t=$(median "$home/sorted" 1); tc=$(median "$home/sorted" 2)
  g=$(median "$home/gnu" 1); gc=$(median "$home/gnu" 2)
  awk -v n="$n" -v s="$s" -v sc="$sc" -v t="$t" -v tc="$tc" -v g="$g" -v gc="$gc" 'BEGIN {
    printf "%5d %10.2f %10.2f %10.2f (%5.2f) %10.2f (%5.2f) %6.2fx\n",
      n, s, t, t - s, tc - sc, g, gc, (t - s) / g }'
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)   (goal: ratio <= 0.5)"
