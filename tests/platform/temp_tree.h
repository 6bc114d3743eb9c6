// A small folder tree in a fresh temporary directory, mapped as drive D:,
// removed again at the end of the test. Tests that depend on the current
// directory move into the tree and are moved back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/drive_table.h"

namespace mzrw::platform::fixtures {

// UTF-8 names of the tree and their CP932 forms.
inline constexpr char kKanjiUtf8[] = "\xE8\xA1\xA8.txt";     // 表.txt
inline constexpr char kKanjiCp932[] = "\x95\x5C.txt";        // trail byte 0x5C
inline constexpr char kWideDirUtf8[] = "\xEF\xBC\xA1\xEF\xBC\xA2";  // ＡＢ
inline constexpr char kEmojiUtf8[] = "\xF0\x9F\x98\x80.txt";  // no CP932 form

class TempTree : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mzrw-platform-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(pattern, resolved), nullptr);
    root_ = resolved;
    ASSERT_NE(getcwd(resolved, sizeof resolved), nullptr);
    savedCwd_ = resolved;

    makeDir("text");
    makeDir("text/sub");
    makeDir("text/.git");
    makeDir(kWideDirUtf8);
    for (const char* name : {"text/a.txt", "text/B.TXT", "text/c.dat",
                             "text/noext", "text/Mix", "text/mix",
                             "text/.hidden.txt", "text/sub/deep.txt",
                             "text/a\\b.txt"})
      makeFile(name);
    makeFile(std::string("text/") + kKanjiUtf8);
    makeFile(std::string("text/") + kEmojiUtf8);
    makeFile("text/\xFF.txt");  // not UTF-8
    makeLink("a.txt", "text/link.txt");
    makeLink("..", "text/loop");
    makeLink("missing", "text/dangling.txt");

    drives_ = DriveTable::fromEntries({{"D", root_}});
  }

  void TearDown() override {
    ASSERT_EQ(chdir(savedCwd_.c_str()), 0);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void makeDir(const std::string& relative) {
    ASSERT_TRUE(std::filesystem::create_directory(root_ + "/" + relative));
  }
  void makeFile(const std::string& relative) {
    std::ofstream(root_ + "/" + relative) << "x\n";
  }
  void makeLink(const std::string& target, const std::string& relative) {
    ASSERT_EQ(symlink(target.c_str(), (root_ + "/" + relative).c_str()), 0);
  }
  void enter(const std::string& relative) {
    ASSERT_EQ(chdir((root_ + "/" + relative).c_str()), 0);
  }
  std::string native(const std::string& relative) const {
    return relative.empty() ? root_ : root_ + "/" + relative;
  }

  std::string root_;
  std::string savedCwd_;
  DriveTable drives_;
};

}  // namespace mzrw::platform::fixtures
