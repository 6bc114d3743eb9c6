/*
 * Looks up a command's handler among links fetched afresh on each call, so isEnabled and run
 * follow the window active at that moment.
 */
#include "app/command_route.h"

namespace mzrw::app {

view::CommandTarget* CommandRoute::handler(int id, bool& enabled) const {
  enabled = false;
  for (view::CommandTarget* link : links_()) {
    // The document cast or an unset application link can leave null entries.
    if (link == nullptr) continue;
    bool linkEnabled = false;
    if (link->handlesCommand(id, linkEnabled)) {
      enabled = linkEnabled;
      return link;
    }
  }
  return nullptr;
}

bool CommandRoute::isEnabled(int id) const {
  bool enabled = false;
  handler(id, enabled);
  return enabled;
}

bool CommandRoute::run(int id) const {
  bool enabled = false;
  view::CommandTarget* link = handler(id, enabled);
  if (link == nullptr || !enabled) return false;
  link->runCommand(id);
  return true;
}

}  // namespace mzrw::app
