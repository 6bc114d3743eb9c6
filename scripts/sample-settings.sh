#!/usr/bin/env bash
# Writes a settings file in which the sample corpus is the search dialog's
# directory and `keyword` its keyword 1, unless the file exists already.
# Usage: scripts/sample-settings.sh SETTINGS_FOLDER KEYWORD
set -euo pipefail
home=$1
keyword=$2
top=$(cd "$(dirname "$0")/.." && pwd)
ini="$home/MZRW.INI"
[ -e "$ini" ] && exit 0
mkdir -p "$home"
# Drive C: is the native root, so /path/to/samples is C:\path\to\samples\.
dos="C:$(printf '%s' "$top/samples/" | tr '/' '\\')"
printf '[Setting]\r\nKeyword1=%s\r\nFilename=*.TXT\r\nDirectory=%s\r\n' "$keyword" "$dos" |
  iconv -f UTF-8 -t CP932 > "$ini"
