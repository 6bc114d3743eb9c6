/*
 * Builds the print options form, fills it from the saved texts and writes it back on OK. The
 * constructor reads the stored values straight into the controls, and accept() goes the other way
 * through a fresh set of texts. The profile is touched only after every check has passed, so a
 * refusal leaves both the stored settings and the open dialog as they were. Values stay CP932 text
 * throughout; only the edits hold them as QString.
 */
#include "dialogs/print_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/message_box.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"
#include "document/print_pages.h"

namespace mzrw::dialogs {

PrintOptionsDialog::PrintOptionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg142"));
  setWindowTitle(QStringLiteral("印刷オプション"));

  offset_ = namedEdit(167, this);
  pageNumber_ = namedBox(482, QStringLiteral("ページ番号を出力する"), this);
  lines_ = namedEdit(536, this);
  columns_ = namedEdit(537, this);
  maxPage_ = namedEdit(538, this);

  auto* grid = new QGridLayout;
  // Lays out one line of label, edit and unit text. The page number box takes row 1 across the
  // three columns, which is why the calls use rows 0, 2, 3 and 4.
  auto row = [this, grid](int at, const QString& before, QLineEdit* edit, const QString& after) {
    auto* label = new QLabel(before, this);
    label->setBuddy(edit);
    grid->addWidget(label, at, 0);
    grid->addWidget(edit, at, 1);
    grid->addWidget(new QLabel(after, this), at, 2);
  };
  row(0, QStringLiteral("右へ"), offset_, QStringLiteral("文字分ずらす"));
  grid->addWidget(pageNumber_, 1, 0, 1, 3);
  row(2, QStringLiteral("1ページあたりの行数"), lines_, QStringLiteral("行/頁"));
  row(3, QStringLiteral("一行あたりの桁数"), columns_, QStringLiteral("桁/行"));
  row(4, QStringLiteral("最大印刷ページ数"), maxPage_, QStringLiteral("頁"));
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(makeOkCancelButtons(this));
  setTabOrder(offset_, pageNumber_);
  setTabOrder(pageNumber_, lines_);
  setTabOrder(lines_, columns_);
  setTabOrder(columns_, maxPage_);

  const document::PrintOptionTexts texts =
      document::PrintOptionTexts::read(programState().profile);
  offset_->setText(fromCp932(texts.offset));
  lines_->setText(fromCp932(texts.lines));
  columns_->setText(fromCp932(texts.columns));
  maxPage_->setText(fromCp932(texts.maxPage));
  pageNumber_->setChecked(texts.pageNumber);
}

void PrintOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void PrintOptionsDialog::accept() {
  document::PrintOptionTexts texts;
  // The offset is converted first because the range check below works on the converted text, not
  // on the edit.
  if (!takeCp932(this, offset_->text(), texts.offset)) return;
  // Of the four texts only the offset has its value checked here, so 20 passes and 21 is refused.
  // The text is then selected so that typing replaces it.
  if (!document::printOffsetAllowed(texts.offset)) {
    showMessage(this, QStringLiteral("不正な値です。0以上20以下の数字を入れてください。"));
    offset_->setFocus();
    offset_->selectAll();
    return;
  }
  // The chain stops at the first text that fails, so the later ones are not tried and nothing has
  // been written yet.
  if (!takeCp932(this, lines_->text(), texts.lines) ||
      !takeCp932(this, columns_->text(), texts.columns) ||
      !takeCp932(this, maxPage_->text(), texts.maxPage)) {
    return;
  }
  texts.pageNumber = pageNumber_->isChecked();
  texts.write(programState().profile);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
