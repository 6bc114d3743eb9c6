/*
 * Shows two history pickers side by side, directories on the left and file names on the right, and
 * hands back what their edits hold on OK. The mode passed to the constructor selects which pair of
 * histories fills the lists. accept() reads both edits into local strings and stores them only
 * when both can be taken and at least one has text, so a refused OK leaves the accessors' values
 * as they were.
 */
#include "dialogs/file_history_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

#include "dialogs/centre_on_screen.h"
#include "dialogs/cp932_line_edit.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/history_picker.h"
#include "dialogs/message_box.h"
#include "search/histories.h"

namespace mzrw::dialogs {

FileHistoryDialog::FileHistoryDialog(QWidget* parent, Mode mode,
                                     const search::Histories& histories,
                                     const std::string& fileName,
                                     const std::string& directory)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlg110"));
  setWindowTitle(QStringLiteral("ファイル履歴"));
  const bool targets = mode == Mode::TargetFiles;
  using search::HistoryKind;
  directories_ = new HistoryPicker(
      this, 167, 166,
      histories.entries(targets ? HistoryKind::Directory : HistoryKind::ResFileDir),
      directory);
  fileNames_ = new HistoryPicker(
      this, 169, 168,
      histories.entries(targets ? HistoryKind::Filename : HistoryKind::ResFile),
      fileName);

  auto* directoryLabel = new QLabel(QStringLiteral("ﾃﾞｨﾚｸﾄﾘ名(&D)"), this);
  directoryLabel->setBuddy(directories_->edit());
  auto* fileLabel = new QLabel(QStringLiteral("ﾌｧｲﾙ名(&F)"), this);
  fileLabel->setBuddy(fileNames_->edit());

  auto* layout = new QGridLayout(this);
  layout->addWidget(directoryLabel, 0, 0);
  layout->addWidget(directories_->edit(), 1, 0);
  layout->addWidget(directories_->list(), 2, 0);
  layout->addWidget(fileLabel, 0, 1);
  layout->addWidget(fileNames_->edit(), 1, 1);
  layout->addWidget(fileNames_->list(), 2, 1);
  layout->setColumnStretch(0, 3);
  layout->setColumnStretch(1, 2);
  layout->setRowStretch(2, 1);
  layout->addWidget(makeOkCancelButtons(this), 3, 0, 1, 2);
  setTabOrder(directories_->edit(), directories_->list());
  setTabOrder(directories_->list(), fileNames_->edit());
  setTabOrder(fileNames_->edit(), fileNames_->list());
  // At least 560 by 340, and larger where the layout asks for more: a size hint of 600 by 300
  // opens at 600 by 340.
  resize(sizeHint().expandedTo(QSize(560, 340)));
}

void FileHistoryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void FileHistoryDialog::accept() {
  std::string directory;
  std::string fileName;
  // take() has already shown the reason when it returns false. The directory goes first, and a
  // refusal there skips the file name, so one OK gives one message at most.
  if (!directories_->take(this, directory) || !fileNames_->take(this, fileName)) {
    return;
  }
  // One empty text is accepted, since a directory alone or a file name alone is a usable answer.
  if (directory.empty() && fileName.empty()) {
    showMessage(this,
                QStringLiteral("ディレクトリ名もファイル名も指定してへんやん\n"
                               "             　　　　ﾍ(^^)ﾍ ｿﾔﾅｰｰ"));
    directories_->edit()->setFocus();
    return;
  }
  directory_ = std::move(directory);
  fileName_ = std::move(fileName);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
