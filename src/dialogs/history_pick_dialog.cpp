/*
 * Puts one history picker, its edit above its list, into a dialog and returns the edit's text on
 * OK. accept() first asks the picker whether there is a choice at all, and only then takes the
 * text.
 */
#include "dialogs/history_pick_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/cp932_line_edit.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/history_picker.h"
#include "dialogs/message_box.h"

namespace mzrw::dialogs {

// chosen_ starts as the preset, so chosenText() has that value until an OK replaces it.
HistoryPickDialog::HistoryPickDialog(QWidget* parent, const Texts& texts,
                                     const std::vector<std::string>& entries,
                                     const std::string& preset)
    : QDialog(parent), nothingChosen_(texts.nothingChosen), chosen_(preset) {
  setWindowTitle(texts.caption);
  picker_ = new HistoryPicker(this, 167, 166, entries, preset);
  auto* label = new QLabel(texts.listLabel, this);
  label->setBuddy(picker_->list());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picker_->edit());
  layout->addWidget(label);
  layout->addWidget(picker_->list(), 1);
  layout->addWidget(makeOkCancelButtons(this));
  resize(sizeHint().expandedTo(QSize(360, 320)));
}

void HistoryPickDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void HistoryPickDialog::accept() {
  // Text typed into an edit that opened empty still gets the warning, while text typed over a
  // preset or a picked entry is accepted.
  if (!picker_->hasChoice()) {
    showMessage(this, nothingChosen_);
    return;
  }
  if (!picker_->take(this, chosen_)) return;
  QDialog::accept();
}

}  // namespace mzrw::dialogs
