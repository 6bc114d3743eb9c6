// The program's dialogs open in the middle of the screen they are on, not
// over their parent window.
#pragma once

class QWidget;

namespace mzrw::dialogs {

// Moves `window` (without resizing it) so that it is centred on the
// available area of its screen. Call it when the window is shown.
void centreOnScreen(QWidget* window);

}  // namespace mzrw::dialogs
