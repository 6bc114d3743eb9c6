// The program-wide run flags and the pump through which long tasks stay
// responsive. Front ends derive from RunControl.
#pragma once

#include <atomic>
#include <cstdint>

namespace mzrw::search {

struct RunProgress {
  std::uint32_t filesDone = 0;
  std::uint32_t filesTotal = 0;
  std::uint64_t bytesRead = 0;
  std::uint32_t hits = 0;
};

// idle -> running (a search accepted its dialog) -> stopping (a stop was
// requested) -> idle (the run's end step cleared both flags).
enum class RunState { Idle, Running, Stopping };

class RunControl {
 public:
  virtual ~RunControl() = default;

  // Dispatches at most one waiting event and never waits. Called once per
  // processed line (and per directory entry while collecting targets).
  virtual void PumpOneMessage() {}

  // The result view shows what has been added so far (after every file and
  // every 5000 lines with new hits).
  virtual void refreshView() {}

  RunState state() const {
    if (!SearchBusy) return RunState::Idle;
    return StopRequested ? RunState::Stopping : RunState::Running;
  }

  bool SearchBusy = false;
  // Set by the stop command, a close prompt, the line cap or a signal.
  std::atomic<bool> StopRequested{false};
  // Updated by the runs before they pump, for progress displays.
  RunProgress progress;
};

}  // namespace mzrw::search
