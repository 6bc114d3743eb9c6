#!/usr/bin/env bash
# Installs the Debian packages the project needs; does nothing when all are
# present. apt-get update runs only when something is missing.
set -euo pipefail

packages=(
  build-essential make cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev
  # input encoding detection
  libuchardet-dev
  # the desktop program: Qt 6 Widgets, PrintSupport, Test and the SVG icon
  # engine, and screen fonts in which a full-width character is two columns
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libgl-dev
  fonts-ipafont-gothic fonts-vlgothic
  # Qt's own Japanese texts for the platform dialogs (file, font, colour, print)
  qt6-translations-l10n
  # the print tests read the text positions of the PDF pages
  poppler-utils
  # the test that reads mzrw-cli's rows back with Python's csv and json, and
  # the statistics tests that hold the measures against a reference in Python
  python3
  # the man page, and the checks of the desktop file and AppStream data;
  # dpkg-dev's dpkg-shlibdeps gives the package its dependencies
  help2man desktop-file-utils appstream dpkg-dev
  # the PNG sizes of the icon
  librsvg2-bin
  # the menu-bar tests also run under valgrind
  valgrind
  # Japanese morphemes: MeCab, its IPA dictionary in UTF-8 and the mecab
  # command the tests compare with
  libmecab-dev mecab-ipadic-utf8 mecab
  # mzrw-dask and its test on a local cluster: Dask distributed
  python3-distributed
  # regular expressions for the keywords, on the CP932 bytes
  libonig-dev
  # screenshots of the running program (scripts/screenshots.sh)
  xvfb xdotool imagemagick openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
