/*
 * Builds a two-sided editor and hands each action to editor_, which holds the words, the names and
 * the field contents. Actions that use typed text first convert both fields with takeEdits. The
 * EditorOutcome then goes to showOutcome, which refills the lists, shows any message, rewrites the
 * fields if asked and flushes the settings. accept takes the same path while the outcome is not
 * done; once it is done, it flushes and closes.
 */
#include "dialogs/word_group_editor_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/entry_list.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"

namespace mzrw::dialogs {

namespace {

QPushButton* button(int id, const QString& text) {
  auto* b = new QPushButton(text);
  b->setObjectName(QStringLiteral("ctl%1").arg(id));
  // Push buttons in a dialog are auto-default unless told otherwise, and could then take Enter in
  // place of OK.
  b->setAutoDefault(false);
  return b;
}

// Reads the selection and not the current row, because a list can have a current item with nothing
// selected. In that case the editor gets nullopt.
std::optional<std::size_t> selectedRow(const EntryList* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return static_cast<std::size_t>(list->row(selected.front()));
}

}  // namespace

WordGroupEditorDialog::WordGroupEditorDialog(QWidget* parent)
    : QDialog(parent), editor_(programState().profile) {
  setWindowTitle(QStringLiteral("単語グループ選択／編集"));

  wordEdit_ = new QLineEdit;
  wordEdit_->setObjectName(QStringLiteral("ctl284"));
  wordList_ = new EntryList;
  wordList_->setObjectName(QStringLiteral("ctl285"));
  groupEdit_ = new QLineEdit;
  groupEdit_->setObjectName(QStringLiteral("ctl286"));
  groupList_ = new EntryList;
  groupList_->setObjectName(QStringLiteral("ctl287"));
  groupList_->setToolTip(QStringLiteral("ダブルクリック(または Enter)で編集するグループを選びます"));

  auto* wordLabel = new QLabel(QStringLiteral("登録単語候補(&W)"));
  wordLabel->setBuddy(wordEdit_);
  auto* groupLabel = new QLabel(QStringLiteral("選択／編集対象ｸﾞﾙｰﾌﾟ(&G)"));
  groupLabel->setBuddy(groupEdit_);

  QPushButton* addWordButton = button(281, QStringLiteral("登録(&A)"));
  QPushButton* deleteWordButton = button(282, QStringLiteral("削除(&D)"));
  QPushButton* addGroupButton = button(288, QStringLiteral("登録(&R)"));
  QPushButton* deleteGroupButton = button(289, QStringLiteral("削除(&L)"));
  QDialogButtonBox* buttons = makeOkCancelButtons(this);
  buttons->setOrientation(Qt::Vertical);
  QWidget* ok = buttons->findChild<QWidget*>(QStringLiteral("ctl1"));
  // OK is looked up by the name makeOkCancelButtons gave it and only then renamed, so the lookup
  // of ctl1 has to stay before this line.
  ok->setObjectName(QStringLiteral("ctl483"));
  QWidget* cancel = buttons->findChild<QWidget*>(QStringLiteral("ctl2"));

  auto* grid = new QGridLayout(this);
  // Columns 0 to 2 hold the word side, 3 to 5 the group side, and 6 the OK and Cancel buttons
  // beside all three rows.
  grid->addWidget(wordLabel, 0, 0, 1, 3);
  grid->addWidget(wordEdit_, 1, 0);
  grid->addWidget(addWordButton, 1, 1);
  grid->addWidget(deleteWordButton, 1, 2);
  grid->addWidget(wordList_, 2, 0, 1, 3);
  grid->addWidget(groupLabel, 0, 3, 1, 3);
  grid->addWidget(groupEdit_, 1, 3);
  grid->addWidget(addGroupButton, 1, 4);
  grid->addWidget(deleteGroupButton, 1, 5);
  grid->addWidget(groupList_, 2, 3, 1, 3);
  grid->addWidget(buttons, 0, 6, 3, 1, Qt::AlignTop);

  connect(addWordButton, &QPushButton::clicked, this, &WordGroupEditorDialog::addWord);
  connect(deleteWordButton, &QPushButton::clicked, this, &WordGroupEditorDialog::deleteWord);
  connect(addGroupButton, &QPushButton::clicked, this, &WordGroupEditorDialog::addGroup);
  connect(deleteGroupButton, &QPushButton::clicked, this, &WordGroupEditorDialog::deleteGroup);
  // Only the group list is connected: choosing an entry in the word list triggers nothing here.
  connect(groupList_, &EntryList::entryChosen, this, &WordGroupEditorDialog::switchTo);

  // Each call puts its second widget right after its first, so the pairs must form one chain. It
  // also has to follow the layout code: the widgets were made without a parent, and setTabOrder
  // needs both of them in the same window.
  setTabOrder(wordEdit_, addWordButton);
  setTabOrder(addWordButton, deleteWordButton);
  setTabOrder(deleteWordButton, wordList_);
  setTabOrder(wordList_, groupEdit_);
  setTabOrder(groupEdit_, addGroupButton);
  setTabOrder(addGroupButton, deleteGroupButton);
  setTabOrder(deleteGroupButton, groupList_);
  setTabOrder(groupList_, ok);
  setTabOrder(ok, cancel);

  showLists();
}

void WordGroupEditorDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

// Stops at the first refusal with the focus on the field concerned, so at most one message
// appears. If the group is refused, `word` has already been filled, and the callers drop both
// strings.
bool WordGroupEditorDialog::takeEdits(std::string& word, std::string& group) {
  if (!takeCp932(this, wordEdit_->text(), word)) {
    wordEdit_->setFocus();
    return false;
  }
  if (!takeCp932(this, groupEdit_->text(), group)) {
    groupEdit_->setFocus();
    return false;
  }
  return true;
}

// Takes both lists afresh from editor_. An empty group field, or one that matches no name, selects
// no row here.
void WordGroupEditorDialog::showLists() {
  wordList_->setEntries(editor_.words());
  groupList_->setEntries(editor_.names());
  // The current group stays selected, so that "削除" right after choosing
  // it deletes it.
  if (const auto row = search::findIgnoringCase(editor_.names(), editor_.groupField());
      row && !editor_.groupField().empty()) {
    // ClearAndSelect makes the row selected as well as current, and the selection is what
    // selectedRow reads for a deletion.
    groupList_->setCurrentRow(static_cast<int>(*row), QItemSelectionModel::ClearAndSelect);
  }
}

void WordGroupEditorDialog::showOutcome(const search::EditorOutcome& outcome) {
  showLists();
  // The message is UTF-8, unlike the two fields below, which are CP932 and go through fromCp932.
  if (!outcome.message.empty()) showMessage(this, QString::fromStdString(outcome.message));
  // Without showFields the typed text stays as the user left it.
  if (outcome.showFields) {
    wordEdit_->setText(fromCp932(editor_.wordField()));
    groupEdit_->setText(fromCp932(editor_.groupField()));
  }
  if (outcome.focusWord) wordEdit_->setFocus();
  // Every change is kept at once, whatever ends the dialog.
  flushSettings(this);
}

void WordGroupEditorDialog::addWord() {
  std::string word, group;
  if (!takeEdits(word, group)) return;
  showOutcome(editor_.addWord(word, group));
}

// Works on the selected row alone. The edit fields are not converted, so text without a CP932 form
// does not block a deletion.
void WordGroupEditorDialog::deleteWord() { showOutcome(editor_.deleteWord(selectedRow(wordList_))); }

void WordGroupEditorDialog::addGroup() {
  std::string word, group;
  if (!takeEdits(word, group)) return;
  showOutcome(editor_.addGroup(word, group));
}

void WordGroupEditorDialog::deleteGroup() { showOutcome(editor_.deleteGroup(selectedRow(groupList_))); }

void WordGroupEditorDialog::switchTo(const std::string& name) {
  showOutcome(editor_.switchGroup(name));
}

void WordGroupEditorDialog::accept() {
  std::string word, group;
  if (!takeEdits(word, group)) return;
  const search::EditorOutcome outcome = editor_.confirm(word, group);
  // Not done means the dialog stays open and the outcome is shown as for any other button.
  if (!outcome.done) {
    showOutcome(outcome);
    // Comes after showOutcome, so the group field gets the focus even when the outcome had sent it
    // to the word field.
    if (outcome.showFields) groupEdit_->setFocus();
    return;
  }
  // This path skips showOutcome and with it the flush there, so the settings are flushed here
  // before closing.
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
