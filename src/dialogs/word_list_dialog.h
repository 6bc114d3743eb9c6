// The word list dialog: the files to read, chosen as a search chooses them
// (file name and directory, response file), frequency or word order, the
// lowest frequency listed, ASCII case, and the word model.
#pragma once

#include <QDialog>

#include "document/word_list.h"
#include "search/search_request.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;

namespace mzrw::dialogs {

class SearchInputForm;

class WordListDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens on the files of `request` and section WordList of the program's
  // settings.
  explicit WordListDialog(const search::SearchRequest& request, QWidget* parent = nullptr);

  // Valid after OK: the files as typed (targets derived) and the options.
  const search::SearchRequest& files() const;
  const document::WordListOptions& options() const { return options_; }

  // Refuses no file at all; writes section WordList and flushes.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SearchInputForm* form_ = nullptr;
  document::WordListOptions options_;
  QRadioButton* byFrequency_ = nullptr;
  QRadioButton* alphabetical_ = nullptr;
  QSpinBox* minimum_ = nullptr;
  QCheckBox* european_ = nullptr;
  QCheckBox* morphemes_ = nullptr;
  QCheckBox* baseForm_ = nullptr;
  QCheckBox* skipSymbols_ = nullptr;
};

}  // namespace mzrw::dialogs
