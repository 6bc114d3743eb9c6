#include "dialogs/word_group_picker_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "dialogs/word_group_lists.h"

namespace mzrw::dialogs {

WordGroupPickerDialog::WordGroupPickerDialog(const std::string& preset, QWidget* parent)
    : QDialog(parent), picker_(programState().profile, preset) {
  setWindowTitle(QStringLiteral("単語グループ一覧"));

  groupEdit_ = new QLineEdit(fromCp932(preset));
  groupEdit_->setObjectName(QStringLiteral("ctl292"));
  groupList_ = new QListWidget;
  groupList_->setObjectName(QStringLiteral("ctl291"));
  groupList_->setToolTip(QStringLiteral("ダブルクリック(または Enter)でグループを選びます"));
  groupList_->installEventFilter(this);
  wordList_ = new QListWidget;
  wordList_->setObjectName(QStringLiteral("ctl285"));
  wordList_->setFocusPolicy(Qt::NoFocus);

  auto* nameLabel = new QLabel(QStringLiteral("グループ名(&N)"));
  nameLabel->setBuddy(groupEdit_);
  auto* wordsLabel = new QLabel(QStringLiteral("内容一覧"));

  auto* ok = new QPushButton(QStringLiteral("OK"));
  ok->setObjectName(QStringLiteral("ctl1"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
  cancel->setObjectName(QStringLiteral("ctl2"));
  cancel->setAutoDefault(false);

  auto* grid = new QGridLayout(this);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(groupEdit_, 1, 0);
  grid->addWidget(groupList_, 2, 0);
  grid->addWidget(wordsLabel, 0, 1);
  grid->addWidget(wordList_, 1, 1, 2, 1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  grid->addLayout(buttons, 0, 2, 3, 1);

  connect(groupList_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { pickRow(groupList_->row(item)); });
  connect(ok, &QPushButton::clicked, this, &WordGroupPickerDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &WordGroupPickerDialog::reject);

  showEntries(groupList_, picker_.names());
  showWords();
}

bool WordGroupPickerDialog::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a name picks it, as a double-click does, instead of pressing OK.
  if (watched == groupList_ && isEnterKey(event)) {
    if (QListWidgetItem* item = groupList_->currentItem()) pickRow(groupList_->row(item));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void WordGroupPickerDialog::pickRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= picker_.names().size()) return;
  picker_.pick(picker_.names()[static_cast<std::size_t>(row)]);
  groupEdit_->setText(fromCp932(picker_.groupField()));
  showWords();
}

void WordGroupPickerDialog::showWords() { showEntries(wordList_, picker_.words()); }

void WordGroupPickerDialog::accept() {
  std::string typed;
  if (!takeCp932(this, groupEdit_->text(), typed)) {
    groupEdit_->setFocus();
    return;
  }
  if (auto refused = picker_.confirm(typed)) {
    showMessage(this, QString::fromStdString(*refused));
    return;
  }
  QDialog::accept();
}

}  // namespace mzrw::dialogs
