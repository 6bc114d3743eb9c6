// The application object: start-up, the command line, the program-wide
// state, and shutdown; and the application's link of the command route.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QStringList>

#include "app/recent_file_list.h"
#include "app/single_instance.h"
#include "dialogs/alt_chord_guard.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/program_state.h"
#include "view/command_target.h"

namespace mzrw::app {

class CMainFrame;
class HelpWindow;

// New result window (57600), open a work file (57601), the recent files
// (57616 to 57619), about box (57664), exit (57665), help (57666).
class ApplicationCommands : public view::CommandTarget {
 public:
  explicit ApplicationCommands(CMainFrame& frame);
  ~ApplicationCommands() override;
  bool handlesCommand(int id, bool& enabled) const override;
  void runCommand(int id) override;

  // The recent-file list (native paths, newest first) as the menus show it.
  void setRecentFiles(std::vector<std::string> files);
  const std::vector<std::string>& recentFiles() const { return recentFiles_; }

  // Opens a work file in a new window, or brings forward the window that
  // already shows it.
  void openWorkFile(const QString& nativePath);

 private:
  void chooseAndOpen();
  void openRecentFile(int index);
  void noteFile(const QString& nativePath);

  CMainFrame& frame_;
  HelpWindow* help_ = nullptr;  // owned by the frame
  std::vector<std::string> recentFiles_;
};

// The program between start-up and its end: the lock, the program-wide
// state and the main window.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up in its order: the single-instance lock, the settings file,
  // recent files, dialog colours, the search inputs and histories, the tab
  // width, the main window, the command line (the program's arguments
  // after its name), one empty result window. False when another program
  // holds the settings folder: the program then ends quietly.
  bool start(const QStringList& arguments);

  CMainFrame* frame() const { return frame_.get(); }
  dialogs::ProgramState& state() { return state_; }

 private:
  InstanceLock lock_;
  dialogs::AltChordGuard altChords_;
  dialogs::ProgramState state_;
  dialogs::GuiRunControl runControl_;
  StandardSettings standard_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ApplicationCommands> commands_;
  bool started_ = false;
};

// Runs the desktop program; returns its exit code.
int runApplication(int argc, char** argv);

}  // namespace mzrw::app
