/*
 * Shows the group names, the words of one group and an editable name, all backed by picker_.
 * Choosing a list entry goes through pick, which updates picker_, the field and the words. OK
 * passes the typed name to picker_.confirm, which can refuse it and keep the dialog open.
 * groupName reads the same picker_, so the result outlives the closing of the window but not the
 * dialog object.
 */
#include "dialogs/word_group_picker_dialog.h"

#include <optional>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/entry_list.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"

namespace mzrw::dialogs {

WordGroupPickerDialog::WordGroupPickerDialog(const std::string& preset, QWidget* parent)
    : QDialog(parent), picker_(programState().profile, preset) {
  setWindowTitle(QStringLiteral("単語グループ一覧"));

  groupEdit_ = new QLineEdit(fromCp932(preset));
  groupEdit_->setObjectName(QStringLiteral("ctl292"));
  groupList_ = new EntryList;
  groupList_->setObjectName(QStringLiteral("ctl291"));
  groupList_->setToolTip(QStringLiteral("ダブルクリック(または Enter)でグループを選びます"));
  wordList_ = new EntryList;
  wordList_->setObjectName(QStringLiteral("ctl285"));
  // The words are there to be looked at: neither Tab nor a click moves the focus into this list.
  wordList_->setFocusPolicy(Qt::NoFocus);

  auto* nameLabel = new QLabel(QStringLiteral("グループ名(&N)"));
  nameLabel->setBuddy(groupEdit_);
  auto* wordsLabel = new QLabel(QStringLiteral("内容一覧"));

  QDialogButtonBox* buttons = makeOkCancelButtons(this);
  buttons->setOrientation(Qt::Vertical);

  auto* grid = new QGridLayout(this);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(groupEdit_, 1, 0);
  grid->addWidget(groupList_, 2, 0);
  grid->addWidget(wordsLabel, 0, 1);
  grid->addWidget(wordList_, 1, 1, 2, 1);
  grid->addWidget(buttons, 0, 2, 3, 1, Qt::AlignTop);

  connect(groupList_, &EntryList::entryChosen, this, &WordGroupPickerDialog::pick);

  groupList_->setEntries(picker_.names());
  showWords();
}

void WordGroupPickerDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void WordGroupPickerDialog::pick(const std::string& name) {
  picker_.pick(name);
  // Filled from picker_ and not from `name`, so the field shows what groupName would return.
  groupEdit_->setText(fromCp932(picker_.groupField()));
  showWords();
}

void WordGroupPickerDialog::showWords() { wordList_->setEntries(picker_.words()); }

void WordGroupPickerDialog::accept() {
  std::string typed;
  if (!takeCp932(this, groupEdit_->text(), typed)) {
    groupEdit_->setFocus();
    return;
  }
  const std::optional<std::string> refused = picker_.confirm(typed);
  // Runs before the result is examined, so the words follow picker_ after a refusal as well as
  // after success.
  showWords();
  // A value here is the refusal itself, as UTF-8 text to show; nullopt lets the dialog close.
  if (refused) {
    showMessage(this, QString::fromStdString(*refused));
    return;
  }
  QDialog::accept();
}

}  // namespace mzrw::dialogs
