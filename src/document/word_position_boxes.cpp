/*
 * Converts between a signed word position and its check boxes; index i of either array stands for
 * distance i + 1, so modes -5 to 5 survive the round trip.
 */
#include "document/word_position_boxes.h"

namespace mzrw::document {

WordPositionBoxes boxesForMode(int mode) {
  WordPositionBoxes boxes;
  if (mode == 0) boxes.ownWord = true;
  if (mode >= 1 && mode <= 5) boxes.after[static_cast<std::size_t>(mode - 1)] = true;
  // Mode -3 gives 3 - 1 and sets before[2].
  if (mode <= -1 && mode >= -5) boxes.before[static_cast<std::size_t>(-mode - 1)] = true;
  return boxes;
}

int modeFromBoxes(const WordPositionBoxes& boxes, int current) {
  if (boxes.ownWord) return 0;
  for (std::size_t i = 0; i < boxes.after.size(); ++i) {
    if (boxes.after[i]) return static_cast<int>(i) + 1;
  }
  for (std::size_t i = 0; i < boxes.before.size(); ++i) {
    if (boxes.before[i]) return -static_cast<int>(i) - 1;
  }
  return current;
}

}  // namespace mzrw::document
