#!/usr/bin/env bash
# Starts the desktop program with the bundled sample corpus as the search
# dialog's directory. Without a display it prints the sample concordance
# with mzrw-cli instead, so the program's main job still shows.
set -euo pipefail
build=${1:-build}
keyword=${2:-言葉}
top=$(cd "$(dirname "$0")/.." && pwd)
# BUILD may be absolute (make run BUILD=/tmp/b) or relative to the sources.
case $build in
  /*) bin=$build/bin ;;
  *) bin=$top/$build/bin ;;
esac
export MZRW_HOME=${MZRW_HOME:-$bin/../sample-home}
mkdir -p "$MZRW_HOME"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display (DISPLAY and WAYLAND_DISPLAY are unset): the KWIC concordance of \"$keyword\" over samples/ from mzrw-cli instead of the desktop program."
  exec "$bin/mzrw-cli" kwic --dir "$top/samples" --file '*.TXT' --kw1 "$keyword"
fi
"$top/scripts/sample-settings.sh" "$MZRW_HOME" "$keyword"
echo "Starting mzrw (settings in $MZRW_HOME); Alt+S opens the KWIC search."
exec "$bin/mzrw"
