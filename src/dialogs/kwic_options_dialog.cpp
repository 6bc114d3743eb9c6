/*
 * Lets the user edit the search options in a working copy, fields_, which reaches the program-wide
 * options only on OK. build() registers the check boxes by option key and the number edits by
 * field, and the show and take methods walk these maps to move values between controls and copy. A
 * click or a keystroke takes the controls into the copy, lets the search rules adjust it and
 * writes changes back. accept() takes everything once more, checks, saves and flushes, while
 * runOptionsCommand() puts a load before the dialog and a save after it.
 */
#include "dialogs/kwic_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <iterator>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"
#include "search/option_boxes.h"
#include "text/input_encoding.h"
#include "text/morpheme_analyser.h"

namespace mzrw::dialogs {

namespace {

using search::OptionField;

// The order in which takeTexts() reads the edits, and so which bad field is reported first. Each
// field listed here needs an edit made in build(), since edits_.at() throws for a missing one.
constexpr OptionField kFields[] = {OptionField::IgnoreKeta, OptionField::Xsize,
                                   OptionField::Offset, OptionField::MaxLine16};

// The order is tied to the control numbers: keywordGroup() in build() gives entry i the number
// firstId + i. With firstId 107, "KW1Both" gets 107 and "KW1Apo" 112; the second table runs from
// 113 to 118 in the same way.
constexpr const char* kKeyword1Boxes[] = {"KW1Both", "KW1Mae",  "KW1Ato",
                                          "KW1Alnum", "KW1Hyph", "KW1Apo"};
constexpr const char* kKeyword2Boxes[] = {"KW2Both", "KW2Mae",  "KW2Ato",
                                          "KW2Alnum", "KW2Hyph", "KW2Apo"};

// Not among the dialog's original controls: numbers of their own.
constexpr int kByteMatchBox = 570;
constexpr int kInputEncodingList = 571;
constexpr int kWordModelBox = 572;
constexpr int kWordFormBox = 573;
constexpr int kSkipSymbolsBox = 574;

// The choices of the input encoding list, in its order.
constexpr struct {
  const char* label;
  text::InputEncodingChoice choice;
} kInputEncodings[] = {
    {"自動判定", text::InputEncodingChoice::Auto},
    {"Shift-JIS (CP932)", text::InputEncodingChoice::Cp932},
    {"UTF-8", text::InputEncodingChoice::Utf8},
    {"EUC-JP", text::InputEncodingChoice::EucJp},
};

QString objectNameOf(int id) { return QStringLiteral("ctl%1").arg(id); }

QGroupBox* group(const char* title, QLayout* layout) {
  auto* g = new QGroupBox(QString::fromUtf8(title));
  g->setLayout(layout);
  return g;
}

}  // namespace

// build() has to come first, because showFields() writes to the controls it registers. The second
// showFields() is needed because settling the boxes works on fields_ and not on the controls.
KwicOptionsDialog::KwicOptionsDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("検索オプション設定"));
  build();
  ProgramState& state = programState();
  search::loadOptionDialogKeys(state.profile, state.options, fields_);
  // A Beep value of 1 means silence: its check box says that beeps are not sounded.
  setBeepsOff(state.options.Beep == 1);
  showFields();
  search::settleOptionBoxesOnOpening(fields_);
  showFields();
}

// The click handler keeps the pointer `key`, not a copy of the text, so callers must pass a string
// that outlives the dialog, such as a literal. It listens to clicked, which setChecked() does not
// emit, so writing boxes from code does not call boxClicked() again.
QCheckBox* KwicOptionsDialog::box(int id, const char* text, const char* key) {
  auto* b = new QCheckBox(QString::fromUtf8(text));
  b->setObjectName(objectNameOf(id));
  boxes_[key] = b;
  connect(b, &QCheckBox::clicked, this, [this, key] { boxClicked(key); });
  return b;
}

QLineEdit* KwicOptionsDialog::edit(OptionField field) {
  auto* e = new QLineEdit;
  e->setObjectName(objectNameOf(search::controlIdOf(field)));
  // Room for about ten digits; the 12 extra pixels leave space for the frame and margins.
  e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
  edits_[field] = e;
  // textEdited reports the user's typing only. With textChanged, the setText() calls in
  // showFields() and textEdited() would start the checks again.
  connect(e, &QLineEdit::textEdited, this, [this, field] { textEdited(field); });
  return e;
}

