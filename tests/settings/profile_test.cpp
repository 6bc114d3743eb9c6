/*
 * Tests Profile, which reads and edits an INI-style settings file, first on bytes in memory
 * through fromBytes and bytes, then on disk through load and flush in a temporary folder. Tables
 * of cases drive the parameterized tests, and expected results are given as whole file contents,
 * so that lines a write should not touch are checked too. A write or removal changes the profile
 * in memory and marks it dirty; flush reads the file again, puts the pending changes over it and
 * clears the mark if that succeeds. A failed flush must leave both the file and the pending
 * changes as they were.
 */
#include "settings/profile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mzrw::settings {
namespace {

// ---------------------------------------------------------------- reading

struct ReadCase {
  const char* name;
  std::string file;
  std::string section;
  std::string key;
  // An empty string here means that the key exists with an empty value, which is a different
  // result from a missing key.
  std::optional<std::string> expected;  // nothing: the default is returned
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

// The marker "<default>" occurs in none of the case files, so getting it back proves that the
// lookup found nothing.
TEST_P(ProfileRead, FindsTheValueOrGivesTheDefault) {
  const ReadCase& c = GetParam();
  const Profile profile = Profile::fromBytes(c.file);
  const std::string got =
      profile.GetProfileString(c.section, c.key, "<default>");
  EXPECT_EQ(got, c.expected.value_or("<default>"));
}

// Rows differ in one rule each where possible. In GarbageLinesSkipped, "[S" lacks its closing
// bracket and opens no section, so the value comes from the proper header further down. In
// DuplicateSectionsAreSearchedInOrder, the first [S] has no B, and the search goes on past [T] to
// the second [S].
const ReadCase kReadCases[] = {
    {"CrLfLines", "[Options]\r\nXsize=80\r\n", "Options", "Xsize", "80"},
    {"LfLines", "[Options]\nXsize=80\n", "Options", "Xsize", "80"},
    {"NoTrailingLineEnd", "[Options]\r\nXsize=80", "Options", "Xsize", "80"},
    {"KeyCaseIgnored", "[Display]\r\nToolbar1=1\r\n", "Display", "ToolBar1",
     "1"},
    {"SectionCaseIgnored", "[display]\r\nToolbar1=1\r\n", "DISPLAY",
     "Toolbar1", "1"},
    {"BlanksAroundKeyAndValueIgnored", "[S]\r\n  Key \t=  a b  \r\n", "S",
     "key", "a b"},
    {"EmptyValueIsNotTheDefault", "[S]\r\nKey=\r\n", "S", "Key", ""},
    {"FirstOfDuplicateKeys", "[S]\r\nK=first\r\nK=second\r\n", "S", "K",
     "first"},
    {"DuplicateSectionsAreSearchedInOrder", "[S]\r\nA=1\r\n[T]\r\n[S]\r\nB=2\r\n",
     "S", "B", "2"},
    {"KeyOfOtherSectionNotFound", "[S]\r\nK=1\r\n[T]\r\n", "T", "K",
     std::nullopt},
    {"LinesBeforeAnySectionBelongToNone", "K=1\r\n[S]\r\n", "S", "K",
     std::nullopt},
    {"CommentIsNoKey", "[S]\r\n;K=1\r\n", "S", ";K", std::nullopt},
    {"GarbageLinesSkipped", "[S\r\nno equals sign\r\n\x01\xff\r\n[S]\r\nK=v\r\n",
     "S", "K", "v"},
    {"HighBytesKeptInValue", "[S]\r\nK=\x82\xa0\xdf|\x81\x40\r\n", "S", "K",
     "\x82\xa0\xdf|\x81\x40"},
    {"EqualsSignInValueKept", "[S]\r\nCmd=a=b\r\n", "S", "Cmd", "a=b"},
    {"EmptyFile", "", "S", "K", std::nullopt},
    // 0x83 0x61 is one character; folding its second byte would make it
    // equal to 0x83 0x41.
    {"SecondByteOfDoubleByteSectionNotFolded", "[\x83\x61]\r\nK=1\r\n",
     "\x83\x41", "K", std::nullopt},
    {"DoubleByteSectionMatchesItself", "[\x83\x61x]\r\nK=1\r\n", "\x83\x61X",
     "K", "1"},
    {"SecondByteOfDoubleByteKeyNotFolded", "[S]\r\n\x95\x62=1\r\n", "S",
     "\x95\x42", std::nullopt},
    // 0x83 0x5D is one character whose second byte is a closing bracket.
    {"BracketAsSecondByteDoesNotEndSectionName", "[\x83\x5D]\r\nK=1\r\n",
     "\x83\x5D", "K", "1"},
};

// GoogleTest builds the test names from this field, so a case name must be unique in its table and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return info.param.name; });

struct IntCase {
  const char* value;
  int expected;
};

// Reading stops at the first character that is not a digit: "12abc" gives 12 and "0x10" gives 0. A
// sign has to stand directly before the digits, so "- 3" gives 0. Values out of range are clamped
// to the limits of int.
TEST(ProfileInt, ReadsLeadingDecimalDigits) {
  const IntCase cases[] = {
      {"12abc", 12},   {"  -7", -7},    {"+5", 5},
      {"abc", 0},      {"", 0},         {"- 3", 0},
      {"0x10", 0},     {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const IntCase& c : cases) {
    const Profile profile =
        Profile::fromBytes(std::string("[S]\r\nK=") + c.value + "\r\n");
    EXPECT_EQ(profile.GetProfileInt("S", "K", 42), c.expected) << c.value;
  }
  // The default 42 is for a missing key alone; a key whose value has no digits gives 0, as the
  // rows "abc" and "" show.
  EXPECT_EQ(Profile::fromBytes("[S]\r\n").GetProfileInt("S", "K", 42), 42);
}

TEST(ProfileInt, WritesSignedDecimalText) {
  Profile profile;
  profile.WriteProfileInt("S", "Neg", -1);
  profile.WriteProfileInt("S", "Big", 65535);
  EXPECT_EQ(profile.bytes(), "[S]\r\nNeg=-1\r\nBig=65535\r\n");
  EXPECT_EQ(profile.GetProfileInt("S", "Neg", 0), -1);
}

// Both sections named G count as one, in either case of the letter, so z from the second follows
// a. "B=dup" repeats b and is dropped, and the line starting with a semicolon is no entry.
TEST(ProfileEntries, ListsKeysOfSectionInFileOrderFirstOfDuplicates) {
  const Profile profile = Profile::fromBytes(
      "[G]\r\nb=2\r\n;c=3\r\na=1\r\nB=dup\r\n[H]\r\nx=9\r\n[g]\r\nz=26\r\n");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"b", "2"}, {"a", "1"}, {"z", "26"}};
  EXPECT_EQ(profile.sectionEntries("G"), expected);
  EXPECT_TRUE(profile.sectionEntries("None").empty());
}

// A write looks through all sections of the name before it adds a key. B is found in the second
// section and changed there, keeping its spelling b, while c exists in neither and goes to the end
// of the first.
TEST(ProfileEntries, AKeyWrittenIntoTheFirstOfTwoSectionsStandsInFileOrder) {
  Profile profile = Profile::fromBytes("[G]\r\na=1\r\n[H]\r\nx=0\r\n[g]\r\nb=2\r\n");
  profile.WriteProfileString("G", "c", "3");
  profile.WriteProfileString("G", "B", "20");
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"a", "1"}, {"c", "3"}, {"b", "20"}};
  EXPECT_EQ(profile.sectionEntries("g"), expected);
  EXPECT_EQ(profile.bytes(), "[G]\r\na=1\r\nc=3\r\n[H]\r\nx=0\r\n[g]\r\nb=20\r\n");
}

