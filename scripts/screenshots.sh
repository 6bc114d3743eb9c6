#!/usr/bin/env bash
# Runs the desktop program under Xvfb on the sample corpus, as a new user
# would, and writes what it shows to docs/: the main window with a Japanese
# and an English concordance in the default font, the KWIC search dialog
# 101 and the options dialog 102; the dispersion plot of the Japanese
# concordance; then the Japanese concordance sorted, the
# advanced sort dialog, a collocation table and the association measures and the spreadsheet set, with the sort, collocation,
# conversion and save options dialogs; a word list and its dialog; the help window; and a KWOC result
# in a window of its own, with the print options dialog and its print
# preview; the external-program menu with two programs registered; the
# word-group editor 125 with a group just added; the file open dialog, which
# is Qt's own and speaks Japanese through Qt's translation.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (needs xvfb, xdotool, imagemagick;
# with openbox the windows have their title bars)
set -euo pipefail
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/docs"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing (bash scripts/setup.sh installs it)" >&2; exit 2; }
done

# A display number nobody uses.
number=${SCREENSHOT_DISPLAY:-90}
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do number=$((number + 1)); done
home=$(mktemp -d)
Xvfb ":$number" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
wm=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export DISPLAY=":$number"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
frame=
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  frame=-frame
  sleep 0.5
fi

# The window where a screen of 1280 x 900 shows it whole.
"$top/scripts/sample-settings.sh" "$home" 言葉
printf '[WindowSize]\r\nSave=1\r\nNormPosL=20\r\nNormPosT=40\r\nNormPosR=1120\r\nNormPosB=760\r\n' >> "$home/MZRW.INI"
# Two registered external programs for the menu of F2.
printf '[ExecPrograms]\r\nExecProg1=テキストエディタ\r\nExecProg2=WC.EXE\r\n[ExecProg1]\r\nFile=/usr/bin/mousepad\r\nDir=\r\nCmdLine=--line 1 "my notes.txt"\r\n[ExecProg2]\r\nFile=/usr/bin/wc\r\nDir=\r\nCmdLine=-l\r\n' |
  iconv -f UTF-8 -t CP932 >> "$home/MZRW.INI"
MZRW_HOME="$home" QT_QPA_PLATFORMTHEME= "$top/$build/bin/mzrw" >/dev/null 2>&1 &
app=$!

window() {  # the id of the visible window titled $1, once it is there
  local id=
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "screenshots.sh: no window \"$1\"" >&2; exit 1; }
  echo "$id"
}
keys() {  # keys to the window $1
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"
  shift
  xdotool key --delay 80 "$@"
  sleep 0.6
}
shot() {  # window $1 into docs/$2
  sleep 0.4
  import $frame -window "$1" "$out/$2"
  echo "wrote docs/$2"
}

main=$(window "Kotonami for Win16")
# A Japanese concordance: dialog 101 comes preset with 言葉 and samples/.
keys "$main" alt+s
search=$(window "検索しよう！")
shot "$search" kwic-search-dialog.png
keys "$search" Return
sleep 1
# An English one in a second window.
keys "$main" ctrl+n
keys "$main" alt+s
search=$(window "検索しよう！")
xdotool windowactivate --sync "$search" 2>/dev/null || xdotool windowfocus --sync "$search"
xdotool key ctrl+a
xdotool type --delay 40 word
keys "$search" Return
sleep 1
# Both windows one above the other (Window menu, "上下に並べて表示").
keys "$main" alt+w h
shot "$main" main-window.png
keys "$main" alt+o
options=$(window "検索オプション設定")
shot "$options" kwic-options-dialog.png
keys "$options" Escape
# The file history of dialog 101 (dialog 110) in a new window: the
# directory list reached with Tab, an entry taken with Return, and the
# dialog still open for the file name list. The window closes again.
keys "$main" ctrl+n
keys "$main" alt+s
search=$(window "検索しよう！")
keys "$search" alt+i
history=$(window "ファイル履歴")
keys "$history" Tab Down Return
shot "$history" file-history-dialog.png
keys "$history" Escape
keys "$search" Escape
keys "$main" alt+f c
keys "$main" alt+w h
# The copy dialog 136 on the Japanese concordance, then the display options
# 140 with keyword 1 highlighted and its colour beside the ESC colour.
keys "$main" ctrl+Insert
copy=$(window "CLIPBOARD転送用ダイアローグ")
shot "$copy" clipboard-dialog.png
keys "$copy" Escape
keys "$main" alt+t d
display=$(window "表示関係オプション")
shot "$display" display-options-dialog.png
keys "$display" Escape
# The dispersion plot of the Japanese concordance, a tick chosen by the keys.
keys "$main" alt+w 1
keys "$main" alt+e d
plot=$(window "分散プロット")
keys "$plot" Down Right Right
shot "$plot" dispersion-plot.png
keys "$plot" Escape

