#!/usr/bin/env bash
# Times a recursive search (Subdir=1) over chains of nested folders, one
# small file in each, and over one wide folder tree of as many entries: the
# walk and the opening of the files should grow with the entries and the
# length of their paths, not with a power of the depth.
#   bench/deep_tree.sh [BUILD]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cli=$top/${1:-build}/bin/mzrw-cli
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
export MZRW_HOME=$work
printf '[Options]\r\nSubdir=1\r\nNoSeparator=1\r\nMaxLine16=-1\r\n' > "$work/MZRW.INI"

chain() {  # chain DIR DEPTH: DEPTH nested folders "d", each with f.txt
  python3 - "$1" "$2" <<'PY'
import os, sys
os.makedirs(sys.argv[1]); os.chdir(sys.argv[1])
for _ in range(int(sys.argv[2])):
    os.mkdir("d"); os.chdir("d")
    with open("f.txt", "w") as f: f.write("the cat\n")
PY
}

wide() {  # wide DIR COUNT: COUNT folders side by side, each with f.txt
  python3 - "$1" "$2" <<'PY'
import os, sys
for i in range(int(sys.argv[2])):
    d = os.path.join(sys.argv[1], "d%05d" % i); os.makedirs(d)
    with open(os.path.join(d, "f.txt"), "w") as f: f.write("the cat\n")
PY
}

seconds() {
  local t0 t1
  t0=$(date +%s.%N)
  "$cli" kwic --dir "$1" --file '*.TXT' --kw1 cat > "$work/out" 2>/dev/null || true
  t1=$(date +%s.%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}

printf '%-8s %8s %10s %10s\n' shape folders seconds lines
for depth in 250 500 1000 2000; do
  chain "$work/chain$depth" "$depth"
  s=$(seconds "$work/chain$depth")
  printf '%-8s %8d %10s %10d\n' chain "$depth" "$s" "$(wc -l < "$work/out")"
  wide "$work/wide$depth" "$depth"
  s=$(seconds "$work/wide$depth")
  printf '%-8s %8d %10s %10d\n' wide "$depth" "$s" "$(wc -l < "$work/out")"
done
