/*
 * Runs the commands for the KWIC options, the KWOC options and the word groups in a view, and
 * checks what reaches the program state and the settings file. Each test writes its settings, then
 * runAnswering starts the command and works the modal dialog from a timer while runCommand is
 * still waiting for it. After a cancel the file must be the same byte for byte.
 */
#include "view/option_commands.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include "dialogs/kwic_options_dialog.h"
#include "dialogs/kwoc_options_dialog.h"
#include "dialogs/word_group_editor_dialog.h"
#include "resources/command_ids.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view/view_commands.h"
#include "view_fixture.h"

namespace mzrw::view::test {
namespace {

class OptionCommandsTest : public ViewTest {
 protected:
  void SetUp() override {
    ViewTest::SetUp();
    registerOptionCommands();
  }
  // Registration goes through free functions and is not tied to this fixture, so the commands are
  // taken out again for the tests that follow.
  void TearDown() override {
    removeViewCommand(cmd::kKwicOptions);
    removeViewCommand(cmd::kKwocOptions);
    removeViewCommand(cmd::kEditWordGroups);
    ViewTest::TearDown();
  }
  // Runs `id` in a view and lets `answer` work the modal dialog it opens.
  template <typename Dialog>
  bool runAnswering(int id, std::function<void(Dialog&)> answer) {
    auto document = ResultDocument::create();
    CMzrwscrol view(document);
    bool enabled = false;
    EXPECT_TRUE(view.handlesCommand(id, enabled));
    EXPECT_TRUE(enabled);
    bool seen = false;
    // Polls until the dialog is up: on a busy machine the first turn of the
    // event loop may come before the dialog has become the modal widget.
    QTimer poll;
    int turns = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      // A modal widget of another type counts as no dialog here. At 10 ms a turn the 500 turns
      // allow about five seconds; after that the poll goes on with seen left false.
      if (dialog == nullptr && ++turns < 500) return;
      // Stopped before the answer runs, so that an event loop inside the answer cannot bring the
      // timer back for a second go.
      poll.stop();
      seen = dialog != nullptr;
      if (dialog != nullptr) answer(*dialog);
      // Whatever is still modal gets closed, be it a dialog the answer left open or one of the
      // wrong type; otherwise runCommand would not return.
      if (QWidget* left = QApplication::activeModalWidget()) left->close();
    });
    // Has to start before runCommand, which does not come back until the dialog is closed.
    poll.start(10);
    view.runCommand(id);
    poll.stop();
    return seen;
  }
};

TEST_F(OptionCommandsTest, TheOptionsCommandStoresTheDialogsValuesNormalised) {
  writeSettings("[Options]\r\nXsize=60\r\nTagAsIs=1\r\nTagForm=1\r\nSeparator=1\r\n");
  run_.SearchBusy = true;  // a running search does not refuse the options
  const bool seen = runAnswering<dialogs::KwicOptionsDialog>(
      cmd::kKwicOptions, [](dialogs::KwicOptionsDialog& dialog) {
        auto* width = dialog.findChild<QLineEdit*>(QStringLiteral("ctl131"));
        width->setText(QStringLiteral("100"));
        dialog.accept();
      });
  EXPECT_TRUE(seen);
  EXPECT_EQ(state_.options.Xsize, "100");
  const std::string file = settingsBytes();
  EXPECT_NE(file.find("Xsize=100\r\n"), std::string::npos) << file;
  // Stored with both the tag and the separator: the tag wins on opening.
  EXPECT_NE(file.find("TagAsIs=1\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("Separator=0\r\n"), std::string::npos) << file;
  // The settings above name no line end marker, so this is the value used when the key is absent.
  EXPECT_EQ(state_.options.LineEndMarker, "/");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(OptionCommandsTest, TheOptionsCommandCancelledWritesNothing) {
  writeSettings("[Options]\r\nXsize=60\r\n");
  const std::string before = settingsBytes();
  EXPECT_TRUE(runAnswering<dialogs::KwicOptionsDialog>(
      cmd::kKwicOptions, [](dialogs::KwicOptionsDialog& dialog) { dialog.reject(); }));
  EXPECT_EQ(settingsBytes(), before);
}

TEST_F(OptionCommandsTest, TheKwocOptionsCommandKeepsTheCountsAndWritesTheOptions) {
  writeSettings("[KWOCOptions]\r\nContextMae=1\r\n");
  const bool seen = runAnswering<dialogs::KwocOptionsDialog>(
      cmd::kKwocOptions, [](dialogs::KwocOptionsDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("ctl169"))->setText(QStringLiteral("2"));
        dialog.accept();
      });
  EXPECT_TRUE(seen);
  // ContextMae comes from the file and was not touched in the dialog; ContextAto is the 2 typed
  // into ctl169.
  EXPECT_EQ(state_.options.kwoc.ContextMae, "1");
  EXPECT_EQ(state_.options.kwoc.ContextAto, "2");
  const std::string file = settingsBytes();
  // Searched as one string, so the section must start with these three keys in this order.
  // SepMatched is written although the file did not have it.
  EXPECT_NE(file.find("[KWOCOptions]\r\nContextMae=1\r\nContextAto=2\r\nSepMatched=0\r\n"),
            std::string::npos)
      << file;
  // Then every search option, as a search start writes them.
  EXPECT_NE(file.find("[Options]\r\n"), std::string::npos) << file;
  EXPECT_TRUE(messages_.empty());
}

TEST_F(OptionCommandsTest, TheKwocOptionsCommandCancelledWritesNothing) {
  writeSettings("[KWOCOptions]\r\nContextMae=1\r\n");
  const std::string before = settingsBytes();
  EXPECT_TRUE(runAnswering<dialogs::KwocOptionsDialog>(
      cmd::kKwocOptions, [](dialogs::KwocOptionsDialog& dialog) { dialog.reject(); }));
  EXPECT_EQ(settingsBytes(), before);
  // The state keeps the value for a missing key, since the file named only ContextMae.
  EXPECT_EQ(state_.options.kwoc.ContextAto, "0");
}

TEST_F(OptionCommandsTest, TheWordGroupCommandOpensTheGroupEditor) {
  writeSettings("[WordGroupNames]\r\nName=pets|\r\n");
  EXPECT_TRUE(runAnswering<dialogs::WordGroupEditorDialog>(
      cmd::kEditWordGroups, [](dialogs::WordGroupEditorDialog& dialog) { dialog.accept(); }));
  // Accepting the editor without an edit must give back the same bytes, with nothing added to the
  // section.
  EXPECT_EQ(settingsBytes(), "[WordGroupNames]\r\nName=pets|\r\n");
}

}  // namespace
}  // namespace mzrw::view::test
