#!/usr/bin/env bash
# Runs a KWIC search over the bundled sample corpus and prints the concordance.
set -euo pipefail
build=${1:-build}
keyword=${2:-言葉}
top=$(cd "$(dirname "$0")/.." && pwd)
export MZRW_HOME=${MZRW_HOME:-$top/$build/sample-home}
mkdir -p "$MZRW_HOME"
exec "$top/$build/bin/mzrw-cli" kwic --dir "$top/samples" --file '*.TXT' --kw1 "$keyword"
