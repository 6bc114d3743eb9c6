// The dispersion plot command of the edit menu: the plot of the KWIC
// concordance shown, in a window of its own beside the result window.
#pragma once

namespace mzrw::view {

class CMzrwscrol;
class DispersionWindow;

void runDispersionPlotCommand(CMzrwscrol& view);

// The plot window the last command opened (null once it is closed), for
// tests.
DispersionWindow* lastDispersionWindow();

}  // namespace mzrw::view
