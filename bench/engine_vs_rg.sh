#!/usr/bin/env bash
# The search engine beside ripgrep on the benchmark corpus and on its CR LF
# copy, as a table of ratios: rare keyword against `rg -c -F`, frequent
# keyword against `rg -n -F` writing a file (rg writing to /dev/null stops
# early), the CP932 word ファイル against rg on its bytes. Each cell pins
# both programs to the same cores (taskset), alternates them RUNS times and
# gives the ratio of the medians, then of the best runs; the load average
# stands beside each row, since other work on the machine moves the figures.
#   bench/engine_vs_rg.sh BUILD CORPUS   RUNS=3, CORE_COUNTS="1 4 8" (counts of
#                                        cores from 0; "all" is always run)
set -euo pipefail
cli=$1/bin/mzrw-cli
lf=$2
runs=${RUNS:-3}
cores=${CORE_COUNTS:-1 4 8}
crlf=$lf-crlf

# The CR LF copy is made once next to the corpus and made again when the
# corpus is newer.
if [ ! -d "$crlf" ] || [ "$lf" -nt "$crlf" ]; then
  echo "making the CR LF copy $crlf"
  rm -rf "$crlf" "$crlf.tmp"; mkdir "$crlf.tmp"
  for f in "$lf"/*.TXT; do sed 's/$/\r/' "$f" > "$crlf.tmp/${f##*/}"; done
  mv "$crlf.tmp" "$crlf"
fi

home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export MZRW_HOME=$home
printf '[Options]\r\nMaxLine16=-1\r\n' > "$home/MZRW.INI"

seconds() {  # wall time of the shell command $1, output to $home/out; "fail" when it fails
  local t0 t1
  t0=$(date +%s.%N)
  if ! bash -c "$1" > "$home/out"; then echo fail; return; fi
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}
median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
best() { tr ' ' '\n' | grep . | sort -g | head -1; }
load() { cut -d' ' -f1 /proc/loadavg; }

ncpu=$(nproc)
sets=()
for c in $cores; do [ "$c" -lt "$ncpu" ] && sets+=("$c"); done
sets+=(all)

# One cell: mzrw with $2, rg with $3, on the cores of set $1.
cell() {
  local set=$1 mz=$2 ref=$3 pin="" mt="" rt="" m="" r=""
  if [ "$set" != all ]; then
    pin="taskset -c 0-$((set - 1)) "
    mt=" --threads $set"
    rt=" -j$set"
  fi
  for _ in $(seq "$runs"); do
    m+="$(seconds "$pin$mz$mt") "
    r+="$(seconds "$pin${ref/rg /rg$rt }") "
  done
  local mm rm mb rb
  mm=$(echo "$m" | median); rm=$(echo "$r" | median)
  mb=$(echo "$m" | best); rb=$(echo "$r" | best)
  printf '%s %s %s %s\n' "$mm" "$rm" "$mb" "$rb"
}

header="| case | corpus |"
rule="|---|---|"
for s in "${sets[@]}"; do
  if [ "$s" = all ]; then header+=" default threads, all $ncpu cores |"
  elif [ "$s" = 1 ]; then header+=" 1 core |"
  else header+=" $s cores |"; fi
  rule+="---:|"
done
header+=" load |"; rule+="---:|"

rows=() details=()
q() { printf '%q' "$1"; }
for corpus in "$lf" "$crlf"; do
  name=LF; [ "$corpus" = "$crlf" ] && name="CR LF"
  search="$(q "$cli") kwic --dir $(q "$corpus") --file '*.TXT' --encoding cp932 --kw1"
  cases=(
    "rare \"Shakespeare\" vs rg -c -F|$search Shakespeare|rg -c -F Shakespeare $(q "$corpus")"
    "frequent \"which\" vs rg -n -F > file|$search which|rg -n -F which $(q "$corpus")"
    "ファイル vs rg -n on its CP932 bytes|$search ファイル|rg -n '(?-u)\\x83\\x74\\x83\\x40\\x83\\x43\\x83\\x8b' $(q "$corpus")"
  )
  cat "$corpus"/*.TXT > /dev/null  # warm the page cache
  for c in "${cases[@]}"; do
    label=${c%%|*}; rest=${c#*|}; mz=${rest%%|*}; ref=${rest#*|}
    row="| $label | $name |"; l0=$(load)
    for s in "${sets[@]}"; do
      read -r mm rm mb rb < <(cell "$s" "$mz" "$ref")
      if [[ "$mm $rm $mb $rb" == *fail* ]]; then
        row+=" a run failed |"
      else
        row+=" $(awk -v a="$mm" -v b="$rm" -v c="$mb" -v d="$rb" 'BEGIN { printf "%.2fx (best %.2fx)", a / b, c / d }') |"
      fi
      details+=("$label, $name, cores $s: mzrw median $mm s best $mb s; rg median $rm s best $rb s")
    done
    rows+=("$row $l0-$(load) |")
    printf '.' >&2
  done
done
echo >&2
echo "mzrw-cli time / ripgrep time, $runs runs alternated, ratio of medians (and of the best runs):"
echo
echo "$header"
echo "$rule"
printf '%s\n' "${rows[@]}"
echo
printf '  %s\n' "${details[@]}"
