/*
 * Keeps one program-wide list of extra view commands, searched linearly by id. Adding removes any
 * entry with the same id first, so ids stay unique and a replaced command moves to the end.
 */
#include "view/view_commands.h"

#include <algorithm>
#include <vector>

namespace mzrw::view {
namespace {

std::vector<ViewCommand>& registry() {
  static std::vector<ViewCommand> commands;
  return commands;
}

}  // namespace

void addViewCommand(ViewCommand command) {
  removeViewCommand(command.id);
  registry().push_back(std::move(command));
}

// The pointer leads into the vector, so adding or removing a command can invalidate it.
const ViewCommand* findViewCommand(int id) {
  const auto& commands = registry();
  const auto found = std::find_if(commands.begin(), commands.end(),
                                  [id](const ViewCommand& c) { return c.id == id; });
  return found == commands.end() ? nullptr : &*found;
}

void removeViewCommand(int id) {
  auto& commands = registry();
  commands.erase(std::remove_if(commands.begin(), commands.end(),
                                [id](const ViewCommand& c) { return c.id == id; }),
                 commands.end());
}

}  // namespace mzrw::view
