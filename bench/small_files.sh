#!/usr/bin/env bash
# Many small files: 100,000 one-line files searched on one thread and on
# more, each pinned to the same cores (taskset), alternated, median of
# RUNS runs; N threads should never be slower than one.
#   bench/small_files.sh [BUILD]   FILES=count, RUNS=runs (5), CORES=list (0-3)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cli=$top/${1:-build}/bin/mzrw-cli
files=${FILES:-100000}
runs=${RUNS:-5}
cores=${CORES:-0-3}
ncores=$(taskset -c "$cores" nproc)

dir=$(mktemp -d); trap 'rm -rf "$dir"' EXIT
export MZRW_HOME=$dir
printf '[Options]\r\nMaxLine16=-1\r\n' > "$dir/MZRW.INI"
mkdir "$dir/c"
python3 - "$dir/c" "$files" <<'PY'
import sys
out, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    with open(f'{out}/F{i:06d}.TXT', 'wb') as f:
        f.write(b'Line %d of a small file, with which in it\r\n' % i)
PY
find "$dir/c" -type f -exec cat {} + > /dev/null  # warm the page cache

declare -A times
counts=(1 2 "$ncores")
for _ in $(seq "$runs"); do
  for t in "${counts[@]}"; do
    t0=$(date +%s.%N)
    taskset -c "$cores" "$cli" kwic --dir "$dir/c" --file '*.TXT' --kw1 which \
      --threads "$t" --encoding cp932 > "$dir/out.$t"
    t1=$(date +%s.%N)
    times[$t]+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }') "
  done
done
cmp -s "$dir/out.1" "$dir/out.$ncores" || { echo "outputs differ" >&2; exit 1; }

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
one=$(echo "${times[1]}" | median)
printf '%s one-line files on cores %s, load %s\n' "$files" "$cores" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %9s %9s\n' threads median-s "vs one"
for t in "${counts[@]}"; do
  m=$(echo "${times[$t]}" | median)
  printf '%-10s %9.3f %8.2fx\n' "$t" "$m" "$(awk -v a="$m" -v b="$one" 'BEGIN { print a / b }')"
done
