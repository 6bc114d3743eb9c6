/*
 * Joins lines into one text up to a byte limit.
 */
#include "view/transfer_text.h"

namespace mzrw::view {

std::string buildTransferText(const document::CExStringList& lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    // Tested after appending, so the last line is never cut.
    if (text.size() >= kTransferLimit) break;
  }
  return text;
}

}  // namespace mzrw::view
