#include "dialogs/word_group_editor_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"
#include "dialogs/word_group_lists.h"

namespace mzrw::dialogs {

namespace {

QPushButton* button(int id, const QString& text) {
  auto* b = new QPushButton(text);
  b->setObjectName(QStringLiteral("ctl%1").arg(id));
  b->setAutoDefault(false);
  return b;
}

std::optional<std::size_t> selectedRow(const QListWidget* list) {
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
  wordList_ = new QListWidget;
  wordList_->setObjectName(QStringLiteral("ctl285"));
  groupEdit_ = new QLineEdit;
  groupEdit_->setObjectName(QStringLiteral("ctl286"));
  groupList_ = new QListWidget;
  groupList_->setObjectName(QStringLiteral("ctl287"));
  groupList_->setToolTip(QStringLiteral("ダブルクリック(または Enter)で編集するグループを選びます"));
  groupList_->installEventFilter(this);

  auto* wordLabel = new QLabel(QStringLiteral("登録単語候補(&W)"));
  wordLabel->setBuddy(wordEdit_);
  auto* groupLabel = new QLabel(QStringLiteral("選択／編集対象ｸﾞﾙｰﾌﾟ(&G)"));
  groupLabel->setBuddy(groupEdit_);

  QPushButton* addWordButton = button(281, QStringLiteral("登録(&A)"));
  QPushButton* deleteWordButton = button(282, QStringLiteral("削除(&D)"));
  QPushButton* addGroupButton = button(288, QStringLiteral("登録(&R)"));
  QPushButton* deleteGroupButton = button(289, QStringLiteral("削除(&L)"));
  QPushButton* ok = button(483, QStringLiteral("OK"));
  ok->setDefault(true);
  QPushButton* cancel = button(2, QStringLiteral("ｷｬﾝｾﾙ"));

  auto* grid = new QGridLayout(this);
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
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 6, 3, 1);

  connect(addWordButton, &QPushButton::clicked, this, &WordGroupEditorDialog::addWord);
  connect(deleteWordButton, &QPushButton::clicked, this, &WordGroupEditorDialog::deleteWord);
  connect(addGroupButton, &QPushButton::clicked, this, &WordGroupEditorDialog::addGroup);
  connect(deleteGroupButton, &QPushButton::clicked, this, &WordGroupEditorDialog::deleteGroup);
  connect(groupList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { switchToRow(groupList_->row(item)); });
  connect(ok, &QPushButton::clicked, this, &WordGroupEditorDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &WordGroupEditorDialog::reject);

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

bool WordGroupEditorDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a group name switches to it, as a double-click does, instead
  // of pressing OK.
  if (watched == groupList_ && isEnterKey(event)) {
    if (QListWidgetItem* item = groupList_->currentItem()) switchToRow(groupList_->row(item));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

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

void WordGroupEditorDialog::showLists() {
  showEntries(wordList_, editor_.words());
  showEntries(groupList_, editor_.names());
}

void WordGroupEditorDialog::showOutcome(const search::EditorOutcome& outcome) {
  showLists();
  if (!outcome.message.empty()) showMessage(this, QString::fromStdString(outcome.message));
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

void WordGroupEditorDialog::deleteWord() { showOutcome(editor_.deleteWord(selectedRow(wordList_))); }

void WordGroupEditorDialog::addGroup() {
  std::string word, group;
  if (!takeEdits(word, group)) return;
  showOutcome(editor_.addGroup(word, group));
}

void WordGroupEditorDialog::deleteGroup() { showOutcome(editor_.deleteGroup(selectedRow(groupList_))); }

void WordGroupEditorDialog::switchToRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= editor_.names().size()) return;
  const std::string name = editor_.names()[static_cast<std::size_t>(row)];
  showOutcome(editor_.switchGroup(name));
}

void WordGroupEditorDialog::accept() {
  editor_.confirm();
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
