/*
 * Lets the user choose one of five row formats and whether file name and line number are added.
 * The mode value ties everything together: it indexes the format table and the array of boxes,
 * while a separate order decides the row each box appears in. The constructor ticks the box of the
 * stored mode, a click clears the other boxes, and OK turns the boxes back into a mode and saves
 * it.
 */
#include "dialogs/spreadsheet_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"

namespace mzrw::dialogs {
namespace {

struct Format {
  int id;
  const char* label;
  const char* example;
};

// By mode value; shown tab formats first, then the comma formats.
constexpr std::array<Format, 5> kFormats{{
    {402, "ﾀﾌﾞ区切り形式(&1)", "例>\"WORD[TAB]\"WORD[TAB]\"WORD"},
    {403, "ｶﾝﾏ区切り形式(1)", "例>\"WORD,\"WORD,\"WORD"},
    {404, "ｶﾝﾏ区切り形式(2)", "例>\"\"WORD\",\"\"WORD\",\"\"WORD\""},
    {490, "ﾀﾌﾞ区切り形式(&2)", "例>WORD[TAB]WORD[TAB]WORD"},
    {489, "ｶﾝﾏ区切り形式(3)", "例>\"WORD\",\"WORD\",\"WORD\""},
}};
// Gives the mode for each grid row: row 1 shows mode 3, so box 490 stands right below 402. Each
// mode must occur exactly once, or its slot in formats_ stays null and accept() dereferences it.
constexpr std::array<int, 5> kShownOrder{0, 3, 1, 2, 4};

}  // namespace

SpreadsheetDialog::SpreadsheetDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg137"));
  setWindowTitle(QStringLiteral("ｽﾌﾟﾚｯﾄﾞｼｰﾄで読める形式に変換"));

  auto* intro = new QLabel(
      QStringLiteral("現在ウィンドウに表示されているKWICコンコーダンスを表計算ソフトで利用できる"
                     "形式に変換します。"),
      this);
  intro->setWordWrap(true);

  auto* grid = new QGridLayout;
  int row = 0;
  for (const int mode : kShownOrder) {
    const Format& format = kFormats[static_cast<std::size_t>(mode)];
    QCheckBox* box = namedBox(format.id, QString::fromUtf8(format.label), this);
    // Stored by mode, not by row, so that a changed display order leaves the saved values alone.
    formats_[static_cast<std::size_t>(mode)] = box;
    // Uses clicked, which setChecked() does not emit, so the clearing in formatClicked() does not
    // call it again.
    connect(box, &QCheckBox::clicked, this, [this, box] { formatClicked(box); });
    grid->addWidget(box, row, 0);
    grid->addWidget(new QLabel(QString::fromUtf8(format.example), this), row, 1);
    ++row;
  }
  grid->setColumnStretch(2, 1);
  tagInfo_ = namedBox(533, QStringLiteral("ファイル名・行番号も出力する(&F)"), this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addLayout(grid);
  layout->addWidget(tagInfo_);
  layout->addWidget(makeOkCancelButtons(this));

  options_ = document::loadSpreadsheetOptions(programState().profile);
  // The mode is used as an index without a check, so it has to lie in 0 to 4.
  formats_[static_cast<std::size_t>(options_.mode)]->setChecked(true);
  tagInfo_->setChecked(options_.tagInfo);
}

void SpreadsheetDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void SpreadsheetDialog::formatClicked(QCheckBox* box) {
  // Unticking a box leaves the others as they are, so there may be no tick at all; accept() then
  // passes five false values on, and spreadsheetModeFromBoxes() settles the mode.
  if (!box->isChecked()) return;
  for (QCheckBox* other : formats_) {
    if (other != box) other->setChecked(false);
  }
}

void SpreadsheetDialog::accept() {
  std::array<bool, 5> on{};
  for (std::size_t i = 0; i < on.size(); ++i) on[i] = formats_[i]->isChecked();
  options_.mode = document::spreadsheetModeFromBoxes(on);
  options_.tagInfo = tagInfo_->isChecked();
  document::saveSpreadsheetOptions(programState().profile, options_);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
