// The questions that meet a running search when the user closes its window
// or ends the program. "Yes" goes on searching; "No" asks the run to stop.
// Either way nothing closes now.
#pragma once

class QWidget;

namespace mzrw::view {

class CMzrwscrol;

// Closing a result window: true when it may close now, else the question.
bool mayCloseView(CMzrwscrol& view);

// Ending the program: true when no search runs, else the question; after
// "No" the program ends once the run has stopped.
bool mayEndProgram(QWidget* parent);

}  // namespace mzrw::view
