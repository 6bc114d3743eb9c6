// The font command of the main window while no result view is active: the
// stored display font is chosen anew for the result windows opened later.
#pragma once

class QWidget;

namespace mzrw::app {

void runFrameFontCommand(QWidget* parent);

}  // namespace mzrw::app
