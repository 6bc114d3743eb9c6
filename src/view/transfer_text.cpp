#include "view/transfer_text.h"

namespace mzrw::view {

std::string buildTransferText(const document::CExStringList& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    if (text.size() >= kTransferLimit) break;
  }
  return text;
}

}  // namespace mzrw::view
