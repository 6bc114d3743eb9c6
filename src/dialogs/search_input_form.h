// The inputs the search dialogs share: keyword 1 and keyword 2, each a word
// or a word-group name with the button that picks it, the target files (file
// name, directory, history, directory chooser) and the response file (the
// same). Each dialog gives its own control ids and texts; the form builds
// the controls, keeps the word/group pairs, runs the buttons and moves the
// values between the controls and its fields.
#pragma once

#include <functional>
#include <string>

#include <QObject>
#include <QString>

#include "search/search_inputs.h"
#include "search/search_request.h"

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace mzrw::dialogs {

struct KeywordRowSpec {
  int edit, wordBox, groupBox, pickButton;
  const char* label;
  const char* pickText;
  int regexBox;
  const char* regexText;
};

struct FileGroupSpec {
  int nameEdit, directoryEdit, historyButton, chooserButton;
  const char* title;
  const char* nameLabel;
  const char* directoryLabel;
  const char* historyText;
  const char* chooserText;
};

struct SearchInputSpec {
  KeywordRowSpec keyword1, keyword2;
  FileGroupSpec targets, responses;
};

class SearchInputForm : public QObject {
  Q_OBJECT

 public:
  // Builds the controls as children of `dialog`; the dialog places the
  // keyword grid and the two group boxes in its layout.
  SearchInputForm(QWidget* dialog, const SearchInputSpec& spec);
  // The two file groups alone, for a dialog that reads files but searches
  // for nothing; the keyword fields are then left as they are.
  SearchInputForm(QWidget* dialog, const FileGroupSpec& targets, const FileGroupSpec& responses);

  // The keyword rows and the two file groups, one below the other; the
  // dialog adds its own rows.
  QVBoxLayout* inputColumn() const;
  // A button of the dialog's column that takes the controls into the fields
  // and then runs `open`.
  QPushButton* subDialogButton(int id, const QString& label, std::function<void()> open);
  // Button 278: the word-group editor, with no transfer.
  QPushButton* groupEditorButton();
  QLineEdit* keyword1Edit() const { return keyword1_.edit; }
  QLineEdit* targetNameEdit() const { return targets_.name; }

  // The six texts (keyword 1 and 2, file name, directory, response file
  // and its directory); other members of the request are not used.
  search::SearchRequest fields;
  search::WordGroupChoice words;
  // Section Regex: the boxes beside the keywords.
  search::RegexOptions regex;

  // What every search dialog does when it opens: the six texts from
  // `preset`, an empty directory (of either group) as the current directory
  // with its backslash, and the word/group boxes; then shows them.
  void open(const search::SearchRequest& preset, const search::WordGroupChoice& settled);

  // Fields to controls.
  void show();
  // Controls to fields; false, with the refusal shown and the focus on the
  // field, when a text has a character without a CP932 form.
  bool take();

  // What OK does with a problem of the inputs: the message, and the focus
  // on keyword 1 or the file name where the problem lies there.
  void refuse(search::SearchInputProblem problem);

  // What OK does before it stores anything: a keyword pattern that does not
  // compile is shown with its place, and the cursor put there; false then.
  bool checkPatterns();
  // On OK: the regular-expression boxes into the options of the run and
  // section Regex. The caller flushes.
  void storeRegexChoice();

 private:
  struct KeywordRow {
    QLineEdit* edit = nullptr;
    QCheckBox* word = nullptr;
    QCheckBox* group = nullptr;
    QCheckBox* regex = nullptr;
  };
  struct FileGroup {
    QLineEdit* name = nullptr;
    QLineEdit* directory = nullptr;
  };

  // A directory typed as a native path is taken in its DOS form, which the
  // field then shows; one under no drive is refused with the reason.
  bool takeDirectory(QLineEdit* edit, std::string& field);
  void backToDialog();
  KeywordRow addKeywordRow(int row, const KeywordRowSpec& spec, int keywordNumber);
  QGroupBox* addFileGroup(const FileGroupSpec& spec, bool responseFiles, FileGroup& group);
  void pickKeyword(int keywordNumber);
  void pickFiles(bool responseFiles);
  void chooseDirectory(bool responseFiles);

  QWidget* dialog_;
  QGridLayout* keywordGrid_ = nullptr;
  QGroupBox* targetBox_ = nullptr;
  QGroupBox* responseBox_ = nullptr;
  KeywordRow keyword1_, keyword2_;
  FileGroup targets_, responses_;
};

}  // namespace mzrw::dialogs
