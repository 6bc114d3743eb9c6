// What the tests of the option and word-group dialogs share: a program state
// on a settings file in the private test folder, the texts of the message
// boxes shown, and ways to reach and work the controls as a user does.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "dialog_driving.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "settings/profile.h"

namespace mzrw::dialogs::testing {

class SettingsDialogTest : public ::testing::Test, protected DialogDriving {
 protected:
  void SetUp() override {
    path_ = std::string(std::getenv("MZRW_HOME")) + "/MZRW.INI";
    std::remove(path_.c_str());
    setMessageResponder([this](const QString& text, MessageKind, QMessageBox::StandardButtons) {
      messages_.push_back(text);
      return QMessageBox::Ok;
    });
  }
  void TearDown() override {
    setMessageResponder({});
    installProgramState(nullptr);
    std::remove(path_.c_str());
  }

  // Writes the settings file (CP932 bytes as given) and installs a program
  // state that has read it.
  void useSettings(const std::string& bytes) {
    std::ofstream(path_, std::ios::binary) << bytes;
    state_.options = search::SearchOptions();
    state_.profile = settings::Profile::load(path_);
    installProgramState(&state_);
  }
  std::string settingsFile() const {
    std::ifstream in(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }


  std::string path_;
  ProgramState state_;
  QStringList messages_;
};

}  // namespace mzrw::dialogs::testing
