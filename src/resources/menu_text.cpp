/*
 * Marks a menu text's access key at its first caseless match, or appends it in brackets.
 */
#include "resources/menu_text.h"

namespace mzrw::resources {

QString withAccessKey(const QString& text, char key) {
  if (key == 0) return text;
  const int at = text.indexOf(QChar::fromLatin1(key), 0, Qt::CaseInsensitive);
  // Caseless search for K can also hit the non-ASCII Kelvin sign; that falls through to brackets.
  if (at >= 0 && text.at(at).unicode() < 0x80) {
    QString marked = text;
    marked.insert(at, QLatin1Char('&'));
    return marked;
  }
  return text + QStringLiteral("(&") + QChar::fromLatin1(key) + QLatin1Char(')');
}

}  // namespace mzrw::resources
