// One edit and one sorted list of history entries: a double-click, Enter or
// Space on an entry puts it into the edit and leaves the dialog open, so
// that a keyboard user can pick in a second list too before OK. A picked
// entry comes back byte for byte unless the user edits the text afterwards.
#pragma once

#include <string>
#include <vector>

#include <QObject>

class QListWidget;
class QListWidgetItem;
class QWidget;

namespace mzrw::dialogs {

class Cp932LineEdit;

class HistoryPicker : public QObject {
  Q_OBJECT

 public:
  // Creates the edit (objectName "ctl" + editId) and the list ("ctl" +
  // listId) as children of `parent`. Texts are CP932.
  HistoryPicker(QWidget* parent, int editId, int listId,
                const std::vector<std::string>& entries,
                const std::string& preset);

  Cp932LineEdit* edit() const { return edit_; }
  QListWidget* list() const { return list_; }

  // True once a preset was given or an entry was picked.
  bool hasChoice() const { return hasChoice_; }

  // The edit's text as CP932 into `out`; false (with the refusal shown)
  // when it has a character without a CP932 form.
  bool take(QWidget* parent, std::string& out);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void choose(QListWidgetItem* item);

  Cp932LineEdit* edit_ = nullptr;
  QListWidget* list_ = nullptr;
  std::vector<std::string> entries_;
  bool hasChoice_ = false;
};

}  // namespace mzrw::dialogs