void KwicOptionsDialog::build() {
  auto keywordGroup = [this](const char* title, int firstId,
                             const char* const* key) {
    auto* position = new QVBoxLayout;
    position->addWidget(box(firstId, "前後とも", key[0]));
    position->addWidget(box(firstId + 1, "前だけ", key[1]));
    position->addWidget(box(firstId + 2, "後ろだけ", key[2]));
    auto* delimiter = new QVBoxLayout;
    delimiter->addWidget(box(firstId + 3, "非英数字", key[3]));
    delimiter->addWidget(box(firstId + 4, "ﾊｲﾌﾝを除く", key[4]));
    delimiter->addWidget(box(firstId + 5, "ｱﾎﾟｽﾄﾛﾌｨを除く", key[5]));
    auto* row = new QHBoxLayout;
    row->addWidget(group("認識位置", position));
    row->addWidget(group("区切り文字", delimiter));
    return group(title, row);
  };

  auto* left = new QVBoxLayout;
  left->addWidget(keywordGroup("単語検索(KW&1)", 107, kKeyword1Boxes));
  left->addWidget(keywordGroup("単語検索(KW&2)", 113, kKeyword2Boxes));
  left->addWidget(box(119, "大文字/小文字を同一視", "IgnoreCase"));
  QCheckBox* byteMatch =
      box(kByteMatchBox, "2ﾊﾞｲﾄ文字の途中からもﾋｯﾄ(旧方式)", "ByteMatch");
  byteMatch->setToolTip(QStringLiteral(
      "キーワードが2バイト文字の2バイト目からも一致する、以前の検索方法です。"
      "以前の結果を再現するときだけ使います。"));
  left->addWidget(byteMatch);
  auto* words = new QVBoxLayout;
  QCheckBox* morphemes = box(kWordModelBox, "日本語を形態素で区切る(MeCab)", "WordModel");
  const text::MorphemeAnalyser& analyser = text::MorphemeAnalyser::instance();
  // The box can be ticked even when the analyser is not ready; the tip then gives the analyser's
  // error in place of the explanation.
  morphemes->setToolTip(
      analyser.ready()
          ? QStringLiteral("位置指定検索・位置絞り込み・ソート・コロケーション・表計算変換で、"
                           "キーワード1の前後の語を形態素解析の単位で数えます。英字の部分は従来どおりです。")
          : QString::fromUtf8(analyser.error()));
  words->addWidget(morphemes);
  words->addWidget(box(kWordFormBox, "基本形で数える", "WordForm"));
  words->addWidget(box(kSkipSymbolsBox, "記号・句読点を語に数えない", "SkipSymbols"));
  left->addWidget(group("語の単位(&J)", words));
  left->addWidget(box(123, "行番号を出力しない", "LineNumber"));
  left->addWidget(box(129, "CR/LFを空白で表現", "CRLF"));
  left->addWidget(box(539, "CR/LFを無視", "NoCRLF"));
  auto* count = new QVBoxLayout;
  count->addWidget(box(128, "ﾋｯﾄ数を計数する", "Count"));
  count->addWidget(box(139, "ﾏｯﾁしたﾌｧｲﾙのみ", "CountMatched"));
  left->addWidget(group("ﾋｯﾄ数の計数(&C)", count));
  left->addWidget(box(159, "ﾋﾞｰﾌﾟを鳴らさない", "Beep"));
  left->addWidget(box(191, "「検索中断」用ﾀﾞｲｱﾛｰｸﾞを表示しない", "NoDialog"));
  left->addStretch();

  auto* separator = new QVBoxLayout;
  separator->addWidget(box(120, "すべて出力", "Separator"));
  separator->addWidget(box(138, "ﾏｯﾁしたﾌｧｲﾙのみ", "SepMatched"));
  auto* tag = new QVBoxLayout;
  tag->addWidget(box(121, "入力通り", "TagAsIs"));
  tag->addWidget(box(122, "ﾌｧｲﾙ名のみ", "TagFName"));
  auto* fileNames = new QVBoxLayout;
  auto* fileNameRow = new QHBoxLayout;
  fileNameRow->addWidget(group("ｾﾊﾟﾚｰﾀとして出力", separator));
  fileNameRow->addWidget(group("行頭に出力", tag));
  fileNames->addLayout(fileNameRow);
  fileNames->addWidget(box(161, "出力しない", "NoSeparator"));
  fileNames->addWidget(box(396, "ｺﾝﾊﾟｲﾗ互換のﾀｸﾞ形式", "TagForm"));

  auto* blanks = new QVBoxLayout;
  blanks->addWidget(box(124, "行頭の空白を除く", "DelSpace1"));
  blanks->addWidget(box(125, "連続空白を単独空白に", "DelSpace3"));
  blanks->addWidget(box(126, "制御文字を空白文字に", "CtrlCode"));

  auto* numbers = new QFormLayout;
  auto addNumber = [this, numbers](const char* label, OptionField field) {
    QLineEdit* e = edit(field);
    auto* l = new QLabel(QString::fromUtf8(label));
    l->setBuddy(e);
    numbers->addRow(l, e);
  };
  addNumber("行頭の無視する桁数(&K)", OptionField::IgnoreKeta);
  addNumber("出力桁数(&W)", OptionField::Xsize);

  auto* position = new QHBoxLayout;
  auto* offsetLabel = new QLabel(QStringLiteral("(ｵﾌｾｯﾄ)(&F)"));
  QLineEdit* offset = edit(OptionField::Offset);
  offsetLabel->setBuddy(offset);
  position->addWidget(offsetLabel);
  position->addWidget(offset);
  position->addWidget(box(144, "左", "OffsetLeft"));
  position->addWidget(box(145, "右", "OffsetRight"));
  position->addStretch();

  inputEncoding_ = new QComboBox;
  inputEncoding_->setObjectName(objectNameOf(kInputEncodingList));
  // The items follow the table, so a list index is also a table index: index 2 is UTF-8 in both.
  // No signal is connected, as takeBoxes() reads the list along with the boxes.
  for (const auto& entry : kInputEncodings)
    inputEncoding_->addItem(QString::fromUtf8(entry.label));
  inputEncoding_->setToolTip(QStringLiteral(
      "検索するファイルの文字コード。自動判定では BOM、UTF-8、Shift-JIS/EUC-JP の順に"
      "ファイルごとに判定します。Shift-JIS にない文字は全角なら〓、半角なら ? になります。"));
  auto* encodingLabel = new QLabel(QStringLiteral("入力ﾌｧｲﾙの文字ｺｰﾄﾞ(&E)"));
  encodingLabel->setBuddy(inputEncoding_);
  auto* encodingRow = new QFormLayout;
  encodingRow->addRow(encodingLabel, inputEncoding_);

  auto* cap = new QFormLayout;
  QLineEdit* maxLines = edit(OptionField::MaxLine16);
  maxLines->setToolTip(QStringLiteral("-1 で制限なし"));
  auto* capLabel = new QLabel(QStringLiteral("最大出力行数(&M)"));
  capLabel->setBuddy(maxLines);
  cap->addRow(capLabel, maxLines);

  auto* right = new QVBoxLayout;
  right->addWidget(group("ﾌｧｲﾙ名の扱い(&N)", fileNames));
  right->addWidget(group("空白の扱い(&B)", blanks));
  right->addLayout(numbers);
  right->addWidget(group("出力位置", position));
  right->addWidget(box(534, "ﾃﾞｨﾚｸﾄﾘ下のﾌｧｲﾙも再帰的に検索", "Subdir"));
  right->addWidget(box(535, "ﾊﾞｲﾅﾘﾌｧｲﾙを検索対象から除外", "Exclude"));
  right->addLayout(cap);
  right->addLayout(encodingRow);
  right->addStretch();

  QDialogButtonBox* buttons = makeOkCancelButtons(this);
  buttons->setOrientation(Qt::Vertical);

  // Most controls were made without a parent. They become children of the dialog when their
  // columns join this layout, which is already installed on it, and are then deleted with the
  // dialog.
  auto* columns = new QHBoxLayout(this);
  columns->addLayout(left);
  columns->addLayout(right);
  columns->addWidget(buttons, 0, Qt::AlignTop);
}

void KwicOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void KwicOptionsDialog::showFields() {
  for (auto& [key, b] : boxes_) {
    // Only the value 1 shows as ticked. Since takeBoxes() writes just 1 or 0, another number in
    // the settings becomes 0 on the next transfer.
    b->setChecked(fields_.*search::optionBoxMember(key) == 1);
  }
  const search::OptionTexts texts = search::textsOf(fields_);
  for (auto& [field, e] : edits_) e->setText(fromCp932(texts.text(field)));
  // A stored name that cannot be parsed is shown as automatic detection.
  const text::InputEncodingChoice choice =
      text::parseInputEncodingChoice(fields_.InputEncoding).value_or(text::InputEncodingChoice::Auto);
  for (int i = 0; i < static_cast<int>(std::size(kInputEncodings)); ++i) {
    if (kInputEncodings[i].choice == choice) inputEncoding_->setCurrentIndex(i);
  }
}

void KwicOptionsDialog::takeBoxes() {
  for (auto& [key, b] : boxes_) {
    fields_.*search::optionBoxMember(key) = b->isChecked() ? 1 : 0;
  }
  const int index = inputEncoding_->currentIndex();
  // With nothing selected the index is -1, and the encoding name already in fields_ stays.
  if (index >= 0 && index < static_cast<int>(std::size(kInputEncodings)))
    fields_.InputEncoding = text::inputEncodingChoiceName(kInputEncodings[index].choice);
}

