/*
 * Edits the context counts and the separator flag of a KWOC search on a private copy, fields_.
 * Typing and clicking go through take(), which moves the widgets into that copy, and showFields()
 * puts the copy back on screen when a text is refused or the code itself changed a value. accept()
 * checks the counts and saves to the profile. The static run functions then carry the counts into
 * the options in memory, and the command variant saves the full option set as well.
 */
#include "dialogs/kwoc_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"

namespace mzrw::dialogs {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

KwocOptionsDialog::KwocOptionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg113"));
  setWindowTitle(QStringLiteral("KWOCオプション"));

  before_ = new QLineEdit(this);
  before_->setObjectName(QStringLiteral("ctl167"));
  after_ = new QLineEdit(this);
  after_->setObjectName(QStringLiteral("ctl169"));
  for (QLineEdit* edit : {before_, after_}) {
    // Limits the width on screen to about eight digits, not the length of the text.
    edit->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8);
    // textEdited fires for the user's typing but not for setText(), so showFields() cannot set off
    // countEdited() again.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { countEdited(edit); });
  }
  separator_ = new QCheckBox(QStringLiteral("ﾌｧｲﾙ単位でｾﾊﾟﾚｰﾀを出力する(&S)"), this);
  separator_->setObjectName(QStringLiteral("ctl138"));
  // clicked is likewise not emitted by setChecked(), so showing the fields does not bring the
  // question up.
  connect(separator_, &QCheckBox::clicked, this, &KwocOptionsDialog::separatorClicked);

  auto* beforeLabel = new QLabel(QStringLiteral("前に出力する行数(&B)"), this);
  beforeLabel->setBuddy(before_);
  auto* afterLabel = new QLabel(QStringLiteral("後に出力する行数(&A)"), this);
  afterLabel->setBuddy(after_);
  auto* grid = new QGridLayout;
  grid->addWidget(beforeLabel, 0, 0);
  grid->addWidget(before_, 0, 1);
  grid->addWidget(afterLabel, 1, 0);
  grid->addWidget(after_, 1, 1);
  grid->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(separator_);
  layout->addWidget(new QLabel(QStringLiteral("(前後の文脈を出力しない場合のみ有効)"), this));
  layout->addWidget(makeOkCancelButtons(this));

  fields_ = search::loadKwocContextChoice(programState().profile);
  showFields();
}

void KwocOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

// Works on a local copy so that fields_ changes as a whole or not at all: if the first text
// converts and the second fails, the new first count is dropped too.
bool KwocOptionsDialog::take() {
  search::KwocContextChoice taken = fields_;
  if (!takeCp932(this, before_->text(), taken.ContextMae)) return false;
  if (!takeCp932(this, after_->text(), taken.ContextAto)) return false;
  taken.SepMatched = separator_->isChecked() ? 1 : 0;
  fields_ = std::move(taken);
  return true;
}

void KwocOptionsDialog::showFields() {
  before_->setText(fromCp932(fields_.ContextMae));
  after_->setText(fromCp932(fields_.ContextAto));
  separator_->setChecked(fields_.SepMatched == 1);
}

void KwocOptionsDialog::countEdited(QLineEdit* edit) {
  if (!take()) {
    // A character without a CP932 form: the edit goes back to its last text.
    showFields();
    edit->setFocus();
    return;
  }
  const std::string& count = edit == before_ ? fields_.ContextMae : fields_.ContextAto;
  // A bad count is reported but not undone: a typed 7 stays in the edit and in fields_ until the
  // user corrects it, and accept() refuses it until then.
  if (search::isValidContextCount(count)) return;
  showMessage(this, utf8(search::kContextCountMessage));
  edit->setFocus();
}

void KwocOptionsDialog::separatorClicked() {
  if (!take()) return;
  // Either answer ends the conflict. With counts 2 and 1, OK turns both into 0 and keeps the tick,
  // while Cancel keeps 2 and 1 and clears the tick.
  if (search::separatorNeedsNoContext(fields_)) {
    const QMessageBox::StandardButton answer =
        showMessage(this, utf8(search::kSeparatorContextQuestion), MessageKind::Question,
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (answer == QMessageBox::Ok) {
      fields_.ContextMae = "0";
      fields_.ContextAto = "0";
    } else {
      fields_.SepMatched = 0;
    }
  }
  // Needed after either answer, since the code above changes fields_ and not the widgets.
  showFields();
}

void KwocOptionsDialog::accept() {
  if (!take()) return;
  // Checks the upper edit first and stops at the first bad count, so one message appears and the
  // focus lands on the edit it concerns.
  for (const auto& [count, edit] : {std::pair{&fields_.ContextMae, before_},
                                    std::pair{&fields_.ContextAto, after_}}) {
    if (search::isValidContextCount(*count)) continue;
    showMessage(this, utf8(search::kContextCountMessage));
    edit->setFocus();
    return;
  }
  search::saveKwocContextChoice(programState().profile, fields_);
  flushSettings(this);
  QDialog::accept();
}

bool KwocOptionsDialog::runFromSearchDialog(QWidget* parent) {
  KwocOptionsDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  // accept() has written the profile but not the options in memory, so the counts are copied here.
  // SepMatched is not among the values copied.
  search::KwocOptions& kwoc = programState().options.kwoc;
  kwoc.ContextMae = dialog.choice().ContextMae;
  kwoc.ContextAto = dialog.choice().ContextAto;
  return true;
}

bool KwocOptionsDialog::runOptionsCommand(QWidget* parent) {
  if (!runFromSearchDialog(parent)) return false;
  ProgramState& state = programState();
  // Must follow the run above, which puts the new counts into state.options. The flush inside
  // accept() came before this save, hence the second one.
  search::saveOptions(state.profile, state.options);
  flushSettings(parent);
  return true;
}

}  // namespace mzrw::dialogs
