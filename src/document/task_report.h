// How a task that fills a result set from the set shown ended. Memory
// running out leaves every set and the view as they were, so that nothing
// half made is shown, saved or written; a cap may have left lines out.
#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <string>

namespace mzrw::document {

class CMzrwDoc;

enum class TaskOutcome {
  Done,
  Refused,      // the task does not apply to the set shown: nothing changed
  OutOfMemory,  // nothing changed; linesHeld says what the document holds
};

// A cap that left lines of a set out: `kept` of `total` went in.
struct SetCut {
  std::uint64_t kept = 0;
  std::uint64_t total = 0;
};

struct TaskReport {
  TaskOutcome outcome = TaskOutcome::Done;
  // With OutOfMemory: the lines of all five sets, the task's own gone.
  std::uint64_t linesHeld = 0;
  // The sort took only the first lines (Sort/MaxLine16).
  std::optional<SetCut> sortCut;

  bool outOfMemory() const { return outcome == TaskOutcome::OutOfMemory; }
};

// "sort: the first 19,001 of 65,035 lines sorted; raise Sort/MaxLine16
// (up to 19000, or -1 for every line)": what a front end says after a sort
// its line limit cut.
std::string sortCutMessage(const SetCut& cut);

// The lines of all five sets; kept out of line so that this header needs
// no document.
std::uint64_t heldLines(const CMzrwDoc& doc);

// Runs `task`, which builds its set aside and puts it in place only as its
// last, non-throwing step, and turns memory running out into the report.
template <typename Task>
TaskReport guardTaskMemory(const CMzrwDoc& doc, Task&& task) {
  try {
    return task();
  } catch (const std::bad_alloc&) {
    TaskReport report;
    report.outcome = TaskOutcome::OutOfMemory;
    report.linesHeld = heldLines(doc);
    return report;
  }
}

}  // namespace mzrw::document
