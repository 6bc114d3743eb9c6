/*
 * Provides the input controls that search dialogs share, keywords and two file groups, and moves
 * their contents to and from plain fields. open() fills the fields from a preset and shows them;
 * take() reads the controls back and stops at the first text it cannot accept. Buttons that pick a
 * value call take() first, let a helper dialog change the fields, and call show() if something was
 * picked. Texts are held as CP932 and flags as 0 or 1. A form can also be built without keyword
 * rows, and the code then skips them by testing for null.
 */
#include "dialogs/search_input_form.h"

#include <optional>
#include <string_view>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/choice_boxes.h"
#include "dialogs/directory_chooser_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/search_sub_dialogs.h"
#include "dialogs/ui_text.h"
#include "platform/chooser_paths.h"
#include "platform/dos_path.h"
#include "search/search_inputs.h"

namespace mzrw::dialogs {

namespace {

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kDirectoryTip = QStringLiteral(
    "/home/... のような Linux のパスを入力すると、ドライブ付きの形 (C:\\HOME\\...) で扱われます。");

}  // namespace

// The widgets are children of the dialog or of its group boxes, while the form itself is a QObject
// child of the dialog, so both go when the dialog does. The caller still has to place
// inputColumn() in a layout.
SearchInputForm::SearchInputForm(QWidget* dialog, const SearchInputSpec& spec)
    : QObject(dialog), dialog_(dialog) {
  keywordGrid_ = new QGridLayout;
  keyword1_ = addKeywordRow(0, spec.keyword1, 1);
  keyword2_ = addKeywordRow(1, spec.keyword2, 2);
  keywordGrid_->setColumnStretch(1, 1);
  targetBox_ = addFileGroup(spec.targets, false, targets_);
  responseBox_ = addFileGroup(spec.responses, true, responses_);
}

// This form has files only: the keyword grid and the keyword controls are never made. Code that
// touches them must test for null first, as show(), take() and refuse() do.
SearchInputForm::SearchInputForm(QWidget* dialog, const FileGroupSpec& targets,
                                 const FileGroupSpec& responses)
    : QObject(dialog), dialog_(dialog) {
  targetBox_ = addFileGroup(targets, false, targets_);
  responseBox_ = addFileGroup(responses, true, responses_);
}

// Builds one row at the given grid line and returns its controls. `row` counts from 0 while
// `keywordNumber` counts from 1, and it is the latter that the pick button passes on.
SearchInputForm::KeywordRow SearchInputForm::addKeywordRow(int row, const KeywordRowSpec& spec,
                                                           int keywordNumber) {
  KeywordRow made;
  made.edit = namedEdit(spec.edit, dialog_);
  auto* label = new QLabel(text(spec.label), dialog_);
  label->setBuddy(made.edit);
  made.word = namedBox(spec.wordBox, QStringLiteral("単語指定"), dialog_);
  made.group = namedBox(spec.groupBox, QStringLiteral("ｸﾞﾙｰﾌﾟ指定"), dialog_);
  new ChoiceBoxes({made.word, made.group}, ChoiceBoxes::Fallback::ClickedBox, this);
  made.regex = namedBox(spec.regexBox, text(spec.regexText), dialog_);
  made.regex->setToolTip(QStringLiteral(
      "キーワードを正規表現 (Perl の書き方) として探します。. は 1 文字、"
      "ｸﾞﾙｰﾌﾟ指定では各単語が正規表現です。"));
  QPushButton* pick = namedButton(spec.pickButton, text(spec.pickText), dialog_);
  connect(pick, &QPushButton::clicked, this, [this, keywordNumber] { pickKeyword(keywordNumber); });
  keywordGrid_->addWidget(label, row, 0);
  keywordGrid_->addWidget(made.edit, row, 1);
  keywordGrid_->addWidget(made.word, row, 2);
  keywordGrid_->addWidget(made.group, row, 3);
  keywordGrid_->addWidget(made.regex, row, 4);
  keywordGrid_->addWidget(pick, row, 5);
  // Tab walks the row as it reads.
  QWidget::setTabOrder(made.group, made.regex);
  QWidget::setTabOrder(made.regex, pick);
  return made;
}

// Used for both target and response files. `responseFiles` is captured by the two button handlers,
// so the same handlers later know which pair of fields to change; the edits are handed back
// through `group`.
QGroupBox* SearchInputForm::addFileGroup(const FileGroupSpec& spec, bool responseFiles,
                                         FileGroup& group) {
  auto* box = new QGroupBox(text(spec.title), dialog_);
  group.name = namedEdit(spec.nameEdit, box);
  group.directory = namedEdit(spec.directoryEdit, box);
  group.directory->setToolTip(kDirectoryTip);
  auto* nameLabel = new QLabel(text(spec.nameLabel), box);
  nameLabel->setBuddy(group.name);
  auto* directoryLabel = new QLabel(text(spec.directoryLabel), box);
  directoryLabel->setBuddy(group.directory);
  QPushButton* history = namedButton(spec.historyButton, text(spec.historyText), box);
  QPushButton* chooser = namedButton(spec.chooserButton, text(spec.chooserText), box);
  connect(history, &QPushButton::clicked, this, [this, responseFiles] { pickFiles(responseFiles); });
  connect(chooser, &QPushButton::clicked, this,
          [this, responseFiles] { chooseDirectory(responseFiles); });

  // Tab walks the group row by row, as it reads.
  QWidget::setTabOrder(group.name, history);
  QWidget::setTabOrder(history, group.directory);
  QWidget::setTabOrder(group.directory, chooser);

  auto* grid = new QGridLayout(box);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(group.name, 0, 1);
  grid->addWidget(history, 0, 2);
  grid->addWidget(directoryLabel, 1, 0);
  grid->addWidget(group.directory, 1, 1);
  grid->addWidget(chooser, 1, 2);
  grid->setColumnStretch(1, 1);
  return box;
}

// Each call makes a new column, but the grid and the groups can sit in only one layout, so a
// dialog should ask for it once.
QVBoxLayout* SearchInputForm::inputColumn() const {
  auto* column = new QVBoxLayout;
  if (keywordGrid_ != nullptr) column->addLayout(keywordGrid_);
  column->addWidget(targetBox_);
  column->addWidget(responseBox_);
  return column;
}

// Makes a button whose dialog opens only after take() has succeeded, so `open` can rely on the
// fields matching the screen. If a text is refused, `open` is not run and the focus is on the
// faulty edit.
QPushButton* SearchInputForm::subDialogButton(int id, const QString& label,
                                              std::function<void()> open) {
  QPushButton* button = namedButton(id, label, dialog_);
  connect(button, &QPushButton::clicked, this, [this, open = std::move(open)] {
    if (!take()) return;
    open();
    backToDialog();
  });
  return button;
}

// Editing word groups does not depend on this form's fields, so take() is left out and the editor
// opens even while a text here could not be accepted.
QPushButton* SearchInputForm::groupEditorButton() {
  QPushButton* button = namedButton(278, QStringLiteral("単語ｸﾞﾙｰﾌﾟ編集(&E)"), dialog_);
  connect(button, &QPushButton::clicked, this, [this] {
    editWordGroups(dialog_);
    backToDialog();
  });
  return button;
}

// Loads the form from a preset. The word and group flags come settled from the caller, and the
// regex flags from the program's options, not from the preset.
void SearchInputForm::open(const search::SearchRequest& preset,
                           const search::WordGroupChoice& settled) {
  fields.keyword1 = preset.keyword1;
  fields.keyword2 = preset.keyword2;
  fields.fileName = preset.fileName;
  fields.directory = preset.directory;
  fields.responseFile = preset.responseFile;
  fields.responseDirectory = preset.responseDirectory;
  const platform::DriveTable& drives = programState().drives;
  // An empty directory is filled with the current one, separately for targets and responses, so
  // the user sees a real starting folder in both edits.
  if (fields.directory.empty()) fields.directory = platform::currentDirectoryPath(drives);
  if (fields.responseDirectory.empty())
    fields.responseDirectory = platform::currentDirectoryPath(drives);
  words = settled;
  regex = programState().options.regex;
  show();
}

// Copies the fields to the controls, overwriting whatever was typed since the last take(). Callers
// that want to keep the typing must take it first.
void SearchInputForm::show() {
  targets_.name->setText(fromCp932(fields.fileName));
  targets_.directory->setText(fromCp932(fields.directory));
  responses_.name->setText(fromCp932(fields.responseFile));
  responses_.directory->setText(fromCp932(fields.responseDirectory));
  if (keyword1_.edit == nullptr) return;
  keyword1_.edit->setText(fromCp932(fields.keyword1));
  keyword2_.edit->setText(fromCp932(fields.keyword2));
  // A flag counts as on only when it is exactly 1; other values show as unchecked, and the next
  // take() turns them into 0.
  keyword1_.word->setChecked(words.Word1 == 1);
  keyword1_.group->setChecked(words.Group1 == 1);
  keyword2_.word->setChecked(words.Word2 == 1);
  keyword2_.group->setChecked(words.Group2 == 1);
  keyword1_.regex->setChecked(regex.Keyword1 == 1);
  keyword2_.regex->setChecked(regex.Keyword2 == 1);
}

// Reads the controls into the fields in the order of the table. It is not all or nothing: if the
// target directory is refused, both keywords and the file name are already stored, while the
// response fields and the flags still hold their old values. Callers must not go on after false.
bool SearchInputForm::take() {
  const std::pair<QLineEdit*, std::string*> texts[] = {
      {keyword1_.edit, &fields.keyword1},        {keyword2_.edit, &fields.keyword2},
      {targets_.name, &fields.fileName},         {targets_.directory, &fields.directory},
      {responses_.name, &fields.responseFile},   {responses_.directory, &fields.responseDirectory}};
  for (const auto& [edit, field] : texts) {
    // In a form without keyword rows the first two entries have no edit and are passed over.
    if (edit == nullptr) continue;
    // The two directory edits also accept Linux paths, so they go through takeDirectory(); the
    // other texts are only converted to CP932.
    const bool directory = edit == targets_.directory || edit == responses_.directory;
    if (!(directory ? takeDirectory(edit, *field) : takeCp932(dialog_, edit->text(), *field))) {
      edit->setFocus();
      return false;
    }
  }
  // Without keyword rows there are no flags to read, and the texts alone decide the result.
  if (keyword1_.word == nullptr) return true;
  words.Word1 = keyword1_.word->isChecked() ? 1 : 0;
  words.Group1 = keyword1_.group->isChecked() ? 1 : 0;
  words.Word2 = keyword2_.word->isChecked() ? 1 : 0;
  words.Group2 = keyword2_.group->isChecked() ? 1 : 0;
  regex.Keyword1 = keyword1_.regex->isChecked() ? 1 : 0;
  regex.Keyword2 = keyword2_.regex->isChecked() ? 1 : 0;
  return true;
}

// Checks the patterns in the fields, not those in the edits, so take() has to run first. On a
// fault it shows the message, moves the focus to the keyword concerned and returns false.
bool SearchInputForm::checkPatterns() {
  ProgramState& state = programState();
  // Works on a copy, so the form's regex choice can be tried without changing the program's
  // options. They change only in storeRegexChoice().
  search::SearchOptions options = state.options;
  options.regex = regex;
  const auto fault = search::checkKeywordPatterns(fields, words.Group1 == 1, words.Group2 == 1,
                                                  options, state.profile);
  if (!fault) return true;
  showMessage(dialog_, QString::fromUtf8(search::patternFaultMessage(*fault)));
  // The fault's character counts from 1 and the cursor from 0, hence the subtraction below: a
  // fault at character 3 puts the cursor at 2, just in front of it.
  QLineEdit* edit = fault->keyword == 1 ? keyword1_.edit : keyword2_.edit;
  edit->setFocus();
  // A group's member is not in the field: the place is then only named.
  if (fromCp932(fault->word) == edit->text())
    edit->setCursorPosition(static_cast<int>(fault->error.character) - 1);
  return false;
}

// Makes the form's regex choice the program's own, in memory for the next open() and in the
// profile. It uses `regex` as the last take() left it.
void SearchInputForm::storeRegexChoice() {
  ProgramState& state = programState();
  state.options.regex = regex;
  search::saveRegexOptions(state.profile, regex);
}

// Accepts either a DOS directory or a Linux path and leaves the DOS form in `field`. The test and
// the mapping work on UTF-8, so a Linux path is examined before any conversion to CP932.
bool SearchInputForm::takeDirectory(QLineEdit* edit, std::string& field) {
  const QByteArray typed = edit->text().toUtf8();
  const std::string_view utf8(typed.constData(), static_cast<std::size_t>(typed.size()));
  if (!platform::looksNative(utf8)) return takeCp932(dialog_, edit->text(), field);
  std::optional<std::string> dos = platform::toDosDirectory(programState().drives, utf8);
  // No result means that the path has no DOS form under the configured drives. `field` keeps its
  // previous value and the edit keeps the typed path for correction.
  if (!dos) {
    showMessage(dialog_, QStringLiteral("「%1」はどのドライブの下にもないか、Shift-JIS (CP932) で"
                                        "表せない名前を含むフォルダーです。\n"
                                        "ドライブは設定ファイルの [Drives] で決まります。")
                             .arg(edit->text()));
    return false;
  }
  // The edit is rewritten as well, so the user sees the drive form that the search will use.
  field = std::move(*dos);
  edit->setText(fromCp932(field));
  return true;
}

// Shows the message for a failed input check and moves the focus to the edit that can cure it. The
// dialog decides whether to stay open; nothing is closed here.
void SearchInputForm::refuse(search::SearchInputProblem problem) {
  const std::string_view message = search::searchInputMessage(problem);
  showMessage(dialog_, QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
  switch (problem) {
    case search::SearchInputProblem::NoKeyword:
      if (keyword1_.edit != nullptr) keyword1_.edit->setFocus();
      break;
    case search::SearchInputProblem::NoTargetFile:
    // When either a target or a response file would do, the target name gets the focus.
    case search::SearchInputProblem::NoTargetOrResponseFile: targets_.name->setFocus(); break;
    // Keyword 2 positions are not among this form's controls, so the focus is left where it is.
    case search::SearchInputProblem::None:
    case search::SearchInputProblem::NoKeyword2Position: break;
  }
}

// Opens the pick dialog for one keyword. take() comes first because show() rewrites every control,
// and typing that had not been taken would be lost.
void SearchInputForm::pickKeyword(int keywordNumber) {
  if (!take()) return;
  // Anything other than a word choice counts as a group: with Word1 and Group1 both 0, isGroup is
  // true.
  const bool isGroup = keywordNumber == 1 ? words.Word1 != 1 : words.Word2 != 1;
  // A reference into the fields, so the picked keyword lands where show() reads it.
  std::string& keyword = keywordNumber == 1 ? fields.keyword1 : fields.keyword2;
  // The namespace is spelled out because the member function of the same name would otherwise hide
  // the free one.
  if (dialogs::pickKeyword(dialog_, keywordNumber, isGroup, keyword)) show();
  backToDialog();
}

// Picks a file name together with its directory, for the response or the target group. Both fields
// of the pair are passed, so a pick can replace the two at once.
void SearchInputForm::pickFiles(bool responseFiles) {
  if (!take()) return;
  const bool picked =
      responseFiles ? dialogs::pickFiles(dialog_, true, fields.responseFile, fields.responseDirectory)
                    : dialogs::pickFiles(dialog_, false, fields.fileName, fields.directory);
  if (picked) show();
  backToDialog();
}

void SearchInputForm::chooseDirectory(bool responseFiles) {
  if (!take()) return;
  // Only the directory of the chosen group is handed over; the file name beside it stays. The
  // controls are redrawn only if the chooser reports a choice.
  if (runDirectoryChooser(dialog_, responseFiles ? fields.responseDirectory : fields.directory))
    show();
  // Runs after a cancelled chooser too, since the keyboard has to come back either way.
  backToDialog();
}

// Without a window manager nothing gives the search dialog the keyboard
// back when a dialog it opened closes, and its access keys would go dead.
void SearchInputForm::backToDialog() { dialog_->activateWindow(); }

}  // namespace mzrw::dialogs
