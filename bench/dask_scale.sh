#!/usr/bin/env bash
# The figures of docs/scale-plan.md: what one worker searches a second, what a
# part costs besides its bytes, what the merge costs per million lines, and
# mzrw-dask --local N beside one mzrw-cli run on the same N cores. Each pair
# is pinned to the same cores (taskset) and alternated RUNS times; medians,
# with the load average beside each row (other work on the machine moves the
# figures).
#   bench/dask_scale.sh BUILD CORPUS   RUNS=3, WORKERS="1 2 4", RARE=, FREQUENT=
set -euo pipefail
build=$1
corpus=$2
cli=$build/bin/mzrw-cli
driver=$build/bin/mzrw-dask
runs=${RUNS:-3}
workers=${WORKERS:-1 2 4}
rare=${RARE:-ハードリンク}
frequent=${FREQUENT:-ファイル}

home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export MZRW_HOME=$home
printf '[Options]\r\nMaxLine16=-1\r\n[Sort]\r\nMaxLine16=-1\r\n' > "$home/MZRW.INI"

seconds() {  # wall time of the shell command $1
  local t0 t1
  t0=$(date +%s.%N); bash -c "$1" > /dev/null; t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
load() { cut -d' ' -f1 /proc/loadavg; }

bytes=$("$cli" list "$rare" "$corpus" | awk -F'\t' '{ s += $1 } END { print s }')
files=$("$cli" list "$rare" "$corpus" | wc -l)
cat "$corpus"/* > /dev/null 2>&1 || true   # into the page cache
echo "corpus: $corpus, $files files, $bytes bytes; $(nproc) cores"
echo

echo "## One worker (one core, one thread), from the page cache"
echo "| keyword | lines | median s | MB/s | load |"
echo "|---|---:|---:|---:|---:|"
for word in "$rare" "$frequent"; do
  lines=$("$cli" kwic --threads 1 "$word" "$corpus" --encoding cp932 | wc -l)
  t=$(for _ in $(seq "$runs"); do
        seconds "taskset -c 0 '$cli' kwic --threads 1 '$word' '$corpus' --output /dev/null"; echo
      done | median)
  echo "| $word | $lines | $t | $(awk -v b="$bytes" -v t="$t" 'BEGIN { printf "%.0f", b / t / 1e6 }') | $(load) |"
done
echo

echo "## What a part costs besides its bytes"
echo "| step | median s | load |"
echo "|---|---:|---:|"
t=$(for _ in $(seq "$runs"); do seconds "taskset -c 0 '$cli' list '$rare' '$corpus'"; echo; done | median)
echo "| list the $files targets | $t | $(load) |"
t=$(for _ in $(seq "$runs"); do
      seconds "taskset -c 0 '$cli' kwic --threads 1 '$rare' '$corpus' --part 1-1 --save-work '$home/p.mzw' --output /dev/null"; echo
    done | median)
echo "| a part of one file (start, list, save) | $t | $(load) |"
# Every part lists the whole tree again: what that costs per file.
mkdir -p "$home/tree"
for d in $(seq 1 100); do
  mkdir "$home/tree/$d"
  for f in $(seq 1 200); do : > "$home/tree/$d/$f.txt"; done
done
t=$(for _ in $(seq "$runs"); do seconds "taskset -c 0 '$cli' list -r x '$home/tree'"; echo; done | median)
echo "| list a tree of 20,000 files | $t | $(load) |"
rm -rf "$home/tree"
echo

echo "## Merge of 8 parts"
parts=()
for k in $(seq 0 7); do
  first=$((k * files / 8 + 1)); last=$(((k + 1) * files / 8))
  [ "$first" -le "$last" ] || continue
  "$cli" kwic "$frequent" "$corpus" --part "$first-$last" --save-work "$home/m$k.mzw" --output /dev/null
  parts+=("$home/m$k.mzw")
done
lines=$("$cli" merge "${parts[@]}" --encoding cp932 | wc -l)
size=$(cat "${parts[@]}" | wc -c)
echo "| to | lines | work files MB | median s | s per million lines | load |"
echo "|---|---:|---:|---:|---:|---:|"
for to in "--output /dev/null --encoding cp932" "--save-work $home/all.mzw --output /dev/null" "--then sort --output /dev/null --encoding cp932"; do
  t=$(for _ in $(seq "$runs"); do seconds "taskset -c 0 '$cli' merge ${parts[*]} $to"; echo; done | median)
  echo "| merge $to | $lines | $(awk -v s="$size" 'BEGIN { printf "%.1f", s / 1e6 }') | $t | $(awk -v t="$t" -v l="$lines" 'BEGIN { printf "%.2f", t / l * 1e6 }') | $(load) |" | sed "s|$home/||g"
done
echo

cluster() {  # N: a scheduler and N one-thread workers on cores 0..N-1, loopback
  local n=$1
  rm -f "$home/scheduler.json"
  taskset -c "0-$((n - 1))" dask-scheduler --host 127.0.0.1 --port 0 --no-dashboard \
    --scheduler-file "$home/scheduler.json" > "$home/cluster.log" 2>&1 &
  pids=($!)
  while [ ! -s "$home/scheduler.json" ]; do sleep 0.1; done
  sleep 0.3
  address=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["address"])' "$home/scheduler.json")
  for _ in $(seq "$n"); do
    taskset -c "0-$((n - 1))" dask-worker "$address" --nthreads 1 --no-nanny --no-dashboard \
      --host 127.0.0.1 >> "$home/cluster.log" 2>&1 &
    pids+=($!)
  done
  sleep 3
}
stop_cluster() { kill "${pids[@]}" 2>/dev/null || true; wait "${pids[@]}" 2>/dev/null || true; }

echo "## mzrw-dask on a standing cluster of N one-thread workers beside mzrw-cli --threads N, cores 0..N-1 ($frequent, every line)"
echo "| N | mzrw-cli s | mzrw-dask s | ratio | load |"
echo "|---:|---:|---:|---:|---:|"
for n in $workers; do
  cluster "$n"
  cpus=0-$((n - 1))
  a=(); b=()
  for _ in $(seq "$runs"); do
    a+=("$(seconds "taskset -c $cpus '$cli' kwic --threads $n '$frequent' '$corpus' --output /dev/null")")
    b+=("$(seconds "taskset -c $cpus '$driver' --scheduler $address kwic --threads 1 '$frequent' '$corpus' --output /dev/null")")
  done
  stop_cluster
  ta=$(echo "${a[*]}" | median); tb=$(echo "${b[*]}" | median)
  echo "| $n | $ta | $tb | $(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.2f", b / a }') | $(load) |"
done
echo

echo "## mzrw-dask --local N beside mzrw-cli --threads N on cores 0..N-1 ($frequent, every line)"
echo "| N | mzrw-cli s | mzrw-dask s | ratio | load |"
echo "|---:|---:|---:|---:|---:|"
for n in $workers; do
  cpus=0-$((n - 1))
  a=(); b=()
  for _ in $(seq "$runs"); do
    a+=("$(seconds "taskset -c $cpus '$cli' kwic --threads $n '$frequent' '$corpus' --output /dev/null")")
    b+=("$(seconds "taskset -c $cpus '$driver' --local $n kwic '$frequent' '$corpus' --output /dev/null")")
  done
  ta=$(echo "${a[*]}" | median); tb=$(echo "${b[*]}" | median)
  echo "| $n | $ta | $tb | $(awk -v a="$ta" -v b="$tb" 'BEGIN { printf "%.2f", b / a }') | $(load) |"
done
