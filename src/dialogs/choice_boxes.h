// Check boxes that stand for one choice together, kept so by the core's
// click rule: after every click exactly the boxes the rule leaves are
// checked.
#pragma once

#include <vector>

#include <QObject>

class QCheckBox;

namespace mzrw::dialogs {

class ChoiceBoxes : public QObject {
  Q_OBJECT

 public:
  // A word/group pair falls back on the clicked box; AND/NOT and AND/OR/NOT
  // fall back on their first box, AND.
  enum class Fallback { ClickedBox, FirstBox };

  ChoiceBoxes(std::vector<QCheckBox*> boxes, Fallback fallback, QObject* parent);

 private:
  void clicked(std::size_t index);

  std::vector<QCheckBox*> boxes_;
  Fallback fallback_;
};

}  // namespace mzrw::dialogs
