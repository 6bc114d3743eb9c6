/*
 * Filters key presses application-wide and stops those that hold Alt without Ctrl, carry text and
 * go to a widget that takes typing.
 */
#include "dialogs/alt_chord_guard.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace mzrw::dialogs {
namespace {

bool takesText(const QObject* target) {
  return qobject_cast<const QLineEdit*>(target) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(target) != nullptr ||
         qobject_cast<const QTextEdit*>(target) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(target) != nullptr;
}

}  // namespace

bool AltChordGuard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  // Ctrl+Alt is AltGr on some layouts, which does type characters.
  const Qt::KeyboardModifiers modifiers = key->modifiers();
  if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier)) return false;
  // Returning true ends the delivery. Keys without text, such as Alt with an arrow, still pass, as
  // do chords sent to other widgets.
  return !key->text().isEmpty() && takesText(watched);
}

}  // namespace mzrw::dialogs
