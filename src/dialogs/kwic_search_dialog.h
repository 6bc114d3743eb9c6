// Dialog 101, "検索しよう！(KWIC形式)": keyword 1 and 2 (each a word or a
// word-group name), where keyword 2 is looked for and whether it must or
// must not occur, and the target files (directory and pattern and/or a
// response file). Its buttons reach the histories, the word groups, the
// directory chooser and the options dialog.
#pragma once

#include <string>

#include <QDialog>

#include "search/search_dialog_choices.h"
#include "search/search_request.h"

class QCheckBox;

namespace mzrw::dialogs {

class SearchInputForm;

class KwicSearchDialog : public QDialog {
  Q_OBJECT

 public:
  // The texts come from `request` (the current search settings); the boxes
  // from the settings file and the in-memory options of the program.
  explicit KwicSearchDialog(const search::SearchRequest& request,
                            QWidget* parent = nullptr);

  // Valid after OK: the six texts (CP932) and the boxes.
  const search::SearchRequest& inputs() const;
  const search::KwicDialogChoice& choice() const { return choice_; }

  // OK: refuses a missing keyword 1 or target, else sets Mae, Bummatsu,
  // AndSearch and NotSearch in memory, writes their keys and the four
  // word/group boxes, and flushes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showChoice();
  void takeChoice();

  SearchInputForm* form_ = nullptr;
  search::KwicDialogChoice choice_;
  QCheckBox* before_ = nullptr;
  QCheckBox* sentenceEnd_ = nullptr;
  QCheckBox* and_ = nullptr;
  QCheckBox* not_ = nullptr;
};

}  // namespace mzrw::dialogs