// Works on a local set of texts and changes fields_ only after all four have converted and passed
// the length check, so a refusal never leaves half of the form taken.
bool KwicOptionsDialog::takeTexts() {
  search::OptionTexts typed;
  for (OptionField field : kFields) {
    QLineEdit* e = edits_.at(field);
    if (!takeCp932(this, e->text(), typed.text(field))) {
      e->setFocus();
      return false;
    }
  }
  if (auto tooLong = search::checkLengths(typed)) {
    warn(*tooLong);
    return false;
  }
  search::setTexts(fields_, typed);
  return true;
}

// The focus moves after the message, so the user returns from it straight to the field in
// question.
void KwicOptionsDialog::warn(const search::OptionWarning& warning) {
  showMessage(this, QString::fromStdString(warning.message));
  QLineEdit* e = edits_.at(warning.field);
  e->setFocus();
  if (warning.selectAll) e->selectAll();
}

void KwicOptionsDialog::boxClicked(const char* key) {
  const std::string_view k = key;
  // The line-end pair takes the whole form, as a transfer would.
  if ((k == "CRLF" || k == "NoCRLF") && !takeTexts()) return;
  // Qt has already toggled the box when clicked arrives, so this reads the new state. The rule for
  // the clicked key then works on the complete set of boxes, and the loop below shows its effect
  // on the others.
  takeBoxes();
  search::applyOptionBoxClick(fields_, key);
  for (auto& [name, b] : boxes_) {
    b->setChecked(fields_.*search::optionBoxMember(name) == 1);
  }
}

// Runs on every keystroke, with boxes and texts both taken first so that fields_ matches the form
// before the typing rules look at it.
void KwicOptionsDialog::textEdited(OptionField field) {
  takeBoxes();
  if (!takeTexts()) return;
  search::OptionTexts t = search::textsOf(fields_);
  // Kept for comparison, because typingWarnings() may replace the text it is given.
  const std::string before = t.text(field);
  const auto warnings = search::typingWarnings(field, t);
  for (const search::OptionWarning& warning : warnings) warn(warning);
  // Written back only on a real change: setText() moves the cursor to the end, which would disturb
  // typing in the middle of a number.
  if (t.text(field) != before) {
    search::setTexts(fields_, t);
    edits_.at(field)->setText(fromCp932(t.text(field)));
  }
}

void KwicOptionsDialog::accept() {
  takeBoxes();
  if (!takeTexts()) return;
  search::OptionTexts t = search::textsOf(fields_);
  // A refusal returns before anything is saved, and the dialog stays open at the field named in
  // the warning.
  if (auto refused = search::checkOnOk(t)) {
    warn(*refused);
    return;
  }
  search::setTexts(fields_, t);
  ProgramState& state = programState();
  // Until this call the user's changes exist only in fields_, so Cancel leaves the program-wide
  // options as the constructor loaded them.
  search::saveOptionDialogKeys(state.profile, state.options, fields_);
  // Applied again after the save, so that a changed beep setting takes effect at once.
  setBeepsOff(state.options.Beep == 1);
  flushSettings(this);
  // The setting is kept for when the analyser is installed; until then the
  // words follow the plain rule, which the user should know.
  const text::MorphemeAnalyser& analyser = text::MorphemeAnalyser::instance();
  // Only a notice: the options are already saved, and the dialog still closes with OK.
  if (state.options.WordModel == 1 && !analyser.ready())
    showMessage(this, QString::fromUtf8(analyser.error()));
  QDialog::accept();
}

bool KwicOptionsDialog::runOptionsCommand(QWidget* parent) {
  ProgramState& state = programState();
  // Loaded before the dialog is constructed, because the constructor reads its own keys into the
  // same program-wide options.
  search::loadOptions(state.profile, state.options);
  KwicOptionsDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // Reached only after OK. accept() has flushed the dialog's keys by then, so this further save
  // needs a flush of its own.
  search::saveOptions(state.profile, state.options);
  flushSettings(parent);
  return true;
}

}  // namespace mzrw::dialogs
