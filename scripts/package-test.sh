#!/usr/bin/env bash
# Builds the Debian package from BUILD, unpacks it into a throw-away root
# (dpkg -x) and runs the installed programs from there: --version, a search
# over the sample corpus, a range refine that loads the add-on and a plot
# that loads the plot writer.
# Usage: scripts/package-test.sh BUILD
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/pkg/mzrw_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "no Qt dependency in $(basename "$deb")"
dpkg-deb -f "$deb" Suggests | grep -q 'libmecab2.*mecab-ipadic-utf8' ||
  fail "MeCab and its dictionary are not suggested by $(basename "$deb")"
root=$work/root
dpkg -x "$deb" "$root"

for f in usr/bin/mzrw usr/bin/mzrw-cli usr/bin/mzrw-dask usr/lib/mzrw/mzrw-dask usr/lib/mzrw/libdorozira.so \
         usr/lib/mzrw/libmzrw-plot.so \
         usr/share/man/man1/mzrw-cli.1 usr/share/man/man1/mzrw.1 \
         usr/share/applications/mzrw.desktop \
         usr/share/metainfo/io.github.mzrw.mzrw.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/mzrw.svg \
         usr/share/icons/hicolor/48x48/apps/mzrw.png \
         usr/share/bash-completion/completions/mzrw-cli; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done
# The programs and libraries come stripped of the build's debug information.
for f in usr/lib/mzrw/mzrw usr/lib/mzrw/mzrw-cli usr/lib/mzrw/libdorozira.so usr/lib/mzrw/libmzrw-plot.so; do
  if readelf -S "$root/$f" | grep -q '\.debug_'; then fail "$f carries debug information"; fi
done
desktop-file-validate "$root/usr/share/applications/mzrw.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.mzrw.mzrw.metainfo.xml" >/dev/null
man -l "$root/usr/share/man/man1/mzrw-cli.1" 2>/dev/null | grep -q -- '--format' ||
  grep -q -- 'format' "$root/usr/share/man/man1/mzrw-cli.1" || fail "the man page lacks --format"

cli=$root/usr/bin/mzrw-cli
export MZRW_HOME=$work/home
"$cli" --version | grep -q '^mzrw-cli ' || fail "--version"
# Without a display: the desktop program answers --version without Qt.
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/mzrw" --version | grep -q '^mzrw ' ||
  fail "mzrw --version"
"$cli" kwic --no-ini 言葉 "$top/samples" | grep -q '言葉' || fail "no hit from the installed program"
# The range refine loads the add-on from the program's own folder.
"$cli" kwic --no-ini --set Setting/ExtractionWord=word 言葉 "$top/samples" --then refine-range \
  >"$work/refined" 2>"$work/refined.err" || { cat "$work/refined.err"; fail "refine-range"; }
# --plot loads the plot writer from there as well.
"$cli" kwic --no-ini 言葉 "$top/samples" --plot "$work/plot.png" >/dev/null 2>"$work/plot.err" ||
  { cat "$work/plot.err"; fail "--plot"; }
head -c 8 "$work/plot.png" | grep -q PNG || fail "--plot wrote no PNG"
echo "package $(basename "$deb") installs and runs"
