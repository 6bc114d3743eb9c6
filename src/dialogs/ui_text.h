// Moving text between Qt's Unicode and the core's CP932 bytes. Typed text
// that has no CP932 form is refused, naming the character, so nothing is
// stored or searched that would read back differently.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

class QWidget;

namespace mzrw::dialogs {

// Bytes that do not convert show as U+FFFD; stored bytes never change.
QString fromCp932(std::string_view cp932);

struct Cp932Conversion {
  std::optional<std::string> bytes;  // nullopt when refused
  QString refusal;                   // the message naming the character
};
Cp932Conversion toCp932(const QString& text);

// Converts `text` into `out`; on refusal shows the message (over `parent`)
// and leaves `out` alone.
bool takeCp932(QWidget* parent, const QString& text, std::string& out);

}  // namespace mzrw::dialogs
