// A small corpus of three files, the program state on a settings file of
// the sandbox, and a search dialog filled in and confirmed as a user would:
// what the search commands' tests share with mzrw-cli.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "cli/cli_harness.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "platform/drive_table.h"
#include "search/histories.h"
#include "view/result_document.h"

namespace mzrw::view::test {

using cli::testing::CliSandbox;
using cli::testing::sj;

// answerDialog writes all six texts, so one left empty here clears whatever the dialog offered in
// that field.
struct DialogInputs {
  QString keyword1;
  QString fileName = QStringLiteral("*.TXT");
  QString directory = QStringLiteral("D:\\");
  QString keyword2;
  QString responseFile;
  QString responseDirectory = QStringLiteral("D:\\");
  // Boxes clicked before OK, by control id.
  std::vector<int> clicks;
};

// Covers the common case: the directories keep their defaults, and the second keyword, the
// response file and the clicks stay empty.
inline DialogInputs inputsFor(const QString& keyword1,
                              const QString& fileName = QStringLiteral("*.TXT")) {
  DialogInputs inputs;
  inputs.keyword1 = keyword1;
  inputs.fileName = fileName;
  return inputs;
}

// The control ids of a search dialog's six texts.
struct DialogFieldIds {
  // The constants below fill these members by position, so a change of order here must be made in
  // each of them too.
  int keyword1, fileName, directory, keyword2, responseFile, responseDirectory;
};
// The dialogs share some ids but not all: the directory is control 155 here and 148 in the next
// one.
inline constexpr DialogFieldIds kKwicDialogFields{101, 103, 155, 102, 137, 156};
inline constexpr DialogFieldIds kKwocDialogFields{101, 103, 148, 102, 137, 180};
inline constexpr DialogFieldIds kPositionalDialogFields{174, 459, 460, 458, 137, 156};

// A test calls answerDialog first and then runs the command that opens the dialog. Afterwards it
// can compare searchResult() with cliResult(), which runs the same search from the settings file.
class SearchFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 言葉 occurs four times in the corpus: twice in A.TXT and once each in B.TXT and C.TXT, at the
    // very start of the line in the last.
    sandbox_.writeCorpusFile("A.TXT",
                             "最初の行です。\n言葉の意味を調べる。\nここにも言葉がある。\n");
    sandbox_.writeCorpusFile("B.TXT",
                             "An English line.\nThe word 言葉 means word.\nNothing here.\n");
    sandbox_.writeCorpusFile("C.TXT", "言葉 at the start of C.\n");
    useSettings("[Options]\nCount=1\n");
    // Messages are recorded and answered with Ok, so no modal box waits for a user.
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      return QMessageBox::Ok;
    });
  }
  void TearDown() override {
    // The responder captures this fixture and the installed state points into it, so both are
    // withdrawn before the fixture is destroyed.
    dialogs::setMessageResponder({});
    dialogs::installProgramState(nullptr);
  }

  // The order matters: the file is written, the profile loaded from it, and the drives and the
  // search request are then taken from the profile. A test may call this again to go on with other
  // settings.
  void useSettings(std::string_view utf8Body) {
    sandbox_.writeIni(utf8Body);
    state_.profile = settings::Profile::load(sandbox_.path("MZRW.INI"));
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    search::loadSearchSettings(state_.profile, state_.request);
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
  }

  // Fills in the dialog `name` once it is open and presses "検索実行".
  void answerDialog(const DialogInputs& inputs, const DialogFieldIds& ids = kKwicDialogFields,
                    const QString& name = QStringLiteral("dlg101")) {
    // The timer fires in the event loop of the modal dialog, which blocks the command that opened
    // it, so it must be set beforehand. The arguments are captured by value because this function
    // has returned by then.
    QTimer::singleShot(0, [inputs, ids, name] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      ASSERT_EQ(dialog->objectName(), name);
      const auto field = [dialog](int id) {
        return dialog->findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(id));
      };
      field(ids.keyword1)->setText(inputs.keyword1);
      field(ids.fileName)->setText(inputs.fileName);
      field(ids.directory)->setText(inputs.directory);
      field(ids.keyword2)->setText(inputs.keyword2);
      field(ids.responseFile)->setText(inputs.responseFile);
      field(ids.responseDirectory)->setText(inputs.responseDirectory);
      // The boxes are clicked in the order given, after the texts are in place and before control
      // 1 confirms the dialog.
      for (const int id : inputs.clicks) {
        dialog->findChild<QAbstractButton*>(QStringLiteral("ctl%1").arg(id))->click();
      }
      QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ctl1")), Qt::LeftButton);
    });
  }

  std::string searchResult() const {
    std::string bytes;
    const document::CExStringList& lines =
        document_->core().results(document::ResultKind::SearchResult);
    // Nothing is put between the lines, as each is stored with its line end.
    for (std::string_view line : lines) bytes += line;
    return bytes;
  }

  // mzrw-cli on the settings file the search left: the same request.
  std::string cliResult(const std::string& command = "kwic",
                        const std::vector<std::string>& extra = {}) const {
    // CP932 is requested so that the output can be compared byte for byte with the result set.
    // Extra arguments follow the command.
    std::vector<std::string> args{"--ini", sandbox_.path("MZRW.INI"), "--encoding", "cp932",
                                  command};
    args.insert(args.end(), extra.begin(), extra.end());
    const cli::testing::CliRun run = sandbox_.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  CliSandbox sandbox_;
  // state_ keeps a pointer to run_, and the program uses state_ itself between SetUp and TearDown,
  // so both live as members.
  dialogs::ProgramState state_;
  dialogs::GuiRunControl run_;
  std::shared_ptr<ResultDocument> document_ = ResultDocument::create();
  QStringList messages_;
};

}  // namespace mzrw::view::test
