// The eleven check boxes with which the sort and collocation dialogs choose
// a word position relative to keyword 1: its own word, the first to fifth
// word after it and the first to fifth word before it.
#pragma once

#include <array>
#include <cstddef>

namespace mzrw::document {

struct WordPositionBoxes {
  bool ownWord = false;               // mode 0
  std::array<bool, 5> after{};        // modes 1..5
  std::array<bool, 5> before{};       // modes -1..-5

  bool operator==(const WordPositionBoxes&) const = default;
};

// Exactly the box of `mode`; none for a mode outside -5..5.
WordPositionBoxes boxesForMode(int mode);

// The mode of the boxes on: keyword 1's own word first, then the words
// after it, then those before it; `current` when none is on.
int modeFromBoxes(const WordPositionBoxes& boxes, int current);

}  // namespace mzrw::document
