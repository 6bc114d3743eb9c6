// The run control of mzrw-cli: Ctrl-C stops a run as the stop command does,
// and on a terminal a long search shows a progress line on standard error.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>

#include "search/run_control.h"

namespace mzrw::cli {

class CliRunControl : public search::RunControl {
 public:
  CliRunControl();
  ~CliRunControl() override;
  CliRunControl(const CliRunControl&) = delete;
  CliRunControl& operator=(const CliRunControl&) = delete;

  // Routes SIGINT to StopRequested until this object is destroyed. A second
  // Ctrl-C ends the program at once, removing any temporary file.
  void installInterruptHandler();

  void PumpOneMessage() override;

  // True once SIGINT arrived, even if a run has cleared StopRequested since.
  bool interrupted() const;

  // Progress lines are drawn between these two, only when standard error is
  // a terminal; the end clears the line.
  void beginProgress();
  void endProgress();

 private:
  void drawProgress();

  bool terminal_ = false;
  bool showing_ = false;
  bool drawn_ = false;
  std::uint64_t pumps_ = 0;
  std::uint64_t interruptAtPump_ = 0;  // test hook; 0 when off
  std::chrono::steady_clock::time_point start_{};
  std::chrono::steady_clock::time_point lastDraw_{};
  struct sigaction previousInterrupt_ {};
};

}  // namespace mzrw::cli
