// Commands other parts of the program add to every result view (the
// searches, the post-processing commands): the view routes them like its
// own. One entry per id; adding an id again replaces its entry.
#pragma once

#include <functional>

namespace mzrw::view {

class CMzrwscrol;

struct ViewCommand {
  int id = 0;
  // Empty: always enabled.
  std::function<bool(const CMzrwscrol&)> enabled;
  std::function<void(CMzrwscrol&)> run;
};

void addViewCommand(ViewCommand command);
// nullptr when no entry has `id`.
const ViewCommand* findViewCommand(int id);
void removeViewCommand(int id);

}  // namespace mzrw::view
