/*
 * Converts in both directions by way of UTF-8, the form shared by QString and the codepage
 * functions. toCp932 tries the whole text in one call and walks it character by character only
 * after that has failed, to find what the refusal should quote. takeCp932 wraps it for dialogs and
 * shows the refusal as a warning.
 */
#include "dialogs/ui_text.h"

#include "dialogs/message_box.h"
#include "text/codepage.h"

namespace mzrw::dialogs {

QString fromCp932(std::string_view cp932) {
  const std::string utf8 = text::cp932ToUtf8(cp932);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Cp932Conversion toCp932(const QString& text) {
  Cp932Conversion result;
  const QByteArray utf8 = text.toUtf8();
  result.bytes = text::utf8ToCp932(std::string_view(utf8.constData(),
                                                    static_cast<std::size_t>(utf8.size())));
  if (result.bytes) return result;
  // Find the first character that has no CP932 form, to name it.
  for (qsizetype i = 0; i < text.size();) {
    // A surrogate pair is two QChars but one character, so it is tested and quoted whole: U+1F600
    // gives a width of 2.
    const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString one = text.mid(i, width);
    const QByteArray oneUtf8 = one.toUtf8();
    if (!text::utf8ToCp932(std::string_view(oneUtf8.constData(),
                                            static_cast<std::size_t>(oneUtf8.size())))) {
      const char32_t code = one.toUcs4().value(0);
      // At least four digits, filled with zeros: 0xE9 becomes 00E9, while 0x1F600 stays 1F600.
      const QString hex =
          QStringLiteral("%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
      result.refusal =
          QStringLiteral("「%1」(U+%2) は Shift-JIS (CP932) で表せない文字です。\n"
                         "この文字を除いてから入力してください。")
              .arg(one, hex);
      return result;
    }
    i += width;
  }
  // Reached when each character converts alone although the whole text did not.
  result.refusal = QStringLiteral("Shift-JIS (CP932) で表せない文字が含まれています。");
  return result;
}

bool takeCp932(QWidget* parent, const QString& text, std::string& out) {
  Cp932Conversion converted = toCp932(text);
  if (!converted.bytes) {
    showMessage(parent, converted.refusal, MessageKind::Warning);
    return false;
  }
  out = std::move(*converted.bytes);
  return true;
}

}  // namespace mzrw::dialogs