// ---------------------------------------------------------------- writing

struct Write {
  const char* section;
  const char* key;
  // A std::string and not a pointer, as the tests also pass values built at run time.
  std::string value;
};

// The writes are applied in order to one profile, and after is the complete file expected at the
// end.
struct WriteCase {
  const char* name;
  std::string before;
  std::vector<Write> writes;
  std::string after;
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, KeepsEveryOtherByte) {
  const WriteCase& c = GetParam();
  Profile profile = Profile::fromBytes(c.before);
  for (const Write& w : c.writes) {
    profile.WriteProfileString(w.section, w.key, w.value);
  }
  EXPECT_EQ(profile.bytes(), c.after);
}

// In ReplacesValueInPlaceKeepingItsLineEnd, "A = 1" becomes "A =9": everything up to the equals
// sign stays, the blank after it goes with the old value, and the bare line feed is kept. Added
// lines end in CR LF even in a file that uses LF. A new key goes directly after the last key of
// its section, so blank lines and comments leading up to the next header stay with that header. A
// value is cut at its first line break, so the rest cannot become a line of its own.
const WriteCase kWriteCases[] = {
    {"NothingWrittenKeepsFileExactly",
     ";top\nK=0\n[S]\r\ngarbage\n\x81\x40\xff\r\nA=1\nlast", {},
     ";top\nK=0\n[S]\r\ngarbage\n\x81\x40\xff\r\nA=1\nlast"},
    {"ReplacesValueInPlaceKeepingItsLineEnd",
     "; c\r\n[S]\nA = 1\nB=2\n[T]\r\nA=3\r\n", {{"s", "a", "9"}},
     "; c\r\n[S]\nA =9\nB=2\n[T]\r\nA=3\r\n"},
    {"ReplacesOnlyFirstOfDuplicates", "[S]\r\nK=1\r\nK=2\r\n",
     {{"S", "K", "x"}}, "[S]\r\nK=x\r\nK=2\r\n"},
    {"NewKeyGoesAfterLastKeyOfItsSection",
     "[S]\r\nA=1\r\n\r\n;about T\r\n[T]\r\nB=2\r\n", {{"S", "New", "v"}},
     "[S]\r\nA=1\r\nNew=v\r\n\r\n;about T\r\n[T]\r\nB=2\r\n"},
    {"NewKeyInSectionWithoutKeysFollowsHeader", "[S]\r\n\r\n[T]\r\n",
     {{"S", "K", "v"}}, "[S]\r\nK=v\r\n\r\n[T]\r\n"},
    {"NewKeyAfterLastLineWithoutLineEnd", "[S]\r\nA=1",
     {{"S", "B", "2"}}, "[S]\r\nA=1\r\nB=2\r\n"},
    {"NewSectionAtEndOfFile", "x\n[S]\nA=1\n", {{"T", "K", "v"}},
     "x\n[S]\nA=1\n[T]\r\nK=v\r\n"},
    {"NewSectionAfterMissingLineEnd", "[S]\r\nA=1", {{"T", "K", "v"}},
     "[S]\r\nA=1\r\n[T]\r\nK=v\r\n"},
    {"MissingLineEndOfOtherLineUntouched", "[S]\r\nA=1\r\n[T]\r\nB=2",
     {{"S", "C", "3"}}, "[S]\r\nA=1\r\nC=3\r\n[T]\r\nB=2"},
    {"EmptyFileGetsSectionAndKey", "", {{"Options", "Xsize", "80"}},
     "[Options]\r\nXsize=80\r\n"},
    {"KeysOfNewSectionInWriteOrder", "",
     {{"S", "A", "1"}, {"S", "B", "2"}, {"S", "A", "3"}},
     "[S]\r\nA=3\r\nB=2\r\n"},
    {"DoubleByteSectionNotConfusedWithFoldedName", "[\x83\x61]\r\nK=1\r\n",
     {{"\x83\x41", "K", "2"}}, "[\x83\x61]\r\nK=1\r\n[\x83\x41]\r\nK=2\r\n"},
    {"ValueCutAtLineBreak", "", {{"S", "K", "one\r\n[Evil]"}},
     "[S]\r\nK=one\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return info.param.name; });

// Values are compared after trimming, so writing "v" over " v " is no change, and the blanks in
// the line survive.
TEST(ProfileWrite, SameValueLeavesProfileUnchanged) {
  Profile profile = Profile::fromBytes("[S]\r\nK = v \r\n");
  profile.WriteProfileString("S", "K", "v");
  EXPECT_FALSE(profile.isDirty());
  EXPECT_EQ(profile.bytes(), "[S]\r\nK = v \r\n");
}

struct RemoveCase {
  const char* name;
  std::string before;
  // Serves both as the expected return value of removeKey and as the expected dirty state.
  bool removed;
  std::string after;
};

// GoogleTest finds this overload by name lookup when it prints a parameter. Without it, the struct
// would be shown as a dump of its bytes.
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class ProfileRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(ProfileRemove, TakesOutTheKeysLinesAndNothingElse) {
  const RemoveCase& c = GetParam();
  Profile profile = Profile::fromBytes(c.before);
  // The file has S and K in the table's spelling, while the call uses "s" and " k ", so case and
  // surrounding blanks must not matter.
  EXPECT_EQ(profile.removeKey("s", " k "), c.removed);
  EXPECT_EQ(profile.isDirty(), c.removed);
  EXPECT_EQ(profile.bytes(), c.after);
  EXPECT_FALSE(profile.hasKey("S", "K"));
  // Written again, the key comes back where new keys of the section go.
  profile.WriteProfileString("S", "K", "9");
  EXPECT_EQ(profile.GetProfileString("S", "K", ""), "9");
}

// Duplicates have to go from every section of the name, or the next one would show through once
// the first is gone. Headers stay even when their section ends up empty, and a last line without a
// line end is removed like the others.
const RemoveCase kRemoveCases[] = {
    {"Absent", "[S]\r\na=1\r\n", false, "[S]\r\na=1\r\n"},
    {"NoSection", "[T]\r\nK=1\r\n", false, "[T]\r\nK=1\r\n"},
    {"Present", "[S]\r\na=1\r\nK=2\r\n; c\r\n", true, "[S]\r\na=1\r\n; c\r\n"},
    {"LastLineWithoutEnd", "[S]\r\na=1\r\nK=2", true, "[S]\r\na=1\r\n"},
    {"DuplicatesInTwoSectionsOfTheName", "[S]\r\nK=1\r\n[T]\r\nK=5\r\n[s]\r\nk=2\r\n",
     true, "[S]\r\n[T]\r\nK=5\r\n[s]\r\n"},
    {"OtherKeysAlike", "[S]\r\nK2=1\r\nKA=2\r\n", false, "[S]\r\nK2=1\r\nKA=2\r\n"},
};
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRemove, ::testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers keys that were never in the original bytes. The header [New], created by the write, stays
// after its one key is removed.
TEST(ProfileRemove, AKeyWrittenThenRemovedIsGone) {
  Profile profile = Profile::fromBytes("[S]\r\na=1\r\n");
  profile.WriteProfileString("S", "K", "2");
  profile.WriteProfileString("New", "K", "3");
  EXPECT_TRUE(profile.removeKey("S", "K"));
  EXPECT_TRUE(profile.removeKey("New", "K"));
  EXPECT_EQ(profile.bytes(), "[S]\r\na=1\r\n[New]\r\n");
}

// ---------------------------------------------------------------- files

class ProfileFile : public ::testing::Test {
 protected:
  // mkdtemp replaces the X characters in place, so the pattern has to be a writable array and not
  // a pointer to a literal.
  void SetUp() override {
    char pattern[] = "/tmp/mzrw-profile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  // Permissions are given back before deleting, because a test that stops early after locking its
  // folder would otherwise leave files that rm cannot remove.
  void TearDown() override {
    const std::string command = "chmod -R u+rwx '" + dir_ + "' && rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // Opened in binary mode so that line ends are compared byte for byte. A missing file also reads
  // as "", so use exists to tell the two apart.
  static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Replaces the whole content. The temporary stream is closed at the end of the statement, so the
  // bytes are written out before the test goes on.
  static void put(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
  }
  std::string dir_;
};

// A missing file is an ordinary start, not an error. A flush without any write creates nothing;
// the first one after a write creates both missing folder levels as well as the file.
TEST_F(ProfileFile, MissingFileGivesDefaultsAndFirstFlushCreatesFolderAndFile) {
  const std::string path = dir_ + "/new/folder/MZRW.INI";
  Profile profile = Profile::load(path);
  EXPECT_EQ(profile.GetProfileInt("Options", "Separator", 1), 1);
  EXPECT_EQ(profile.GetProfileString("Setting", "Filename", "*.*"), "*.*");
  std::string error;
  ASSERT_TRUE(profile.flush(&error)) << error;
  EXPECT_FALSE(exists(path)) << "nothing was written";
  profile.WriteProfileString("Setting", "Filename", "*.TXT");
  ASSERT_TRUE(profile.flush(&error)) << error;
  EXPECT_EQ(slurp(path), "[Setting]\r\nFilename=*.TXT\r\n");
}

TEST_F(ProfileFile, LongValuesSurviveReadAndWriteBack) {
  const std::string path = dir_ + "/MZRW.INI";
  std::string words;
  // Adds up to 1390 characters: 10 words of 3, 90 of 4 and 200 of 5, separators included.
  for (int i = 0; i < 300; ++i) words += "w" + std::to_string(i) + "|";
  ASSERT_GT(words.size(), 1000u);
  put(path, "[WordGroup]\r\nG=" + words + "\r\n");
  Profile profile = Profile::load(path);
  const std::string read = profile.GetProfileString("WordGroup", "G");
  EXPECT_EQ(read, words);
  // The added x makes H differ from G, so the check on the file cannot pass by finding the same
  // value twice.
  profile.WriteProfileString("WordGroup", "H", read + "x");
  ASSERT_TRUE(profile.flush());
  EXPECT_EQ(slurp(path),
            "[WordGroup]\r\nG=" + words + "\r\nH=" + words + "x\r\n");
}

// The folder loses write permission while the file keeps its own, so the flush fails because it
// needs to create something in the folder, and the old content stays whole.
TEST_F(ProfileFile, FailedFlushInReadOnlyFolderKeepsOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  const std::string path = dir_ + "/MZRW.INI";
  put(path, "[S]\nK=old\n");
  Profile profile = Profile::load(path);
  profile.WriteProfileString("S", "K", "new");
  ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
  std::string error;
  EXPECT_FALSE(profile.flush(&error));
  EXPECT_FALSE(error.empty());
  ::chmod(dir_.c_str(), 0700);
  EXPECT_EQ(slurp(path), "[S]\nK=old\n");
  // The change must remain pending, so that a later flush can try again.
  EXPECT_TRUE(profile.isDirty());
}

TEST_F(ProfileFile, UnreadableFileGivesDefaultsAndIsNeverReplaced) {
  const std::string path = dir_ + "/MZRW.INI";
  // A directory stands where the file should be.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);  // unreadable even for root
  Profile profile = Profile::load(path);
  EXPECT_EQ(profile.GetProfileInt("Options", "AndSearch", 1), 1);
  // The write is accepted in memory; the refusal comes from flush, which must not put a file in
  // place of something it could not read.
  profile.WriteProfileInt("Options", "AndSearch", 0);
  std::string error;
  EXPECT_FALSE(profile.flush(&error));
  EXPECT_FALSE(error.empty());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

// Only what the program changed is written, over the file as it is on disk
// at the flush: a key added or changed there meanwhile stays, and the
// profile reads the merged file from then on.
TEST_F(ProfileFile, FlushWritesTheChangedKeysOverTheFileAsItIsNow) {
  const std::string path = dir_ + "/MZRW.INI";
  put(path, "[S]\r\nA=1\r\nB=2\r\nC=3\r\n");
  Profile profile = Profile::load(path);
  profile.WriteProfileString("S", "A", "9");
  // Equals the value loaded, so nothing becomes pending for B, and the 7 that appears on disk
  // below wins over the 2 seen at load.
  profile.WriteProfileString("S", "B", "2");  // unchanged: not written
  profile.WriteProfileString("T", "New", "n");
  put(path, "; edited\r\n[S]\r\nA=1\r\nB=7\r\nC=8\r\n[Drives]\r\nE=/mnt/corpora\r\n");
  std::string error;
  ASSERT_TRUE(profile.flush(&error)) << error;
  // A comes from the pending write; B, C, the comment and [Drives] come from the file as it is
  // now; section T is new and goes to the end.
  EXPECT_EQ(slurp(path),
            "; edited\r\n[S]\r\nA=9\r\nB=7\r\nC=8\r\n[Drives]\r\nE=/mnt/corpora\r\n"
            "[T]\r\nNew=n\r\n");
  EXPECT_FALSE(profile.isDirty());
  // The profile takes over the merged content, so keys it never loaded can be read after the
  // flush.
  EXPECT_EQ(profile.GetProfileString("Drives", "E"), "/mnt/corpora");
  EXPECT_EQ(profile.GetProfileString("S", "C"), "8");
  // A second flush without a write leaves the file alone.
  put(path, "[X]\r\nY=1\r\n");
  ASSERT_TRUE(profile.flush(&error)) << error;
  EXPECT_EQ(slurp(path), "[X]\r\nY=1\r\n");
}

// The removal is remembered as a change of its own and applied to the new file content. Writing
// back the bytes held in memory would lose the line "other=2".
TEST_F(ProfileFile, ARemovalGoesOverTheFileAsItIsAtTheFlush) {
  const std::string path = dir_ + "/MZRW.INI";
  put(path, "[S]\r\nK=1\r\n");
  Profile profile = Profile::load(path);
  ASSERT_TRUE(profile.removeKey("S", "K"));
  // Written meanwhile by another program: stays, while K goes.
  put(path, "[S]\r\nK=1\r\nother=2\r\n");
  std::string error;
  ASSERT_TRUE(profile.flush(&error)) << error;
  EXPECT_EQ(slurp(path), "[S]\r\nother=2\r\n");
  EXPECT_FALSE(profile.isDirty());
}

// The file is readable at load but is a named pipe by the time of the flush. The flush must fail
// without dropping the write, and once a regular file is back, the same pending change is applied
// to it: A becomes 2 and Z, added in between, stays.
TEST_F(ProfileFile, AFileThatCannotBeReadAgainAtTheFlushIsLeftAndTheWritesStayPending) {
  const std::string path = dir_ + "/MZRW.INI";
  put(path, "[S]\r\nA=1\r\n");
  Profile profile = Profile::load(path);
  profile.WriteProfileString("S", "A", "2");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(profile.flush(&error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_TRUE(profile.isDirty());
  ASSERT_EQ(std::remove(path.c_str()), 0);
  put(path, "[S]\r\nA=1\r\nZ=26\r\n");
  ASSERT_TRUE(profile.flush(&error)) << error;
  EXPECT_EQ(slurp(path), "[S]\r\nA=2\r\nZ=26\r\n");
}

// A device never ends and a named pipe blocks until a writer comes: neither
// is read, and neither is replaced by a flush.
TEST_F(ProfileFile, OnlyARegularFileIsReadAndSomethingElseIsNeverReplaced) {
  const std::string fifo = dir_ + "/MZRW.INI";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening the pipe for plain reading would block and reading /dev/zero would not end, so a
  // mistake here shows up as a test that hangs.
  for (const std::string& path : {fifo, std::string("/dev/zero")}) {
    Profile profile = Profile::load(path);
    EXPECT_NE(profile.readError().find("not a regular file"), std::string::npos)
        << path << ": " << profile.readError();
    // The default 7 is returned because nothing was read.
    EXPECT_EQ(profile.GetProfileInt("Options", "Beep", 7), 7) << path;
    profile.WriteProfileInt("Options", "Beep", 1);
    std::string error;
    EXPECT_FALSE(profile.flush(&error)) << path;
    EXPECT_NE(error.find("left unchanged"), std::string::npos) << error;
  }
  struct stat st {};
  // The flush must not have put a regular file in place of the pipe.
  ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A missing file also gives an empty read error. This keeps a first start apart from a path that
// exists but cannot be read.
TEST_F(ProfileFile, ARegularFileReadsWithoutAReadError) {
  const std::string path = dir_ + "/MZRW.INI";
  put(path, "[S]\r\nK=v\r\n");
  EXPECT_EQ(Profile::load(path).readError(), "");
  EXPECT_EQ(Profile::load(dir_ + "/NOSUCH.INI").readError(), "");
}

// Sets an environment variable for the length of a scope, or unsets it when the value is null, and
// puts the earlier state back at the end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before the change, because the pointer from getenv may no longer be
    // valid after setenv or unsetenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  }
  ~ScopedEnv() {
    // An empty optional means the variable did not exist before, so it is removed again; setting
    // it to "" would leave a different state.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name has to outlive the object; the callers here pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// MZRW_HOME holds the file directly, while the other two get a mzrw folder below them. An empty
// MZRW_HOME counts as unset, and a relative XDG_CONFIG_HOME is passed over in favour of HOME.
TEST(ProfilePath, PrefersMzrwHomeThenXdgConfigThenHome) {
  struct Case {
    const char* mzrwHome;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/m", "/x", "/h", "/m/MZRW.INI"},
      {nullptr, "/x", "/h", "/x/mzrw/MZRW.INI"},
      {"", "/x", "/h", "/x/mzrw/MZRW.INI"},
      {nullptr, nullptr, "/h", "/h/.config/mzrw/MZRW.INI"},
      {nullptr, "relative", "/h", "/h/.config/mzrw/MZRW.INI"},
  };
  for (const Case& c : cases) {
    // Each case fixes all three variables, so the environment the tests are started from cannot
    // change the result.
    ScopedEnv m("MZRW_HOME", c.mzrwHome);
    ScopedEnv x("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv h("HOME", c.home);
    EXPECT_EQ(Profile::defaultPath(), c.expected);
  }
}

}  // namespace
}  // namespace mzrw::settings

namespace mzrw::settings {
namespace {

// Written as they stand, the first and third names would put a header for section B into the file.
// A lone carriage return is refused too, and a refused write must not mark the profile dirty.
TEST(Profile, NamesWithALineBreakAreNotWritten) {
  const std::string file = "[A]\r\nk=1\r\n";
  const struct {
    const char* section;
    const char* key;
  } cases[] = {
      {"A", "x\n[B]\nk"},
      {"A", "x\r"},
      {"A]\r\n[B", "k"},
  };
  for (const auto& c : cases) {
    Profile profile = Profile::fromBytes(file);
    profile.WriteProfileString(c.section, c.key, "v");
    EXPECT_EQ(profile.bytes(), file) << c.key;
    EXPECT_FALSE(profile.isDirty());
  }
}

}  // namespace
}  // namespace mzrw::settings
