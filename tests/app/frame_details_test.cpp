// The main window as a keyboard user meets it: which commands menu 2
// offers, the prompts of the context menu, where windows and bars go.
#include <QAction>
#include <QApplication>
#include <QPageSetupDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/command_actions.h"
#include "app/main_frame.h"
#include "app/result_window.h"
#include "frame_fixture.h"
#include "resources/command_ids.h"
#include "view/result_document.h"

namespace mzrw::app {
namespace {

class FrameDetails : public test::FrameTest {
 protected:
  static bool enabled(CMainFrame& frame, int id) {
    frame.refreshCommands();
    return frame.commands().action(id)->isEnabled();
  }
};

TEST_F(FrameDetails, PrinterSetupIsCarriedOutByTheApplicationWithOrWithoutAWindow) {
  CMainFrame frame;
  ApplicationCommands application(frame);
  frame.setApplicationLink(&application);
  for (const bool withWindow : {false, true}) {
    if (withWindow) frame.openResultWindow(view::ResultDocument::create());
    EXPECT_TRUE(enabled(frame, cmd::kFilePrintSetup)) << withWindow;
    bool on = false;
    EXPECT_EQ(frame.route().handler(cmd::kFilePrintSetup, on),
              static_cast<view::CommandTarget*>(&application));
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
      auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
      opened = dialog != nullptr;
      if (dialog != nullptr) dialog->reject();
    });
    EXPECT_TRUE(frame.dispatch(cmd::kFilePrintSetup));
    EXPECT_TRUE(opened) << withWindow;
  }
}

}  // namespace
}  // namespace mzrw::app
