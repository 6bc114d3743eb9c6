#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/drive_table.h"
#include "search/exclusion_table.h"
#include "search/keyword_lists.h"
#include "search/run_parameters.h"
#include "search/search_options.h"
#include "search/target_files.h"
#include "settings/profile.h"

namespace mzrw::search {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// ------------------------------------------------------------ group names

// Nine bytes each, so every name with its "|" adds ten bytes to a run.
Names numberedNames(int count) {
  Names names;
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    names.push_back("grp" + std::string(6 - n.size(), '0') + n);
  }
  return names;
}

std::string joined(const Names& names, std::size_t from, std::size_t to) {
  std::string run;
  for (std::size_t i = from; i < to; ++i) run += names[i] + "|";
  return run;
}

TEST(WordGroupNames, ARunClosesOnlyOnceItExceedsTwoHundredBytes) {
  struct Case {
    int count;
    std::vector<std::pair<std::size_t, std::size_t>> runs;  // name ranges
  };
  const Case cases[] = {
      {20, {{0, 20}}},              // exactly 200 bytes: one run
      {21, {{0, 21}}},              // 210 bytes: closed, nothing left
      {30, {{0, 21}, {21, 30}}},
      {43, {{0, 21}, {21, 42}, {42, 43}}},
  };
  for (const Case& c : cases) {
    settings::Profile profile;
    const Names names = numberedNames(c.count);
    writeWordGroupNames(profile, names);
    const char* keys[] = {"Name", "Name1", "Name2", "Name3"};
    for (std::size_t r = 0; r < 4; ++r) {
      const std::string expected =
          r < c.runs.size() ? joined(names, c.runs[r].first, c.runs[r].second) : "";
      EXPECT_EQ(profile.GetProfileString("WordGroupNames", keys[r]), expected)
          << c.count << " names, key " << keys[r];
    }
    EXPECT_EQ(readWordGroupNames(profile), names) << c.count;
  }
}

TEST(WordGroupNames, ANameLongerThanARunFillsOneRunAlone) {
  settings::Profile profile;
  const Names names = {std::string(250, 'n'), "b"};
  writeWordGroupNames(profile, names);
  EXPECT_EQ(profile.GetProfileString("WordGroupNames", "Name"),
            std::string(250, 'n') + "|");
  EXPECT_EQ(profile.GetProfileString("WordGroupNames", "Name1"), "b|");
  EXPECT_EQ(readWordGroupNames(profile), names);
}

TEST(WordGroupNames, RunsOfALongerOldListAreNeverReadAgain) {
  settings::Profile profile;
  writeWordGroupNames(profile, numberedNames(50));  // three runs
  writeWordGroupNames(profile, numberedNames(5));   // one run
  EXPECT_EQ(readWordGroupNames(profile), numberedNames(5));
  writeWordGroupNames(profile, numberedNames(30));  // two runs; the third is old
  EXPECT_EQ(readWordGroupNames(profile), numberedNames(30));
  writeWordGroupNames(profile, {});
  EXPECT_TRUE(readWordGroupNames(profile).empty());
}

TEST(WordGroups, PiecesKeepTheirInnerBlanksAndDoubleByteCharacters) {
  settings::Profile profile;
  // ソ ends in 0x5C and ー (0x81 0x5B) in '[': neither is a separator; "|"
  // cannot be a second byte.
  profile.WriteProfileString("WordGroup", "g", "a b|\x83\x5c|\x81\x5b||x");
  EXPECT_EQ(readWordGroup(profile, "g"), (Names{"a b", "\x83\x5c", "\x81\x5b", "x"}));
}

// --------------------------------------------------------- run parameters

TEST(RunParameters, OffsetAndWidthsWrapAsSixteenBitValues) {
  struct Case {
    const char* Xsize;
    const char* Offset;
    int OffsetLeft;
    const char* IgnoreKeta;
    int outputWidth, offset, ignored, column;
  };
  // Line numbers on: number width 10, tag width 1; keyword "abc".
  const Case cases[] = {
      // 65536 wraps to 0: the keyword stays centred at (69 - 3 - 1) / 2 + 1.
      {"80", "65536", 0, "0", 80, 0, 0, 33},
      // 65586 is 50: 32 + 50 + 1 = 83 runs past 80 and is pulled back to 77.
      {"80", "65586", 0, "0", 80, 50, 0, 77},
      // Negating -32768 in 16 bits gives -32768 again.
      {"80", "-32768", 1, "0", 80, -32768, 0, 1},
      {"80", "40000", 0, "70000", 80, -25536, 4464, 1},
      {"65616", "0", 0, "65536", 80, 0, 0, 33},
  };
  for (const Case& c : cases) {
    SearchOptions o;
    o.Xsize = c.Xsize;
    o.Offset = c.Offset;
    o.OffsetLeft = c.OffsetLeft;
    o.OffsetRight = c.OffsetLeft == 1 ? 0 : 1;
    o.IgnoreKeta = c.IgnoreKeta;
    const RunParameters p = deriveRunParameters(o, "abc", "", {});
    EXPECT_EQ(p.outputWidth, c.outputWidth) << c.Xsize;
    EXPECT_EQ(p.offset, c.offset) << c.Offset;
    EXPECT_EQ(p.ignoredColumns, c.ignored) << c.IgnoreKeta;
    EXPECT_EQ(p.kw1Column, c.column) << c.Xsize << " " << c.Offset;
  }
}

