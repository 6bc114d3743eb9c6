#include "platform/number_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace mzrw::platform {
namespace {

std::string share(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%6.3f", value);
  return text;
}

// A locale whose decimal separator is a comma, built for this test alone so
// that it does not depend on what the machine has installed.
bool useCommaLocale(const std::filesystem::path& folder) {
  const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.utf8").string() +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder / "de_DE.utf8"))
    return false;
  ::setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

TEST(NumberLocale, NumbersKeepThePointUnderAUserLocaleWithAComma) {
  std::string folder = (std::filesystem::temp_directory_path() / "number_locale_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const bool built = useCommaLocale(folder);
  if (!built) {
    std::filesystem::remove_all(folder);
    GTEST_SKIP() << "no de_DE locale could be built here";
  }
  EXPECT_EQ(share(66.6667), "66,667");  // what the user's locale alone would give

  useCNumberFormat();
  EXPECT_EQ(share(66.6667), "66.667");
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "de_DE.UTF-8");  // the rest stays the user's

  std::setlocale(LC_ALL, "C");
  ::unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mzrw::platform