# The Japanese window (the first of the Window menu's list) sorted on the
# run at keyword 1.
keys "$main" alt+w 1
keys "$main" shift+s
sort=$(window "並べ替え")
keys "$sort" alt+k
shot "$sort" sort-dialog.png
keys "$sort" Return
sleep 1
shot "$main" sorted-concordance.png
# The advanced sort dialog on the English window: R1, then R2 descending.
keys "$main" alt+w 2
keys "$main" alt+e k
advanced=$(window "詳細並べ替え")
keys "$advanced" alt+2 Down Down Down Down Down Down Down Down Tab Down
shot "$advanced" advanced-sort-dialog.png
keys "$advanced" Escape
# The English window: the words after "word" counted, with their shares.
keys "$main" alt+w 2
keys "$main" alt+c
colloq=$(window "ｺﾛｹｰｼｮﾝ計数")
keys "$colloq" alt+f alt+p
shot "$colloq" collocation-dialog.png
keys "$colloq" Return
sleep 1
shot "$main" collocation-table.png
# Back to the concordance: the association measures of the words around
# "word", L2..R2, by G2; then the concordance converted into
# tab-separated rows.
keys "$main" alt+d
keys "$main" alt+e m
stats=$(window "共起の統計量")
keys "$stats" alt+w Down alt+r
sleep 1
shot "$stats" collocation-stats-window.png
keys "$stats" Escape
keys "$main" alt+e v
sheet=$(window "ｽﾌﾟﾚｯﾄﾞｼｰﾄで読める形式に変換")
keys "$sheet" alt+2
shot "$sheet" spreadsheet-dialog.png
keys "$sheet" Return
sleep 1
shot "$main" spreadsheet-set.png
keys "$main" alt+t s
save=$(window "テキストファイルへの保存に関するオプション指定")
shot "$save" save-options-dialog.png
keys "$save" Escape
# A word list of the sample files from the Edit menu, words seen at least
# twice, and the set it shows; Back returns to the spreadsheet set.
keys "$main" alt+e w
words=$(window "単語リスト作成")
keys "$words" alt+n ctrl+a 2
shot "$words" word-list-dialog.png
keys "$words" Return
sleep 1
shot "$main" word-list-set.png
keys "$main" alt+d
# The English concordance refined: "a" as a whole word just before "word".
keys "$main" alt+d
keys "$main" alt+r
refine=$(window "範囲指定絞込み検索")
xdotool type --delay 40 a
keys "$refine" alt+v alt+b
shot "$refine" range-refine-dialog.png
keys "$refine" Return
sleep 1
shot "$main" refined-concordance.png
keys "$main" alt+e i
position=$(window "位置指定絞込み検索")
shot "$position" position-refine-dialog.png
keys "$position" Escape
# The manual (F1), on its contents page.
keys "$main" F1
help=$(window "Kotonami for Win16 ヘルプ")
shot "$help" help-window.png
keys "$help" Escape
# Whole lines that hold 言葉, in a new window, from the KWOC dialog 112.
keys "$main" ctrl+n
keys "$main" ctrl+f
kwoc=$(window "KWOCで探そう！")
xdotool windowactivate --sync "$kwoc" 2>/dev/null || xdotool windowfocus --sync "$kwoc"
xdotool key ctrl+a
xdotool type --delay 40 言葉
keys "$kwoc" Return
sleep 1
shot "$main" kwoc-result.png
# The print options dialog 142 with the page numbers on, then the print
# preview of the KWOC result.
keys "$main" alt+t p
printOptions=$(window "印刷オプション")
keys "$printOptions" Tab space
shot "$printOptions" print-options-dialog.png
keys "$printOptions" Return
keys "$main" alt+f v
preview=$(window "印刷プレビュー")
shot "$preview" print-preview.png
keys "$preview" Escape
# The external-program menu (F2) with two programs registered.
keys "$main" F2
programs=$(window "外部ﾌﾟﾛｸﾞﾗﾑ実行ﾒﾆｭｰ")
shot "$programs" external-programs-menu.png
keys "$programs" Escape
# A word group typed with the keys alone (Alt+G): the group "be", then its
# words, each added with Alt+A; the group stays current.
keys "$main" alt+g
groups=$(window "単語グループ選択／編集")
keys "$groups" alt+g
xdotool type --delay 40 be
keys "$groups" alt+r
for word in was is are; do
  xdotool type --delay 40 "$word"
  keys "$groups" alt+a
done
shot "$groups" word-group-editor.png
keys "$groups" Escape
# The file open dialog (Ctrl+O) in a folder holding two work files.
mkdir -p "$home/work"
for keyword in 言葉 word; do
  MZRW_HOME="$home" "$top/$build/bin/mzrw-cli" kwic --kw1 "$keyword" \
    --save-work "$home/work/$keyword.out" >/dev/null 2>&1 || true
done
keys "$main" ctrl+o
open=$(window "専用形式ﾌｧｲﾙを開く")
xdotool type --delay 20 "$home/work/"
keys "$open" Return
# Focus on the list closes the name field's completer list.
keys "$open" shift+Tab
shot "$open" file-open-dialog.png
keys "$open" Escape
