// A program state with a settings file of its own for each view test.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "search/run_control.h"

namespace mzrw::view::test {

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps runs of the same test apart, also those of
    // other checkouts on the same machine.
    folder_ = std::filesystem::temp_directory_path() /
              ("mzrw-view-" + std::to_string(::getpid()) + "-" + info->test_suite_name() +
               "-" + info->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    state_.profile = settings::Profile::load(iniPath());
    state_.runControl = &run_;
    dialogs::installProgramState(&state_);
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      return QMessageBox::Ok;
    });
  }
  void TearDown() override {
    dialogs::setMessageResponder({});
    dialogs::installProgramState(nullptr);
    std::filesystem::remove_all(folder_);
  }

  std::string iniPath() const { return (folder_ / "MZRW.INI").string(); }
  // Settings written by hand before the view reads them.
  void writeSettings(const std::string& bytes) {
    std::FILE* file = std::fopen(iniPath().c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    state_.profile = settings::Profile::load(iniPath());
  }
  std::string settingsBytes() const {
    std::FILE* file = std::fopen(iniPath().c_str(), "rb");
    if (file == nullptr) return {};
    std::string bytes;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    std::fclose(file);
    return bytes;
  }

  std::filesystem::path folder_;
  dialogs::ProgramState state_;
  search::RunControl run_;
  std::vector<QString> messages_;
};

}  // namespace mzrw::view::test
