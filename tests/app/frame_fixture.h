// A program state on a settings file of its own for each test of the main
// window, with the message boxes answered and recorded.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QMessageBox>
#include <QString>
#include <gtest/gtest.h>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "search/run_control.h"
#include "settings/profile.h"

namespace mzrw::app::test {

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::string(std::getenv("MZRW_HOME")) + "/MZRW.INI";
    std::remove(path_.c_str());
    useSettings("");
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      return answer_;
    });
  }
  void TearDown() override {
    dialogs::setMessageResponder({});
    dialogs::installProgramState(nullptr);
    std::remove(path_.c_str());
  }

  // The settings file as written by hand, read by a fresh program state.
  void useSettings(const std::string& bytes) {
    if (!bytes.empty()) std::ofstream(path_, std::ios::binary) << bytes;
    state_.profile = settings::Profile::load(path_);
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
  }
  std::string settingsFile() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::string path_;
  dialogs::ProgramState state_;
  search::RunControl run_;
  std::vector<QString> messages_;
  QMessageBox::StandardButton answer_ = QMessageBox::Ok;
};

}  // namespace mzrw::app::test
