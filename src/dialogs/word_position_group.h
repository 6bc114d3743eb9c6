// The group of eleven check boxes with which the sort and collocation
// dialogs choose a word relative to keyword 1: five before it (ids 252 to
// 256), its own word, five after it (257 to 261). Checking a box unchecks
// the ten others; unchecking one changes nothing else.
#pragma once

#include <array>

#include <QGroupBox>

class QCheckBox;

namespace mzrw::dialogs {

struct WordPositionTexts {
  QString group;    // the frame's title
  QString before;   // "KW1の前"
  QString after;    // "KW1の後ろ" or "KW1の後"
  int ownWordId = 0;
  QString ownWord;  // the box for keyword 1's own word
};

class WordPositionGroup : public QGroupBox {
  Q_OBJECT

 public:
  WordPositionGroup(const WordPositionTexts& texts, QWidget* parent);

  // Exactly the box of `mode` (none outside -5..5).
  void setMode(int mode);
  // The mode of the box on; `current` when none is.
  int mode(int current) const;

 private:
  void clicked(QCheckBox* box);

  QCheckBox* ownWord_ = nullptr;
  std::array<QCheckBox*, 5> before_{};
  std::array<QCheckBox*, 5> after_{};
};

}  // namespace mzrw::dialogs
