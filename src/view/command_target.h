// One link of the command route. A command goes to the active result view
// first, then its document, its child window, the main window and the
// application; the first link that has a handler carries it out. A command
// that no link handles is shown disabled.
#pragma once

namespace mzrw::view {

class CommandTarget {
 public:
  virtual ~CommandTarget() = default;

  // True when this link has a handler for `id`; `enabled` then tells
  // whether the command may run now (menus and tool bars show it so).
  virtual bool handlesCommand(int id, bool& enabled) const = 0;

  // Carries out `id`, which handlesCommand() accepted.
  virtual void runCommand(int id) = 0;
};

}  // namespace mzrw::view
