/*
 * Handles Qt's waiting events for a long task at a limited rate and passes view refreshes on to a
 * callback, if one is set.
 */
#include "dialogs/gui_run_control.h"

#include <QCoreApplication>

namespace mzrw::dialogs {
namespace {
constexpr qint64 kPumpIntervalMs = 15;
}

GuiRunControl::GuiRunControl() { sincePump_.start(); }

void GuiRunControl::PumpOneMessage() {
  if (sincePump_.elapsed() < kPumpIntervalMs) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Restarted after the handling, so a slow handler is still followed by a full interval of work.
  sincePump_.restart();
}

void GuiRunControl::refreshView() {
  if (refresh_) refresh_();
}

}  // namespace mzrw::dialogs
