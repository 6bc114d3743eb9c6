#!/usr/bin/env bash
# Makes the sample corpus the search dialog's directory (*.TXT) and `keyword`
# its keyword 1 in the settings file of SETTINGS_FOLDER; every other line of
# the file stays as it is.
# Usage: scripts/sample-settings.sh SETTINGS_FOLDER KEYWORD
set -euo pipefail
home=$1
keyword=$2
top=$(cd "$(dirname "$0")/.." && pwd)
ini="$home/MZRW.INI"
mkdir -p "$home"
touch "$ini"
# Drive C: is the native root, so /path/to/samples is C:\path\to\samples\.
dos="C:$(printf '%s' "$top/samples/" | tr '/' '\\')"
keys=$(printf 'Keyword1=%s\r\nFilename=*.TXT\r\nDirectory=%s\r\n' "$keyword" "$dos" | iconv -f UTF-8 -t CP932)
# The file is CP932 with CR LF: awk works on its bytes. The keys go through
# the environment, where awk leaves the backslashes of the path alone.
SAMPLE_KEYS=$keys LC_ALL=C awk '
  BEGIN { placed = 0; keys = ENVIRON["SAMPLE_KEYS"] }
  /^\[/ { section = tolower($0); sub(/\r$/, "", section) }
  /^\[[Ss][Ee][Tt][Tt][Ii][Nn][Gg]\]\r?$/ { print; printf "%s\n", keys; placed = 1; next }
  section == "[setting]" && tolower($0) ~ /^(keyword1|filename|directory)=/ { next }
  { print }
  END { if (!placed) printf "[Setting]\r\n%s\n", keys }
' "$ini" > "$ini.new"
mv "$ini.new" "$ini"
