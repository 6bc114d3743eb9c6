// A run control whose pump does what a user does in the middle of a long
// task, once, at the task's first pump: tests of what meets a running task
// need no timing.
#pragma once

#include <functional>
#include <utility>

#include "search/run_control.h"

namespace mzrw::testing {

class ScriptedRunControl : public search::RunControl {
 public:
  void PumpOneMessage() override {
    if (!duringTask) return;
    auto once = std::move(duringTask);
    duringTask = {};
    once();
  }
  std::function<void()> duringTask;
};

}  // namespace mzrw::testing
