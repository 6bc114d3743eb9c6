// The KWOC search dialog: keyword 1 and an optional keyword 2, how they go
// together (AND, OR, NOT) and whether their order counts, and the files to
// search.
#pragma once

#include <QDialog>

#include "search/search_dialog_choices.h"
#include "search/search_request.h"

class QCheckBox;

namespace mzrw::dialogs {

class SearchInputForm;

class KwocSearchDialog : public QDialog {
  Q_OBJECT

 public:
  // `preset`: the current search settings, of which the keywords, the file
  // name, the directory and the response file with its directory are shown.
  explicit KwocSearchDialog(const search::SearchRequest& preset, QWidget* parent = nullptr);

  // After OK: the six texts (the other members of the request are not
  // set) and the boxes.
  const search::SearchRequest& inputs() const;
  const search::KwocDialogChoice& choice() const { return choice_; }

  // The checks, then the program's KWOC AND/NOT/OR set, section Setting's
  // word/group keys and the KWOC keys written and flushed.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showChoice();
  void takeChoice();

  SearchInputForm* form_ = nullptr;
  search::KwocDialogChoice choice_;
  QCheckBox* and_ = nullptr;
  QCheckBox* or_ = nullptr;
  QCheckBox* not_ = nullptr;
  QCheckBox* order_ = nullptr;
};

}  // namespace mzrw::dialogs
