/*
 * Checks the listing of folders named by DOS paths, and the wildcard matching that selects files.
 * The listing functions take drives_ from a TempTree and return a ListingResult, which holds
 * entries when ok is set and an error text when it is not. Matching files whose names no DOS path
 * can hold appear in unnamed with a reason. Names are CP932 bytes, in which the second byte of a
 * character may look like a letter or a backslash, so matching has to go by characters. The
 * Wildcards test needs no tree.
 */
#include "platform/directory_listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "temp_tree.h"

namespace mzrw::platform {
namespace {

using DirectoryListing = fixtures::TempTree;

// Keeps the order of the entries, so the comparisons below check the sorting as well as the
// selection.
std::vector<std::string> names(const ListingResult& result) {
  std::vector<std::string> out;
  for (const DirectoryEntry& entry : result.entries) out.push_back(entry.name);
  return out;
}

TEST_F(DirectoryListing, FilesMatchThePatternInCp932ByteOrder) {
  // Left out throughout: .hidden.txt, the directories, the dangling link,
  // and the names that cannot be written as DOS names (emoji, not UTF-8, a
  // backslash inside).
  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  } const cases[] = {
      {"*.*",
       {"B.TXT", "Mix", "a.txt", "c.dat", "link.txt", "mix", "noext",
        fixtures::kKanjiCp932}},
      {"*", {"B.TXT", "Mix", "a.txt", "c.dat", "link.txt", "mix", "noext",
             fixtures::kKanjiCp932}},
      {"*.TXT", {"B.TXT", "a.txt", "link.txt", fixtures::kKanjiCp932}},
      {"?.TXT", {"B.TXT", "a.txt", fixtures::kKanjiCp932}},
      {"*.", {"Mix", "mix", "noext"}},
      {"MIX.*", {"Mix", "mix"}},
      {"N*T", {"noext"}},
      {"*\\.TXT", {}},  // the 0x5C of the kanji is no backslash
      {"A.TXT", {"a.txt"}},
      {"*.BAK", {}},
  };
  // Upper case sorts before lower case, and the kanji name comes last because its lead byte is
  // above all ASCII. A name without a dot counts as having an empty extension, so both "*." and
  // "MIX.*" find Mix.
  for (const Case& c : cases) {
    const ListingResult result = listFiles(drives_, "D:\\TEXT\\", c.pattern);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(names(result), c.expected) << c.pattern;
  }
}

// What a search must name rather than skip: the matching files no DOS path
// can stand for, matched with "?" for each character without a CP932 form.
TEST_F(DirectoryListing, NamesNoDosPathCanHoldAreListedApartWithTheReason) {
  const std::string backslash = "the name holds a backslash, which a DOS path cannot hold";
  const std::string noCp932 = "the name has no Shift-JIS (CP932) form";
  const std::string noUtf8 = "the name is not valid UTF-8";
  struct Case {
    const char* pattern;
    std::vector<std::vector<std::string>> expected;  // native, shown, reason
  } const cases[] = {
      {"*.TXT",
       {{"a\\b.txt", "a\\b.txt", backslash},
        {fixtures::kEmojiUtf8, fixtures::kEmojiUtf8, noCp932},
        {"\xFF.txt", "\\xFF.txt", noUtf8}}},
      {"?.TXT", {{fixtures::kEmojiUtf8, fixtures::kEmojiUtf8, noCp932}, {"\xFF.txt", "\\xFF.txt", noUtf8}}},
      {"*.DAT", {}},
  };
  // "?.TXT" takes the emoji name and the one with the byte FF, since each has a single character
  // before the dot, but not a\b.txt, which has three. The byte that is not UTF-8 is shown as the
  // text \xFF, while nativeName keeps it unchanged.
  for (const Case& c : cases) {
    const ListingResult result = listFiles(drives_, "D:\\TEXT\\", c.pattern);
    ASSERT_TRUE(result.ok) << result.error;
    std::vector<std::vector<std::string>> got;
    // Each entry becomes a plain list of strings, which GoogleTest can compare and print.
    for (const UnnamedEntry& entry : result.unnamed)
      got.push_back({entry.nativeName, entry.shownName, entry.reason});
    EXPECT_EQ(got, c.expected) << c.pattern;
  }
}

TEST_F(DirectoryListing, LinkedFilesAreRegularFiles) {
  const ListingResult result = listFiles(drives_, "D:\\TEXT", "LINK.TXT");
  // Stops the test on any other count, because the next lines read the first entry.
  ASSERT_EQ(result.entries.size(), 1u);
  // The file type is that of the link's target, and isSymlink tells separately that a link was
  // followed.
  EXPECT_TRUE(result.entries[0].isRegularFile);
  EXPECT_TRUE(result.entries[0].isSymlink);
}

TEST_F(DirectoryListing, SubdirectoriesAreRealDirectoriesWithoutDotNames) {
  const ListingResult result = listSubdirectories(drives_, "D:\\TEXT");
  ASSERT_TRUE(result.ok) << result.error;
  // loop is a link to a folder and is left out here, so a walk down the tree built on this list
  // does not follow links round in circles.
  EXPECT_EQ(names(result), std::vector<std::string>{"sub"});

  const ListingResult top = listSubdirectories(drives_, "D:\\");
  EXPECT_EQ(names(top),
            (std::vector<std::string>{"text", "\x82\x60\x82\x61"}));
}

TEST_F(DirectoryListing, AllEntriesTellRealDirectoriesFromLinksToThem) {
  // This listing also keeps the dangling link and the link to a folder, which the file and
  // subfolder listings leave out.
  const ListingResult result = listAllEntries(drives_, "D:\\TEXT");
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(names(result),
            (std::vector<std::string>{"B.TXT", "Mix", "a.txt", "c.dat",
                                      "dangling.txt", "link.txt", "loop",
                                      "mix", "noext", "sub",
                                      fixtures::kKanjiCp932}));
  for (const DirectoryEntry& entry : result.entries) {
    SCOPED_TRACE(entry.name);
    if (entry.name == "sub") {
      EXPECT_TRUE(entry.isExactlyDirectory);
      EXPECT_TRUE(entry.isDirectory);
    } else if (entry.name == "loop") {
      // isDirectory follows the link and isExactlyDirectory does not, so only a real folder such
      // as sub has both set.
      EXPECT_FALSE(entry.isExactlyDirectory);
      EXPECT_TRUE(entry.isDirectory);
      EXPECT_TRUE(entry.isSymlink);
    } else if (entry.name == "dangling.txt") {
      EXPECT_FALSE(entry.isDirectory);
      EXPECT_FALSE(entry.isRegularFile);
    } else {
      // This branch also covers link.txt, which counts as a regular file through its target.
      EXPECT_TRUE(entry.isRegularFile);
      EXPECT_FALSE(entry.isExactlyDirectory);
    }
  }
}

TEST_F(DirectoryListing, FailsWithTheSystemReasonWhenTheDirectoryDoesNotOpen) {
  struct Case {
    const char* dos;
    std::string reason;
  } const cases[] = {
      {"D:\\NOPE\\", std::strerror(ENOENT)},
      {"D:\\TEXT\\A.TXT\\", std::strerror(ENOTDIR)},
      {"D:\\TEXT\\..\\", "\"..\""},
      {"Q:\\", "drive Q: is not defined"},
  };
  // The four paths fail for different reasons: a missing folder, a file used as a folder, a ".."
  // part and a drive without a mapping.
  for (const Case& c : cases) {
    const ListingResult result = listFiles(drives_, c.dos, "*.*");
    EXPECT_FALSE(result.ok) << c.dos;
    EXPECT_TRUE(result.entries.empty()) << c.dos;
    // Only a part of the text is looked for, because the message may say more than the reason.
    EXPECT_NE(result.error.find(c.reason), std::string::npos)
        << c.dos << ": " << result.error;
  }
}

TEST(Wildcards, MatchAsOnDosWalkingByCharacters) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } const cases[] = {
      {"*.*", "README", true},
      {"*.*", "A.B.C", true},
      {"*.TXT", "notes.txt", true},
      {"*.TXT", "notes.txt.bak", false},
      {"A?C", "abc", true},
      {"A?C", "AC", false},
      {"?", "\x95\x5C", true},        // one double-byte character
      {"??", "\x95\x5C", false},
      {"*A", "\x83\x41", false},      // the trail byte of ア is no 'A'
      {"\x83*", "\x83\x41", false},   // nor is a lone lead byte a character
      {"\x82\x60", "\x82\x81", false},  // full-width case is not folded
      {"*\x83\x41", "A\x83\x41", true},
      {"*\x83\x41", "\x83\x83\x41", false},  // a star gives back whole characters
      {"A*B*C", "AxxBxxC", true},
      {"A*B*C", "AxxBxx", false},
      {"*AB", "ABAB", true},
      {"A.*", "A", true},             // no dot: empty extension
      {"A.", "A", true},
      {"*.", "A.B", false},
      {"", "", true},
      {"", "A", false},
  };
  // In "*AB" against ABAB the star first takes nothing, but AB then ends too early, so it has to
  // grow to two characters. For the bytes 83 83 41 the first two form one character and 41 is a
  // plain A, so a pattern ending in the character 83 41 must not match, although those bytes stand
  // at the end.
  for (const Case& c : cases)
    EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches)
        << c.pattern << " ~ " << c.name;
}

}  // namespace
}  // namespace mzrw::platform
