// One edit and one sorted list of history entries: a double-click (or
// Enter) on an entry puts it into the edit. The bytes of a picked entry
// come back exactly, even where they have no Unicode form, unless the user
// edits the text afterwards.
#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QString>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace mzrw::dialogs {

class HistoryPicker : public QObject {
  Q_OBJECT

 public:
  // Creates the edit (objectName "ctl" + editId) and the list ("ctl" +
  // listId) as children of `parent`. Texts are CP932.
  HistoryPicker(QWidget* parent, int editId, int listId,
                const std::vector<std::string>& entries,
                const std::string& preset);

  QLineEdit* edit() const { return edit_; }
  QListWidget* list() const { return list_; }

  // True once a preset was given or an entry was picked.
  bool hasChoice() const { return !chosen_.empty(); }

  // The edit's text as CP932 into `out`; false (with the refusal shown)
  // when it has a character without a CP932 form.
  bool take(QWidget* parent, std::string& out);

 private:
  void choose(QListWidgetItem* item);

  QLineEdit* edit_ = nullptr;
  QListWidget* list_ = nullptr;
  std::vector<std::string> entries_;
  std::string chosen_;
  QString chosenShown_;
};

}  // namespace mzrw::dialogs
