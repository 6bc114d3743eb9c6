// The command route: the links of the active window in order (view,
// document, child window, main window, application). The first link with a
// handler decides; a command that no link handles is disabled.
#pragma once

#include <functional>
#include <vector>

#include "view/command_target.h"

namespace mzrw::app {

class CommandRoute {
 public:
  using Links = std::function<std::vector<view::CommandTarget*>()>;
  explicit CommandRoute(Links links) : links_(std::move(links)) {}

  // The link that handles `id` (nullptr: none), and whether it may run now.
  view::CommandTarget* handler(int id, bool& enabled) const;
  bool isEnabled(int id) const;
  // Runs `id` on its handler when it is enabled; false otherwise.
  bool run(int id) const;

 private:
  Links links_;
};

}  // namespace mzrw::app
