/*
 * Keeps the stored CP932 bytes beside the text they were shown as, and converts only when the
 * field's current text differs from that text.
 */
#include "dialogs/cp932_line_edit.h"

#include <limits>

#include "dialogs/ui_text.h"

namespace mzrw::dialogs {

Cp932LineEdit::Cp932LineEdit(QWidget* parent) : QLineEdit(parent) {
  // No length limit of its own, as the other fields.
  setMaxLength(std::numeric_limits<int>::max());
}

void Cp932LineEdit::setBytes(const std::string& bytes) {
  bytes_ = bytes;
  shown_ = fromCp932(bytes);
  setText(shown_);
}

bool Cp932LineEdit::takeBytes(QWidget* parent, std::string& out) {
  const QString typed = text();
  if (typed == shown_) {
    out = bytes_;
    return true;
  }
  std::string converted;
  if (!takeCp932(parent, typed, converted)) {
    setFocus();
    selectAll();
    return false;
  }
  // Bytes and shown text change together, so a later call without edits returns these bytes
  // without converting again.
  bytes_ = converted;
  shown_ = typed;
  out = std::move(converted);
  return true;
}

}  // namespace mzrw::dialogs
