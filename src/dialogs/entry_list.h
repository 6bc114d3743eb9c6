// A list box of the choosers: it shows CP932 entries ("[-c-]", "[TEXT]",
// "A.TXT") and hands back the exact bytes of the entry the user picks with
// a double-click or with Enter.
#pragma once

#include <string>
#include <vector>

#include <QListWidget>

namespace mzrw::dialogs {

class EntryList : public QListWidget {
  Q_OBJECT

 public:
  explicit EntryList(QWidget* parent = nullptr);

  // Replaces the entries; the list keeps the order given.
  void setEntries(const std::vector<std::string>& entries);
  std::vector<std::string> entries() const;

 signals:
  void entryChosen(const std::string& entry);

 protected:
  // Enter picks the current entry instead of pressing the dialog's default
  // button, as a double-click would.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void choose(QListWidgetItem* item);
};

}  // namespace mzrw::dialogs
