/*
 * Lets the user find a file by drive, directory and name pattern, or type its path. directory_,
 * pattern_ and fileName_ hold the state in CP932; the choose methods change them, refill the lists
 * that depend on them, and have showFields copy them to the edits. Typing a pattern relists the
 * files at once. On OK the text of the file edit is resolved to the final name, and runFileFinder
 * returns it, or nothing after a cancel.
 */
#include "dialogs/file_finder_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/entry_list.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "platform/chooser_paths.h"
#include "platform/list_box_listing.h"
#include "text/sjis.h"

namespace mzrw::dialogs {

namespace {

constexpr const char* kTypePatterns[] = {"*.*",   "*.EXE", "*.COM",
                                         "*.BAT", "*.PIF", "*.CMD"};

// An edit that shows what is typed in capitals, as the finder's path
// fields do. Only ASCII letters change: double-byte characters stay. A
// native path is case-sensitive, so it stays as typed until OK turns it into
// its DOS form.
class UpperCaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // Rewrites the input in place and never rejects it, so it acts as a filter and not as a check.
  // "c:\a.txt" becomes "C:\A.TXT", while "/usr/bin/ls" and "~/x" return early unchanged. The
  // prefix is tested on every call, so the case is kept only once the text starts with "/" or
  // "~/".
  State validate(QString& input, int&) const override {
    if (input.startsWith(QLatin1Char('/')) || input.startsWith(QLatin1String("~/")))
      return Acceptable;
    for (QChar& c : input) {
      if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = c.toUpper();
    }
    return Acceptable;
  }
};

// Takes its argument by value, so the capitals are for display only and the caller's string keeps
// its case.
QString shownUpperCased(std::string cp932) {
  text::UpperAsciiLetters(cp932);
  return fromCp932(cp932);
}

QLabel* addLabel(QGridLayout* grid, int row, int column, const QString& text,
                 QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  grid->addWidget(label, row, column);
  return label;
}

}  // namespace

FileFinderDialog::FileFinderDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg131"));
  setWindowTitle(QStringLiteral("ファイルを探す"));

  fileEdit_ = new QLineEdit(this);
  fileEdit_->setObjectName(QStringLiteral("ctl322"));
  fileEdit_->setValidator(new UpperCaseValidator(fileEdit_));
  fileEdit_->setToolTip(QStringLiteral(
      "ファイル一覧でダブルクリックすると、ここにフルパスが入ります。\n"
      "/usr/bin/... のような Linux のパスを入力すると、ドライブ付きの形 (C:\\USR\\BIN\\...) になります。"));
  files_ = new EntryList(this);
  files_->setObjectName(QStringLiteral("ctl323"));
  directoryEdit_ = new QLineEdit(this);
  directoryEdit_->setObjectName(QStringLiteral("ctl321"));
  directoryEdit_->setReadOnly(true);
  directoryEdit_->setFocusPolicy(Qt::ClickFocus);
  directories_ = new EntryList(this);
  directories_->setObjectName(QStringLiteral("ctl324"));
  drives_ = new EntryList(this);
  drives_->setObjectName(QStringLiteral("ctl149"));
  typeEdit_ = new QLineEdit(this);
  typeEdit_->setObjectName(QStringLiteral("ctl320"));
  types_ = new EntryList(this);
  types_->setObjectName(QStringLiteral("ctl319"));

  auto* grid = new QGridLayout;
  addLabel(grid, 0, 0, QStringLiteral("ﾌｧｲﾙ名(&N)"), fileEdit_, this);
  grid->addWidget(fileEdit_, 1, 0);
  addLabel(grid, 2, 0, QStringLiteral("ﾃﾞｨﾚｸﾄﾘ内ﾌｧｲﾙ一覧(&F)"), files_, this);
  grid->addWidget(files_, 3, 0);
  addLabel(grid, 4, 0, QStringLiteral("ﾌｧｲﾙのﾀｲﾌﾟ(&T)"), typeEdit_, this);
  grid->addWidget(typeEdit_, 5, 0);
  grid->addWidget(types_, 6, 0);
  addLabel(grid, 0, 1, QStringLiteral("選択されたﾃﾞｨﾚｸﾄﾘ"), directoryEdit_, this);
  grid->addWidget(directoryEdit_, 1, 1);
  addLabel(grid, 2, 1, QStringLiteral("ﾃﾞｨﾚｸﾄﾘ名(&D)"), directories_, this);
  grid->addWidget(directories_, 3, 1);
  addLabel(grid, 4, 1, QStringLiteral("ﾄﾞﾗｲﾌﾞ(&V)"), drives_, this);
  // Spans rows 5 and 6, to stand beside both the type edit and the type list.
  grid->addWidget(drives_, 5, 1, 2, 1);
  grid->setRowStretch(3, 1);

  QDialogButtonBox* buttons = makeOkCancelButtons(this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addWidget(buttons);
  setTabOrder(fileEdit_, files_);
  setTabOrder(files_, typeEdit_);
  setTabOrder(typeEdit_, types_);
  setTabOrder(types_, directories_);
  setTabOrder(directories_, drives_);
  resize(560, 420);

  connect(drives_, &EntryList::entryChosen, this, &FileFinderDialog::chooseDrive);
  connect(directories_, &EntryList::entryChosen, this, &FileFinderDialog::chooseDirectory);
  connect(files_, &EntryList::entryChosen, this, &FileFinderDialog::chooseFile);
  connect(types_, &EntryList::entryChosen, this, &FileFinderDialog::chooseType);
  // Connected before the first showFields below, whose setText on this edit is then kept out of
  // typeEdited by showing_.
  connect(typeEdit_, &QLineEdit::textChanged, this, &FileFinderDialog::typeEdited);

  directory_ = platform::currentDirectoryPath(programState().drives);
  drives_->setEntries(platform::listDriveEntries(programState().drives));
  types_->setEntries(std::vector<std::string>(std::begin(kTypePatterns), std::end(kTypePatterns)));
  // Needs the entries in place, since the row height is measured on row 0. With rows of 20 pixels
  // and a frame of 1 the limit is 7 * 20 + 2 * 1 = 142 pixels, one row more than the six patterns
  // need.
  types_->setMaximumHeight(types_->sizeHintForRow(0) * 7 + 2 * types_->frameWidth());
  fillDirectoryLists();
  showFields();
}

void FileFinderDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void FileFinderDialog::chooseDrive(const std::string& entry) {
  directory_ = platform::finderPathForDrive(directory_, entry);
  // The name held a full path from the previous directory, so it is dropped, and OK cannot return
  // a file that is no longer listed unless its path is typed again.
  fileName_.clear();
  fillDirectoryLists();
  showFields();
}

void FileFinderDialog::chooseDirectory(const std::string& entry) {
  directory_ = platform::enterDirectoryEntry(directory_, entry);
  fileName_.clear();
  fillDirectoryLists();
  showFields();
}

void FileFinderDialog::chooseFile(const std::string& entry) {
  // Joined without adding a separator, so directory_ must already end in one: "C:\DOS\" and
  // "A.TXT" give "C:\DOS\A.TXT".
  fileName_ = directory_ + entry;
  showFields();
}

void FileFinderDialog::chooseType(const std::string& entry) {
  pattern_ = entry;
  // Only the files depend on the pattern; the directory list stays as it is.
  fillFileList();
  fileName_.clear();
  showFields();
}

// Runs on every change of the type edit, so the file list follows each keystroke. It does not call
// showFields, which would set the edit's text again while the user types, and it leaves fileName_
// alone.
void FileFinderDialog::typeEdited() {
  if (showing_) return;
  Cp932Conversion typed = toCp932(typeEdit_->text());
  if (!typed.bytes) {
    // Refused: the pattern goes back to the last one that could be listed.
    showMessage(this, typed.refusal);
    // showing_ is false here, so without the blocker this setText would enter typeEdited again
    // through textChanged.
    const QSignalBlocker quiet(typeEdit_);
    typeEdit_->setText(lastGoodPattern_);
    return;
  }
  pattern_ = std::move(*typed.bytes);
  lastGoodPattern_ = typeEdit_->text();
  fillFileList();
}

void FileFinderDialog::fillDirectoryLists() {
  directories_->setEntries(platform::listDirectoryEntries(programState().drives, directory_));
  fillFileList();
}

void FileFinderDialog::fillFileList() {
  files_->setEntries(platform::listFileEntries(programState().drives, directory_, pattern_));
}

void FileFinderDialog::showFields() {
  // Setting the type edit emits textChanged; the flag makes typeEdited return at once, which
  // avoids converting the pattern back and listing the files a second time.
  showing_ = true;
  directoryEdit_->setText(shownUpperCased(directory_));
  typeEdit_->setText(fromCp932(pattern_));
  // Kept in step with the pattern shown, so a refused keystroke returns to this text and not to
  // one from before a list choice.
  lastGoodPattern_ = typeEdit_->text();
  fileEdit_->setText(shownUpperCased(fileName_));
  showing_ = false;
}

// Reads the edit and not fileName_, so a path typed by hand replaces one picked from the list. A
// text that cannot be converted, or one that resolves to an empty name, keeps the dialog open.
void FileFinderDialog::accept() {
  std::string typed;
  if (!takeCp932(this, fileEdit_->text(), typed)) {
    fileEdit_->setFocus();
    return;
  }
  fileName_ = platform::typedFilePath(programState().drives, typed);
  if (fileName_.empty()) {
    showMessage(this, QStringLiteral(
        "実行ファイルを指定して下さい。ファイル一覧でダブルクリックしてねﾍ(^^)ﾍ"));
    return;
  }
  QDialog::accept();
}

// An empty optional means the dialog was cancelled; accept lets no empty name through, so callers
// need not test for one.
std::optional<std::string> runFileFinder(QWidget* parent) {
  FileFinderDialog finder(parent);
  if (finder.exec() != QDialog::Accepted) return std::nullopt;
  return finder.fileName();
}

}  // namespace mzrw::dialogs
