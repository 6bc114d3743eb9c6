// The positional KWIC dialog: keyword 1, an optional keyword 2 and the word
// positions around keyword 1 at which keyword 2 must (AND) or must not
// (NOT) stand, and the files to search.
#pragma once

#include <array>

#include <QDialog>

#include "search/search_dialog_choices.h"
#include "search/search_request.h"

class QCheckBox;

namespace mzrw::dialogs {

class SearchInputForm;

class PositionalKwicDialog : public QDialog {
  Q_OBJECT

 public:
  // `preset`: the current search settings, as for the KWIC dialog.
  explicit PositionalKwicDialog(const search::SearchRequest& preset, QWidget* parent = nullptr);

  // After OK: the six texts, the boxes, and whether keyword 2 is looked for
  // only up to the sentence end (a box that always opens unchecked).
  const search::SearchRequest& inputs() const;
  const search::PositionalDialogChoice& choice() const { return choice_; }
  bool stopAtSentenceEnd() const { return stopAtSentenceEnd_; }

  // The checks, then sections PositionedKwic, Setting (word/group keys) and
  // Options (AndSearch, NotSearch) written and flushed, and the program's
  // AND/NOT options set.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The eleven position boxes with the members they stand for, from five
  // words before keyword 1 to five words after it.
  struct PositionBox {
    int id;
    int search::PositionedKwicOptions::*member;
    QCheckBox* box = nullptr;
  };

  void showChoice();
  void takeChoice();

  SearchInputForm* form_ = nullptr;
  search::PositionalDialogChoice choice_;
  bool stopAtSentenceEnd_ = false;
  std::array<PositionBox, 11> positions_;
  QCheckBox* and_ = nullptr;
  QCheckBox* not_ = nullptr;
  QCheckBox* sentenceEnd_ = nullptr;
};

}  // namespace mzrw::dialogs
