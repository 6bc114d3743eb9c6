#!/usr/bin/env bash
# Builds every fuzz target with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a given time, all at once:
# once with libFuzzer's defaults and once with inputs up to 64 KiB from the
# start (-max_len=65536 -len_control=0), which the defaults reach only after
# a long run, so the long-line limits of the readers are met.
#   scripts/fuzz.sh [SECONDS] [JOBS]     (defaults: 60 seconds, every run at once)
# Logs, corpora and any crash inputs go to $FUZZ_BUILD (build-fuzz); the
# last line of each run says how many inputs it ran. Exit status 1 when
# any target found a fault.
set -euo pipefail

seconds=${1:-60}
jobs=${2:-0}
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build-fuzz}

if ! command -v clang++ >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: clang"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DMZRW_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target mzrw_fuzz -j "${BUILD_JOBS:-6}"

runs=()
for src in "$root"/fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  runs+=("$name" "$name:long")
done
[ "$jobs" -gt 0 ] || jobs=${#runs[@]}

mkdir -p "$build/logs"
run_one() {
  local name=${1%:long} log=$1 flags=()
  if [ "$1" != "$name" ]; then
    log=$name-long
    flags=(-max_len=65536 -len_control=0)
  fi
  local corpus="$build/corpus/$name" artifacts="$build/crashes/$log/"
  mkdir -p "$corpus" "$artifacts"
  local seeds=()
  [ -d "$root/fuzz/seeds/$name" ] && seeds+=("$root/fuzz/seeds/$name")
  if "$build/bin/$name" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts" -close_fd_mask=1 "${flags[@]}" "$corpus" "${seeds[@]}" \
      >"$build/logs/$log.log" 2>&1; then
    echo "$log: clean, $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' \
      "$build/logs/$log.log" | grep -o '[0-9]*$') executions in ${seconds}s"
  else
    echo "$log: FAULT, see $build/logs/$log.log and $artifacts"
    return 1
  fi
}

status=0
running=0
pids=()
for run in "${runs[@]}"; do
  run_one "$run" &
  pids+=($!)
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
