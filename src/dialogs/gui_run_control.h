// The desktop program's run control: the pump lets Qt handle what is
// waiting (menus, the abort button, paints, window closing) while a long
// task runs inside its command, and the refresh shows the lines so far.
#pragma once

#include <functional>

#include <QElapsedTimer>

#include "search/run_control.h"

namespace mzrw::dialogs {

class GuiRunControl : public search::RunControl {
 public:
  GuiRunControl();

  // Handles waiting events, but at most about every 15 ms: a search that
  // pumps once per line is not slowed down by event handling, and the
  // program still answers at once to the eye.
  void PumpOneMessage() override;
  void refreshView() override;

  // What a refresh shows; set by the task that runs, cleared at its end.
  void setRefresh(std::function<void()> refresh) { refresh_ = std::move(refresh); }

 private:
  QElapsedTimer sincePump_;
  std::function<void()> refresh_;
};

}  // namespace mzrw::dialogs