TEST(RunParameters, TagWidthWrapsAsASixteenBitValue) {
  SearchOptions o;
  o.TagAsIs = 1;
  // 32767 + 1 is -32768; the text width 80 - 10 + 32768 wraps to -32698.
  const RunParameters p =
      deriveRunParameters(o, "abc", "", {"C:\\" + std::string(32764, 'A')});
  EXPECT_EQ(p.tagWidth, -32768);
  EXPECT_EQ(p.textWidth, -32698);
  EXPECT_EQ(p.prefixFormat, 10);
  EXPECT_EQ(p.kw1Column, 1);
}

// --------------------------------------------------------------- exclusion

TEST(ExclusionTable, ANameWithoutExtensionComparesAsADotAlone) {
  settings::Profile profile;
  profile.WriteProfileString("Exclude", "UserExt", ".|.ex");
  const ExclusionTable withDot = ExclusionTable::fromProfile(profile);
  const ExclusionTable defaults = ExclusionTable::fromProfile(settings::Profile());
  struct Case {
    const char* path;
    bool withDotEntry;
    bool byDefault;
  };
  const Case cases[] = {
      {"C:\\TEXT\\ABC.", true, false},      // empty extension
      {"C:\\A.B\\README", true, false},     // the dot is in the folder
      {"C:\\TEXT\\..EXE", true, false},     // begins with a dot
      {"C:FOO.EXE", true, true},            // drive without backslash
      {"C:\\TEXT\\A.EXE", true, true},
      {"C:\\TEXT\\A.EX", true, false},      // ".ex" of the user list
      {"C:\\TEXT\\A.E", false, false},
      {"C:\\TEXT\\A.exe.txt", false, false},
      {"C:\\TEXT\\A.txt.Exe", true, true},  // only the last extension counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withDot.isExcluded(c.path), c.withDotEntry) << c.path;
    EXPECT_EQ(defaults.isExcluded(c.path), c.byDefault) << c.path;
  }
}

TEST(ExclusionTable, ClassesAreJoinedInTheirFixedOrderWhateverTheFileOrder) {
  const settings::Profile profile = settings::Profile::fromBytes(
      "[Exclude]\r\nUserExt=.U\r\nArcExt=.A\r\nDataExt=.D\r\nPictExt=.P\r\n"
      "ExecExt=.E\r\nPict=0\r\n");
  EXPECT_EQ(ExclusionTable::fromProfile(profile).entries(),
            (Names{".E", ".D", ".A", ".U"}));
}

// ------------------------------------------------------ response-file lines

TEST(SplitResponseLine, DoubleByteSeparatorsCountOnlyAsWholeCharacters) {
  struct Case {
    std::string line;
    Names names;
  };
  const Case cases[] = {
      // 0x83 0x81 is one character: the 0x40 or 0x5E after it stands alone.
      {"A\x83\x81\x40" "B", {"A\x83\x81\x40" "B"}},
      {"A\x83\x81\x5e" "B", {"A\x83\x81\x5e" "B"}},
      {"A\x83\x81\x81\x45" "B", {"A\x83\x81", "B"}},
      {"A\x81\x40\x81\x40,B", {"A", "B"}},
      {"A\x81\x45", {"A"}},
      {"A\x81", {"A\x81"}},  // a lone lead byte at the end
      {"\tA\r", {"A\r"}},    // a carriage return is no separator
      {" ;A", {";A"}},       // only the first byte makes a comment
      {"A/B", {"A/B"}},      // the ASCII slash is no separator
  };
  for (const Case& c : cases)
    EXPECT_EQ(SplitResponseLine(c.line), c.names) << ::testing::PrintToString(c.line);
}

// ------------------------------------------------------- target collection

// Drive D: is a temporary folder holding text/a.txt, text/B.TXT, text/c.doc
// and text/sub/d.txt; the working directory is D:\text.
class TargetCases : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "found_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root_ = fs::canonical(tmpl);
    for (const char* f : {"text/a.txt", "text/B.TXT", "text/c.doc", "text/sub/d.txt"})
      write(f, "x\n");
    drives_.setRoot(4, root_.string());
    saved_ = fs::current_path();
    fs::current_path(root_ / "text");
  }
  void TearDown() override {
    fs::current_path(saved_);
    fs::remove_all(root_);
  }
  void write(const std::string& relative, const std::string& bytes) {
    const fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }

  fs::path root_;
  fs::path saved_;
  platform::DriveTable drives_;
};

TEST_F(TargetCases, OnlyTheNonRecursiveListingIsUpperCased) {
  EXPECT_EQ(CollectTargetFiles(drives_, "d:\\text\\*.txt", false, {}).files,
            (Names{"D:\\TEXT\\B.TXT", "D:\\TEXT\\A.TXT"}));
  EXPECT_EQ(CollectTargetFiles(drives_, "d:\\text\\*.txt", true, {}).files,
            (Names{"d:\\text\\B.TXT", "d:\\text\\a.txt", "d:\\text\\sub\\d.txt"}));
}

TEST_F(TargetCases, ResponseWildcardsAreSplitLikeATypedSpecification) {
  write("list.lst", "*.TXT\nD:*.DOC\nsub\\*.txt\nsub\\d.txt\n");
  const TargetCollection got = CollectTargetFiles(drives_, {}, false, "D:\\LIST");
  EXPECT_TRUE(got.responseFileOpened);
  EXPECT_EQ(got.files, (Names{"D:\\TEXT\\B.TXT", "D:\\TEXT\\A.TXT",
                              "D:\\TEXT\\C.DOC", "SUB\\D.TXT", "sub\\d.txt"}));
}

}  // namespace
}  // namespace mzrw::search
