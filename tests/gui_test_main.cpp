// Entry point of the desktop program's test programs: Qt's offscreen
// platform, a private settings folder, one QApplication for all tests.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>
#include <gtest/gtest.h>

#include "resources/strings.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitized build: an undefined-behaviour report names its call chain.
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
#endif

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string home = (std::filesystem::temp_directory_path() / "mzrw-gui-test-XXXXXX").string();
  if (mkdtemp(home.data()) == nullptr) return 2;
  setenv("MZRW_HOME", home.c_str(), 1);
  QApplication application(argc, argv);
  mzrw::resources::initResources();
  testing::InitGoogleTest(&argc, argv);
  const int code = RUN_ALL_TESTS();
  std::filesystem::remove_all(home);
  return code;
}
