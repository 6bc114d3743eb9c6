/*
 * Runs the conversions between DOS paths in CP932 and native paths against a real temporary tree,
 * in both directions. Forward cases use the fixture's table, where D: is the tree and C: keeps its
 * default root "/"; the reverse cases build tables of their own. DOS paths without a full drive
 * and directory depend on the process's working directory, so a test calls enter() before it
 * converts them. The DosNames tests at the end work on strings alone and need no tree.
 */
#include "platform/dos_path.h"

#include <gtest/gtest.h>

#include <string>

#include "temp_tree.h"

namespace mzrw::platform {
namespace {

using DosPathResolution = fixtures::TempTree;

TEST_F(DosPathResolution, ResolvesComponentsIgnoringAsciiCase) {
  enter("text");  // current: D:\text
  struct Case {
    const char* dos;
    std::string native;  // relative to the tree
  } const cases[] = {
      {"D:\\TEXT\\A.TXT", "text/a.txt"},
      {"d:\\text\\b.txt", "text/B.TXT"},
      {"D:\\TEXT\\MIX", "text/Mix"},  // first of Mix, mix in byte order
      {"D:\\TEXT\\mix", "text/mix"},  // an exact match wins
      {"D:\\TEXT\\\x95\x5C.TXT", std::string("text/") + fixtures::kKanjiUtf8},
      {"D:\\TEXT\\NEW.TXT", "text/NEW.TXT"},  // not there: as typed
      {"D:\\NOPE\\X\\A.TXT", "NOPE/X/A.TXT"},
      {"D:\\TEXT\\", "text"},
      {"D:\\", ""},
      {"D:", "text"},          // the drive's current directory
      {"D:SUB", "text/sub"},
      {"A.TXT", "text/a.txt"},  // current drive and directory
      {"\\TEXT\\SUB\\DEEP.TXT", "text/sub/deep.txt"},
      {"\\", ""},
  };
  // Entries left by one case are still there for the next, so the cached result is held to the
  // same expectation as the uncached one: a listing kept from \TEXT\MIX must not change what
  // \TEXT\mix gives.
  DirectoryCache cache;  // one cache over all cases, as a search uses it
  for (const Case& c : cases) {
    const NativePathResult result = toNative(drives_, c.dos);
    EXPECT_TRUE(result.ok) << c.dos << ": " << result.error;
    EXPECT_EQ(result.nativePath, native(c.native)) << c.dos;
    const NativePathResult cached = toNative(drives_, c.dos, cache);
    EXPECT_TRUE(cached.ok) << c.dos << ": " << cached.error;
    EXPECT_EQ(cached.nativePath, native(c.native)) << c.dos << " (cached)";
  }
}

// The working directory lies below "/" as well, but D: has the longer root and is the current
// drive. "C:" without a backslash therefore means the root of C:, not the tree.
TEST_F(DosPathResolution, OtherDrivesStartAtTheirRoot) {
  enter("text");
  EXPECT_EQ(toNative(drives_, "C:\\").nativePath, "/");
  EXPECT_EQ(toNative(drives_, "C:").nativePath, "/");
}

TEST_F(DosPathResolution, RefusesPathsItCannotMapFaithfully) {
  struct Case {
    const char* dos;
    const char* errorPart;
  } const cases[] = {
      {"D:\\TEXT\\..\\A.TXT", "\"..\""},
      {"D:\\TEXT\\.\\A.TXT", "\".\""},
      {"..", "\"..\""},
      {"D:\\TEXT\\\\A.TXT", "doubled backslash"},
      {"D:\\\\", "doubled backslash"},
      {"\\\\SERVER\\SHARE", "doubled backslash"},
      {"Q:\\A.TXT", "drive Q: is not defined"},
      {"1:\\A.TXT", "\"1:\" is not a drive"},
      {"D:\\TEXT\\A/B", "not a valid name"},
      {"D:\\TEXT\\\x85\x40.TXT", "has no native form"},  // unassigned code
      {"", "empty path"},
  };
  // A refusal leaves the path empty and gives its reason in the error, which is matched by a part
  // of its text. In A/B the slash would split one DOS name into two native components.
  for (const Case& c : cases) {
    const NativePathResult result = toNative(drives_, c.dos);
    EXPECT_FALSE(result.ok) << c.dos;
    EXPECT_TRUE(result.nativePath.empty()) << c.dos;
    EXPECT_NE(result.error.find(c.errorPart), std::string::npos)
        << c.dos << ": " << result.error;
  }
}

TEST_F(DosPathResolution, NativePathsGetTheirDosForm) {
  // E: lies inside D:, so text/sub/deep.txt is below both roots and the longer one must win. C: is
  // not listed and keeps "/", which gives "/" the form C:\.
  const DriveTable drives =
      DriveTable::fromEntries({{"D", root_}, {"E", root_ + "/text/sub"}});
  struct Case {
    std::string native;
    std::optional<std::string> dos;
  } const cases[] = {
      {root_ + "/text/a.txt", "D:\\text\\a.txt"},
      {root_, "D:\\"},
      {root_ + "/", "D:\\"},
      {root_ + "/text/../text//Mix", "D:\\text\\Mix"},
      {root_ + "/text/new/file.txt", "D:\\text\\new\\file.txt"},
      {root_ + "/text/sub/deep.txt", "E:\\deep.txt"},  // longest root
      {root_ + "/text/loop/text", "D:\\text"},         // link resolved
      {root_ + "/text/" + fixtures::kKanjiUtf8, "D:\\text\\\x95\x5C.txt"},
      {"/", "C:\\"},
      {root_ + "/text/" + fixtures::kEmojiUtf8, std::nullopt},
      {root_ + "/text/a\\b.txt", std::nullopt},
      {"text/a.txt", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(toDos(drives, c.native), c.dos) << c.native;
}

TEST_F(DosPathResolution, NativePathOutsideEveryRootHasNoDosForm) {
  // The empty value takes away the default C:, whose root "/" would otherwise hold any absolute
  // path.
  const DriveTable drives = DriveTable::fromEntries({{"C", ""}, {"D", root_}});
  EXPECT_EQ(toDos(drives, "/"), std::nullopt);
  EXPECT_EQ(toDos(drives, root_ + "/text"), "D:\\text");
}

TEST_F(DosPathResolution, TypedNativeDirectoryEndsInOneBackslash) {
  const DriveTable drives = DriveTable::fromEntries({{"D", root_}});
  EXPECT_EQ(toDosDirectory(drives, root_), "D:\\");
  EXPECT_EQ(toDosDirectory(drives, root_ + "/text/"), "D:\\text\\");
  // The last byte of 表 is 0x5C, but no backslash.
  EXPECT_EQ(toDosDirectory(drives, root_ + "/text/" + fixtures::kKanjiUtf8),
            "D:\\text\\\x95\x5C.txt\\");
  EXPECT_EQ(toDosDirectory(drives, "text"), std::nullopt);
}

TEST(DosNames, LastBackslashIsFoundByCharacters) {
  // Counted by bytes, the separator is at 7, the lead byte 0x95 at 8 and its trail byte 0x5C at 9;
  // a plain search for the last 0x5C would answer 9.
  EXPECT_EQ(findLastBackslash("D:\\TEXT\\\x95\x5C.TXT"), 7u);
  EXPECT_EQ(findLastBackslash("\x95\x5C"), std::string_view::npos);
  EXPECT_EQ(findLastBackslash("\\\x95\x5C"), 0u);
  EXPECT_EQ(findLastBackslash("A\\"), 1u);
}

TEST(DosNames, CaseIsIgnoredOnlyForWholeAsciiLetters) {
  EXPECT_TRUE(equalsIgnoringAsciiCase("Read.Me", "rEAD.mE"));
  // The trail bytes 0x41 and 0x61 are the codes of A and a, so folding byte by byte would wrongly
  // make these two characters equal.
  EXPECT_FALSE(equalsIgnoringAsciiCase("\x83\x41", "\x83\x61"));  // ア vs 0x83 0x61
  EXPECT_FALSE(equalsIgnoringAsciiCase("\x82\x60", "\x82\x81"));  // Ａ vs ａ
  EXPECT_FALSE(equalsIgnoringAsciiCase("ab", "abc"));
}

TEST(DosNames, NativeLookingInput) {
  EXPECT_TRUE(looksNative("/home/me"));
  EXPECT_TRUE(looksNative("~/corpus"));
  EXPECT_FALSE(looksNative("C:\\TEXT"));
  EXPECT_FALSE(looksNative("\\TEXT"));
  EXPECT_FALSE(looksNative("~user"));
}

}  // namespace
}  // namespace mzrw::platform
