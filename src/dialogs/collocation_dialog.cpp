/*
 * Edits the options of a collocation count and keeps them in the program's profile. The
 * constructor builds the controls first and then fills them from the options it reads; accept()
 * goes the other way, from the controls into options_ and on to the profile, and closes last.
 * Cancelling leaves both options_ and the profile as they were read.
 */
#include "dialogs/collocation_dialog.h"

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
#include "dialogs/word_position_group.h"

namespace mzrw::dialogs {

CollocationDialog::CollocationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg124"));
  setWindowTitle(QStringLiteral("ｺﾛｹｰｼｮﾝ計数"));

  position_ = new WordPositionGroup(
      {QStringLiteral("計数行う単語の位置"), QStringLiteral("KW1の前"), QStringLiteral("KW1の後"),
       399, QStringLiteral("第1ｷｰﾜｰﾄﾞ位置の単語(&K)")},
      this);
  sentenceFinal_ = namedBox(135, QStringLiteral("文末判定あり(&E)"), this);
  freqOrder_ = namedBox(407, QStringLiteral("頻度順出力(&F)"), this);
  european_ = namedBox(474, QStringLiteral("欧州言語対応(&U)"), this);
  percent_ = namedBox(532, QStringLiteral("割合も出力(&P)"), this);

  auto* options = new QGridLayout;
  options->addWidget(sentenceFinal_, 0, 0);
  auto* note = new QLabel(QStringLiteral("簡易判定"), this);
  // Sets the note in by two letter widths, so that it reads as belonging to the box above it.
  note->setIndent(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 2);
  options->addWidget(note, 1, 0);
  options->addWidget(freqOrder_, 0, 1);
  options->addWidget(european_, 1, 1);
  options->addWidget(percent_, 2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(position_);
  layout->addLayout(options);
  layout->addWidget(makeOkCancelButtons(this));

  // Read only now, because the controls that show the values have to exist.
  options_ = document::readCollocationOptions(programState().profile);
  position_->setMode(options_.mode);
  sentenceFinal_->setChecked(options_.sentenceFinal);
  freqOrder_->setChecked(options_.freqOrder);
  european_->setChecked(options_.european);
  percent_->setChecked(options_.percent);
}

void CollocationDialog::showEvent(QShowEvent* event) {
  // The base handler runs first, so the dialog is centred after QDialog has done its own work for
  // showing.
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void CollocationDialog::accept() {
  options_.mode = position_->mode(options_.mode);
  options_.sentenceFinal = sentenceFinal_->isChecked();
  options_.freqOrder = freqOrder_->isChecked();
  options_.european = european_->isChecked();
  options_.percent = percent_->isChecked();
  document::writeCollocationOptions(programState().profile, options_);
  // The profile is written before the flush, which would otherwise miss the new values.
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
