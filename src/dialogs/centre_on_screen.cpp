/*
 * Moves a window by its frame, title bar included, so that its centre meets the screen's available
 * centre.
 */
#include "dialogs/centre_on_screen.h"

#include <QScreen>
#include <QWidget>

namespace mzrw::dialogs {

void centreOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

}  // namespace mzrw::dialogs
