/*
 * Edits the sort options of the program's settings in a modal dialog. The constructor builds the
 * controls, loads the options and shows them; OK reads the controls into a copy, and only when the
 * line limit is accepted does that copy become the dialog's options and go to the profile and its
 * file. Cancel therefore leaves both the options and the settings as they were.
 */
#include "dialogs/sort_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/sort_line_limit_field.h"
#include "dialogs/ui_text.h"
#include "dialogs/word_position_group.h"

namespace mzrw::dialogs {

SortDialog::SortDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg122"));
  setWindowTitle(QStringLiteral("並べ替え"));

  position_ = new WordPositionGroup(
      {QStringLiteral("並べ替えの基準とする単語位置"), QStringLiteral("KW1の前"),
       QStringLiteral("KW1の後ろ"), 290, QStringLiteral("キーワードの位置(&K)")},
      this);
  ascending_ = namedBox(263, QStringLiteral("昇順(&A)"), this);
  descending_ = namedBox(262, QStringLiteral("降順(&D)"), this);
  sentenceFinal_ = namedBox(135, QStringLiteral("簡易文末判定(&E)"), this);
  european_ = namedBox(474, QStringLiteral("欧州言語対応(&U)"), this);
  maxLines_ = namedEdit(541, this);
  // Ten digits wide on screen only; longer text can still be typed and is checked on OK.
  maxLines_->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
  auto* maxLabel = new QLabel(QStringLiteral("最大ｿｰﾄ行数(&M)"), this);
  maxLabel->setBuddy(maxLines_);

  // One order always stands: checking one unchecks the other.
  connect(ascending_, &QCheckBox::clicked, this, [this](bool on) {
    // setChecked() does not emit clicked, so clearing the other box does not run its handler in
    // turn.
    if (on) descending_->setChecked(false);
  });
  connect(descending_, &QCheckBox::clicked, this, [this](bool on) {
    if (on) ascending_->setChecked(false);
  });

  auto* options = new QGridLayout;
  options->addWidget(ascending_, 0, 0);
  options->addWidget(descending_, 0, 1);
  options->addWidget(sentenceFinal_, 1, 0);
  options->addWidget(european_, 1, 1);
  auto* limit = new QHBoxLayout;
  limit->addWidget(maxLabel);
  limit->addWidget(maxLines_);
  limit->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(position_);
  layout->addLayout(options);
  layout->addLayout(limit);
  layout->addWidget(makeOkCancelButtons(this));

  // Loaded last, because showOptions() writes to every control created above.
  options_ = document::openingSortOptions(programState().profile);
  showOptions();
}

void SortDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void SortDialog::showOptions() {
  position_->setMode(options_.mode);
  ascending_->setChecked(options_.alphabetical);
  descending_->setChecked(options_.reverse);
  sentenceFinal_->setChecked(options_.sentenceFinal);
  european_->setChecked(options_.european);
  maxLines_->setText(fromCp932(options_.maxLine16));
}

void SortDialog::accept() {
  // Starting from a copy keeps options_ unchanged when the limit is refused, and carries over any
  // member that has no control here.
  document::SortOptions taken = options_;
  // The limit is the one input that can be refused, so it is taken before anything is stored; on
  // false the dialog stays open.
  if (!takeSortLineLimit(this, maxLines_, taken.maxLine16)) return;
  taken.mode = position_->mode(options_.mode);
  taken.alphabetical = ascending_->isChecked();
  taken.reverse = descending_->isChecked();
  taken.sentenceFinal = sentenceFinal_->isChecked();
  taken.european = european_->isChecked();
  options_ = std::move(taken);
  document::writeSortOptions(programState().profile, options_);
  // Keys 2 and 3 stored by the advanced sort would otherwise still apply to
  // a sort from the settings (mzrw-cli --then sort) after this one-key sort.
  document::removeMoreSortKeys(programState().profile);
  // The result is not used: after a failed write the user has seen the reason, and the dialog
  // still closes as accepted with the options in memory.
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
