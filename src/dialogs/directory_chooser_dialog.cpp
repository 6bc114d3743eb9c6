/*
 * Lets the user reach a directory by stepping through lists of directories and drives, or by
 * typing a path. path_ holds the place reached: a choice in either list computes a new path_,
 * relists directories and files from it and shows it in the edit. On OK the text of the edit, not
 * the state of the lists, decides the result, which runDirectoryChooser copies into its caller's
 * string.
 */
#include "dialogs/directory_chooser_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/entry_list.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "platform/chooser_paths.h"
#include "platform/list_box_listing.h"
#include "text/sjis.h"

namespace mzrw::dialogs {

namespace {

// Puts the caption in row 0 and the list in row 1 of the column. The list is the caption's buddy,
// so the letter after & in the label moves the focus to the list.
EntryList* addList(QGridLayout* grid, int column, const QString& label,
                   const char* objectName, QWidget* parent) {
  auto* list = new EntryList(parent);
  list->setObjectName(QString::fromLatin1(objectName));
  auto* caption = new QLabel(label, parent);
  caption->setBuddy(list);
  grid->addWidget(caption, 0, column);
  grid->addWidget(list, 1, column);
  return list;
}

}  // namespace

DirectoryChooserDialog::DirectoryChooserDialog(const std::string& path, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlg105"));
  setWindowTitle(QStringLiteral("ﾃﾞｨﾚｸﾄﾘを選ぼう"));

  auto* pathBox = new QGroupBox(QStringLiteral("正規化されたパス(&P)"), this);
  pathEdit_ = new QLineEdit(pathBox);
  pathEdit_->setObjectName(QStringLiteral("ctl157"));
  pathEdit_->setToolTip(QStringLiteral(
      "ドライブ名とディレクトリ名をダブルクリックすると、ここにパスが入ります。\n"
      "/home/... のような Linux のパスを入力すると、ドライブ付きの形 (C:\\HOME\\...) になります。"));
  auto* pathLayout = new QVBoxLayout(pathBox);
  pathLayout->addWidget(pathEdit_);

  auto* grid = new QGridLayout;
  directories_ = addList(grid, 0, QStringLiteral("ﾃﾞｨﾚｸﾄﾘ名(&D)"), "ctl148", this);
  // For reference only: its entryChosen signal is left unconnected, so picking a file here changes
  // neither path_ nor the edit.
  files_ = addList(grid, 1, QStringLiteral("ﾌｧｲﾙ一覧(参考)(&F)"), "ctl405", this);
  drives_ = addList(grid, 2, QStringLiteral("ﾄﾞﾗｲﾌﾞ名(&V)"), "ctl149", this);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 1);

  QDialogButtonBox* buttons = makeOkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pathBox);
  layout->addLayout(grid, 1);
  layout->addWidget(buttons);
  setTabOrder(pathEdit_, directories_);
  setTabOrder(directories_, files_);
  setTabOrder(files_, drives_);
  resize(560, 380);

  connect(directories_, &EntryList::entryChosen, this,
          &DirectoryChooserDialog::chooseDirectory);
  connect(drives_, &EntryList::entryChosen, this, &DirectoryChooserDialog::chooseDrive);

  const platform::DriveTable& table = programState().drives;
  const platform::ChooserOpening opening = platform::openDirectoryChooser(table, path);
  // Taken from the opening's result and not from the argument, so that path_ belongs to the same
  // listing that fills the two lists below.
  path_ = opening.path;
  drives_->setEntries(platform::listDriveEntries(table));
  directories_->setEntries(opening.listing.directories);
  files_->setEntries(opening.listing.files);
  showPath();
}

void DirectoryChooserDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void DirectoryChooserDialog::chooseDirectory(const std::string& entry) {
  // path_ has to change first, because both calls after it read the member.
  path_ = platform::enterDirectoryEntry(path_, entry);
  fillPathLists();
  showPath();
}

void DirectoryChooserDialog::chooseDrive(const std::string& entry) {
  path_ = platform::chooserPathForDrive(programState().drives, path_, entry);
  fillPathLists();
  showPath();
}

// Refreshes only what depends on path_; the drive list is filled once, in the constructor.
void DirectoryChooserDialog::fillPathLists() {
  const platform::ChooserListing listing =
      platform::listChooserPath(programState().drives, path_);
  directories_->setEntries(listing.directories);
  files_->setEntries(listing.files);
}

void DirectoryChooserDialog::showPath() { pathEdit_->setText(fromCp932(path_)); }

// Converts into a local string, so a refused text leaves path_ as it was and the dialog open with
// the focus back in the edit.
void DirectoryChooserDialog::accept() {
  std::string typed;
  if (!takeCp932(this, pathEdit_->text(), typed)) {
    pathEdit_->setFocus();
    return;
  }
  path_ = platform::typedDirectory(programState().drives, typed);
  QDialog::accept();
}

bool runDirectoryChooser(QWidget* parent, std::string& directory) {
  // The current directory is filled in before the upper-casing so that it goes through the same
  // step as a caller's own text.
  if (directory.empty()) directory = platform::currentDirectoryPath(programState().drives);
  text::UpperAsciiLetters(directory);
  DirectoryChooserDialog chooser(directory, parent);
  if (chooser.exec() != QDialog::Accepted) return false;
  directory = chooser.path();
  return true;
}

}  // namespace mzrw::dialogs
