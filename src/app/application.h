// The application object: start-up, the command line, the program-wide
// state, and shutdown; and the application's link of the command route.
#pragma once

#include "view/command_target.h"

namespace mzrw::app {

class CMainFrame;
class HelpWindow;

// New result window (57600), about box (57664), exit (57665), help (57666).
class ApplicationCommands : public view::CommandTarget {
 public:
  explicit ApplicationCommands(CMainFrame& frame);
  bool handlesCommand(int id, bool& enabled) const override;
  void runCommand(int id) override;

 private:
  CMainFrame& frame_;
  HelpWindow* help_ = nullptr;  // owned by the frame
};

// Runs the desktop program; returns its exit code.
int runApplication(int argc, char** argv);

}  // namespace mzrw::app
