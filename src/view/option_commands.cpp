/*
 * Registers three commands that each open a dialog over the view's window. The two options
 * commands go through static functions of their dialogs, while the group editor is built and run
 * here.
 */
#include "view/option_commands.h"

#include "dialogs/kwic_options_dialog.h"
#include "dialogs/kwoc_options_dialog.h"
#include "dialogs/word_group_editor_dialog.h"
#include "resources/command_ids.h"
#include "view/result_view.h"
#include "view/view_commands.h"

namespace mzrw::view {

void registerOptionCommands() {
  ViewCommand options;
  options.id = cmd::kKwicOptions;
  options.run = [](CMzrwscrol& view) {
    dialogs::KwicOptionsDialog::runOptionsCommand(view.window());
  };
  addViewCommand(std::move(options));

  ViewCommand kwocOptions;
  kwocOptions.id = cmd::kKwocOptions;
  kwocOptions.run = [](CMzrwscrol& view) {
    dialogs::KwocOptionsDialog::runOptionsCommand(view.window());
  };
  addViewCommand(std::move(kwocOptions));

  ViewCommand groups;
  groups.id = cmd::kEditWordGroups;
  // No enabled test is set on these commands, and exec keeps the local dialog alive until it is
  // closed.
  groups.run = [](CMzrwscrol& view) {
    dialogs::WordGroupEditorDialog dialog(view.window());
    dialog.exec();
  };
  addViewCommand(std::move(groups));
}

}  // namespace mzrw::view
