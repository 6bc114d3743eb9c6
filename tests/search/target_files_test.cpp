/*
 * Exercises CollectTargetFiles against a real folder tree that a fixture builds and mounts as
 * drive D:. A target specification is expanded first, optionally with a walk through the folders
 * below it, and the names from a response file follow. The result carries the DOS paths with
 * parallel native paths, plus separate lists for names left out, folders that could not be read
 * and named targets that could not be used. The tests depend on Linux or similar systems, since
 * they need case-sensitive names, symbolic links, FIFOs and permission bits. SplitResponseLine is
 * tested on its own at the end.
 */
#include "search/target_files.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/drive_table.h"
#include "search/run_control.h"

namespace mzrw::search {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::string>;

// Stands in for the running search: it counts how often the walk calls back, and can request a
// stop at a chosen call.
class CountingControl : public RunControl {
 public:
  void PumpOneMessage() override {
    // The count is raised before the comparison, so stopAtPump = 1 stops at the very first call.
    // The default of -1 is never reached, since the count only grows from 0.
    if (++pumps == stopAtPump) StopRequested = true;
  }
  int pumps = 0;
  int stopAtPump = -1;
};

// Drive D: is a temporary folder holding
//   text/a.txt text/B.TXT text/c.doc text/.hidden.txt
//   text/sub/d.txt text/sub/e.doc text/sub/deeper/f.txt text/sub/.dot/g.txt
//   text/sub/up -> ..  text/loop -> .
class TargetFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "targets_XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the template has to be a writable
    // string.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    // Links in the path of the temporary folder are resolved here, so native paths can later be
    // compared with root_ as plain text.
    root_ = fs::canonical(tmpl);
    for (const char* f : {"text/a.txt", "text/B.TXT", "text/c.doc",
                          "text/.hidden.txt", "text/sub/d.txt", "text/sub/e.doc",
                          "text/sub/deeper/f.txt", "text/sub/.dot/g.txt"}) {
      write(f, "x\n");
    }
    // Both links lead back to the text folder, one from below and one from inside it. A walk that
    // followed either would go round in circles.
    fs::create_directory_symlink("..", root_ / "text/sub/up");
    fs::create_directory_symlink(".", root_ / "text/loop");
    // Drives are numbered from A: as 1, so 4 is D:.
    drives_.setRoot(4, root_.string());
  }
  void TearDown() override {
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(root_);
  }

  void write(const std::string& relative, const std::string& bytes) {
    const fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before a test goes on to read it.
    std::ofstream(p, std::ios::binary) << bytes;
  }

  TargetCollection collect(std::string_view spec, bool recurse,
                           std::string_view response = {},
                           RunControl* control = nullptr) {
    return CollectTargetFiles(drives_, spec, recurse, response, control);
  }

  fs::path root_;
  platform::DriveTable drives_;
};

TEST_F(TargetFilesTest, WithoutRecursionMatchingFilesComeUpperCased) {
  const TargetCollection got = collect("D:\\TEXT\\*.TXT", false);
  EXPECT_EQ(got.outcome, CollectOutcome::Collected);
  // Names are sorted by their native bytes before they are upper-cased: "B.TXT" comes before
  // "a.txt" because 'B' is 0x42 and 'a' is 0x61. The pattern ignores case, and .hidden.txt is left
  // out although it would match.
  EXPECT_EQ(got.files, (Files{"D:\\TEXT\\B.TXT", "D:\\TEXT\\A.TXT"}));
  EXPECT_FALSE(got.responseFileOpened);
}

// Upper-cased, three names that differ only in case would all open
// NOTES.TXT; each keeps its own spelling where the upper-cased form names
// another file. Folders too.
TEST_F(TargetFilesTest, NamesThatDifferOnlyInCaseEachComeOnceUnderTheirOwnName) {
  for (const char* f : {"case/notes.txt", "case/NOTES.TXT", "case/Notes.Txt", "case/other.txt",
                        "pair/Notes.Txt", "pair/notes.txt", "Dir/a.txt", "dir/a.txt"})
    write(f, "x\n");
  EXPECT_EQ(collect("D:\\CASE\\*.TXT", false).files,
            (Files{"D:\\CASE\\NOTES.TXT", "D:\\CASE\\Notes.Txt", "D:\\CASE\\notes.txt",
                   "D:\\CASE\\OTHER.TXT"}));
  // Neither file is spelled NOTES.TXT, but one upper-cased name cannot stand for two files, so
  // both keep their own spelling.
  EXPECT_EQ(collect("D:\\PAIR\\*.TXT", false).files,
            (Files{"D:\\PAIR\\Notes.Txt", "D:\\PAIR\\notes.txt"}));
  // A folder upper-cased names another entry too.
  fs::create_directories(root_ / "folder/A.TXT");
  write("folder/a.txt", "x\n");
  write("folder/b.txt", "x\n");
  EXPECT_EQ(collect("D:\\FOLDER\\*.TXT", false).files,
            (Files{"D:\\FOLDER\\a.txt", "D:\\FOLDER\\B.TXT"}));
  // Dir and dir both exist, and DIR leads to Dir. A search in Dir can therefore be upper-cased
  // throughout, while one in dir must keep that folder's spelling and upper-cases only the file
  // name.
  EXPECT_EQ(collect("D:\\dir\\*.TXT", false).files, (Files{"D:\\dir\\A.TXT"}));
  EXPECT_EQ(collect("D:\\Dir\\*.TXT", false).files, (Files{"D:\\DIR\\A.TXT"}));
  write("list.lst", "D:\\case\\n*.txt\n");
  EXPECT_EQ(collect({}, false, "D:\\LIST.LST").files,
            (Files{"D:\\CASE\\NOTES.TXT", "D:\\CASE\\Notes.Txt", "D:\\CASE\\notes.txt"}));
}

// A listed file opens where the listing found it, without its DOS path
// being looked up again: that place must be the file the lookup finds.
// Names read from a response file have none and are looked up.
TEST_F(TargetFilesTest, EveryListedFileKeepsTheNativePathItsDosPathNames) {
  for (const char* f : {"case/notes.txt", "case/NOTES.TXT", "case/Notes.Txt", "case/other.txt",
                        "Mixed/Sub/x.txt", "Mixed/y.TXT"})
    write(f, "x\n");
  // The first entry is a wildcard, which is expanded by listing its folder and so yields native
  // paths. The second is a plain name, which is taken over without one.
  write("list.lst", "D:\\case\\n*.txt D:\\TEXT\\A.TXT\n");
  struct Case {
    const char* spec;
    bool recurse;
    const char* response;
  };
  for (const Case& c : {Case{"D:\\CASE\\*.TXT", false, ""}, Case{"D:\\case\\*.txt", true, ""},
                        Case{"D:\\MIXED\\*.TXT", false, ""}, Case{"D:\\MIXED\\*.TXT", true, ""},
                        Case{"D:\\TEXT\\*.*", true, ""}, Case{"", false, "D:\\LIST.LST"}}) {
    SCOPED_TRACE(std::string(c.spec) + c.response);
    const TargetCollection got = collect(c.spec, c.recurse, c.response);
    ASSERT_FALSE(got.files.empty());
    // Both vectors share one index, so files[i] and nativePaths[i] must always describe the same
    // target.
    ASSERT_EQ(got.nativePaths.size(), got.files.size());
    for (std::size_t i = 0; i < got.files.size(); ++i) {
      const std::string& path = got.files[i];
      if (got.nativePaths[i].empty()) {
        EXPECT_EQ(path, "D:\\TEXT\\A.TXT");  // the response file's plain name
        continue;
      }
      EXPECT_EQ(got.nativePaths[i], platform::toNative(drives_, path).nativePath) << path;
    }
  }
  // The names that differ only in case stay three files.
  const TargetCollection same = collect("D:\\CASE\\N*.TXT", false);
  EXPECT_EQ(same.nativePaths, (Files{(root_ / "case/NOTES.TXT").string(),
                                     (root_ / "case/Notes.Txt").string(),
                                     (root_ / "case/notes.txt").string()}));
}

// Flattens each left-out entry into one line of text, so a whole list can be compared at once, its
// order included.
std::vector<std::string> shown(const TargetCollection& got) {
  std::vector<std::string> out;
  for (const LeftOutTarget& t : got.leftOut)
    out.push_back(t.shown + ": " + t.reason + (t.isFolder ? " (folder)" : ""));
  return out;
}

TEST_F(TargetFilesTest, NamesNoDosPathCanHoldAndMissingWildcardFoldersAreLeftOutAloud) {
  // This name is valid UTF-8 whose accented letter does not exist in CP932. The next one holds a
  // lone 0xE9 byte, which is not valid UTF-8 at all, so the two fail for different reasons.
  write("odd/caf\xC3\xA9.TXT", "x\n");
  write("odd/bad\xE9.TXT", "x\n");
  write("odd/plain.TXT", "x\n");
  write("odd/d\xC3\xA9j\xC3\xA0/in.TXT", "x\n");
  // In the walk: a file is named, a FIFO and a link to a folder pass quietly.
  write("odd/sub/n\xC3\xA9.TXT", "x\n");
  ASSERT_EQ(mkfifo((root_ / "odd/sub/p\xC3\xA9").c_str(), 0600), 0);
  fs::create_directory_symlink("..", root_ / "odd/sub/up\xC3\xA9");
  const std::string noCp932 = "the name has no Shift-JIS (CP932) form";
  const std::string noUtf8 = "the name is not valid UTF-8";
  const TargetCollection flat = collect("D:\\ODD\\*.TXT", false);
  EXPECT_EQ(flat.files, (Files{"D:\\ODD\\PLAIN.TXT"}));
  // A byte that is not UTF-8 is shown as the four characters \xE9, while a valid name is shown as
  // it stands.
  EXPECT_EQ(shown(flat), (Files{"D:\\ODD\\bad\\xE9.TXT: " + noUtf8,
                                "D:\\ODD\\caf\xC3\xA9.TXT: " + noCp932}));
  const TargetCollection walked = collect("D:\\ODD\\*.TXT", true);
  // The accented folder is reported once, as a folder, and in.TXT inside it gets no line of its
  // own. The flat listing above does not mention that folder, since its name does not match *.TXT.
  EXPECT_EQ(shown(walked), (Files{"D:\\ODD\\bad\\xE9.TXT: " + noUtf8,
                                  "D:\\ODD\\caf\xC3\xA9.TXT: " + noCp932,
                                  "D:\\ODD\\d\xC3\xA9j\xC3\xA0: " + noCp932 + " (folder)",
                                  "D:\\ODD\\sub\\n\xC3\xA9.TXT: " + noCp932}));

  // In a response file a wildcard with a missing folder costs only that entry: it is reported as
  // left out and the later entries are still expanded. The same folder in the specification makes
  // the whole collection fail.
  write("list.lst", "D:\\NOPE\\*.TXT D:\\ODD\\c*.TXT D:\\ODD\\P*.TXT\n");
  const TargetCollection listed = collect({}, false, "D:\\LIST.LST");
  EXPECT_EQ(listed.files, (Files{"D:\\ODD\\PLAIN.TXT"}));
  ASSERT_EQ(listed.leftOut.size(), 2u);
  EXPECT_EQ(listed.leftOut[0].shown, "D:\\NOPE\\*.TXT");
  EXPECT_EQ(listed.leftOut[0].reason, std::strerror(ENOENT));
  EXPECT_EQ(shown(listed)[1], "D:\\ODD\\caf\xC3\xA9.TXT: " + noCp932);
}

TEST_F(TargetFilesTest, RecursionAddsEveryFileBelowAndNeverFollowsLinks) {
  CountingControl control;
  const TargetCollection got = collect("D:\\TEXT\\*.TXT", true, {}, &control);
  EXPECT_EQ(got.files, (Files{"D:\\TEXT\\B.TXT", "D:\\TEXT\\a.txt",
                              "D:\\TEXT\\sub\\d.txt", "D:\\TEXT\\sub\\deeper\\f.txt",
                              "D:\\TEXT\\sub\\e.doc", "D:\\TEXT\\sub\\up"}));
  EXPECT_EQ(control.pumps, 5);  // d.txt, deeper, f.txt, e.doc, up
}

TEST_F(TargetFilesTest, AStopRequestCutsTheWalkShort) {
  CountingControl control;
  control.stopAtPump = 1;
  const TargetCollection got = collect("D:\\TEXT\\*.TXT", true, {}, &control);
  // The first call belongs to d.txt, and the stop takes effect before that file is added. What the
  // top folder had already given is kept.
  EXPECT_EQ(got.files, (Files{"D:\\TEXT\\B.TXT", "D:\\TEXT\\a.txt"}));
}

TEST_F(TargetFilesTest, UnreadableSubdirectoriesAreLeftOut) {
  // Root may read a folder whatever its permission bits say, so the failure could not be provoked.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  fs::permissions(root_ / "text/sub/deeper", fs::perms::none);
  // No file matches *.NONE, so all results come from the walk below the top folder.
  const TargetCollection got = collect("D:\\TEXT\\*.NONE", true);
  // Access is restored before the checks, because an ASSERT that fails leaves the test at once and
  // the tree must still be removable.
  fs::permissions(root_ / "text/sub/deeper", fs::perms::owner_all);
  EXPECT_EQ(got.files, (Files{"D:\\TEXT\\sub\\d.txt", "D:\\TEXT\\sub\\e.doc",
                              "D:\\TEXT\\sub\\up"}));
  ASSERT_EQ(got.folderFailures.size(), 1u);
  EXPECT_EQ(got.folderFailures[0].path, "D:\\TEXT\\sub\\deeper");
  EXPECT_EQ(got.folderFailures[0].reason, std::strerror(EACCES));
}

TEST_F(TargetFilesTest, WalkedEntriesThatAreNoRegularFilesAreMarked) {
  ASSERT_EQ(mkfifo((root_ / "text/sub/pipe").c_str(), 0600), 0);
  const TargetCollection got = collect("D:\\TEXT\\*.NONE", true);
  ASSERT_EQ(got.files, (Files{"D:\\TEXT\\sub\\d.txt", "D:\\TEXT\\sub\\deeper\\f.txt",
                              "D:\\TEXT\\sub\\e.doc", "D:\\TEXT\\sub\\pipe",
                              "D:\\TEXT\\sub\\up"}));
  // One flag for each file in the order above. The FIFO and the link are true, the three regular
  // files are false.
  const std::vector<bool> other{false, false, false, true, true};
  for (std::size_t i = 0; i < got.files.size(); ++i)
    EXPECT_EQ(got.isWalkedOther(i), other[i]) << got.files[i];
}

// Folders nested deeper than a native path can name are reported, not
// passed over.
TEST_F(TargetFilesTest, AFolderDeeperThanAPathCanNameIsReported) {
  const std::string name(200, 'n');
  // The chain is built through folder descriptors, because mkdir and open could not take a full
  // path as long as the last ones.
  int fd = ::open((root_ / "text/sub").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  std::string dos = "D:\\TEXT\\sub";
  std::size_t nativeLength = (root_ / "text/sub").string().size();
  // PATH_MAX includes the closing null byte, so a path of that length is already too long. Each
  // level adds 201 bytes: starting from 40 with a PATH_MAX of 4096, 20 levels reach 4060 and the
  // 21st reaches 4261. Only that last folder cannot be named, hence the single failure expected
  // below.
  while (nativeLength < PATH_MAX) {
    ASSERT_EQ(mkdirat(fd, name.c_str(), 0700), 0);
    const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(fd);
    ASSERT_GE(next, 0);
    fd = next;
    dos += "\\" + name;
    nativeLength += name.size() + 1;
  }
  ::close(fd);

  const TargetCollection got = collect("D:\\TEXT\\*.NONE", true);
  ASSERT_EQ(got.folderFailures.size(), 1u);
  EXPECT_EQ(got.folderFailures[0].path, dos);
  EXPECT_EQ(got.folderFailures[0].reason, std::strerror(ENAMETOOLONG));

  // No path names the bottom of the chain: take it apart from the top.
  const fs::path top = root_ / "chain";
  const fs::path step = root_ / "step";
  fs::rename(root_ / "text/sub" / name, top);
  // Each round moves the child folder aside with everything below it, deletes the parent, which is
  // now empty, and puts the child in its place. The chain gets one level shorter each time and no
  // path used here grows long.
  while (fs::exists(top / name)) {
    fs::rename(top / name, step);
    fs::remove(top);
    fs::rename(step, top);
  }
  fs::remove(top);
}

struct NamedCase {
  const char* spec;
  const char* reason;  // empty: the named target is taken
};

TEST_F(TargetFilesTest, ANamedTargetThatIsMissingOrNoRegularFileIsReported) {
  ASSERT_EQ(mkfifo((root_ / "text/pipe").c_str(), 0600), 0);
  // The texts are copied because strerror may reuse its buffer, and the table below points into
  // these strings.
  const std::string noSuch = std::strerror(ENOENT);
  const std::string isDir = std::strerror(EISDIR);
  const NamedCase cases[] = {
      {"D:\\TEXT\\A.TXT", ""},
      {"D:\\TEXT\\*.NONE", ""},
      {"D:\\TEXT\\NOSUCH.TXT", noSuch.c_str()},
      {"D:\\TEXT\\pipe", "Is a FIFO, not a regular file"},
      {"D:\\TEXT\\sub", isDir.c_str()},
  };
  for (const NamedCase& c : cases) {
    for (bool recurse : {false, true}) {
      const TargetCollection got = collect(c.spec, recurse);
      // A wildcard that matches nothing is not a failure, unlike a plain name that does not exist.
      if (*c.reason == '\0') {
        EXPECT_TRUE(got.namedFailures.empty()) << c.spec;
        continue;
      }
      ASSERT_EQ(got.namedFailures.size(), 1u) << c.spec;
      // The path is reported just as it was given, so the lower-case "pipe" is not upper-cased.
      EXPECT_EQ(got.namedFailures[0].path, c.spec);
      EXPECT_EQ(got.namedFailures[0].reason, c.reason);
    }
  }
}

TEST_F(TargetFilesTest, AMissingDirectoryFailsWithoutReadingTheResponseFile) {
  write("list.lst", "D:\\TEXT\\A.TXT\n");
  const TargetCollection got = collect("D:\\NOPE\\*.TXT", false, "D:\\LIST.LST");
  // The response file exists and could be read, but a failed listing ends the collection before it
  // is opened.
  EXPECT_EQ(got.outcome, CollectOutcome::ListingFailed);
  EXPECT_FALSE(got.error.empty());
  EXPECT_TRUE(got.files.empty());
  EXPECT_FALSE(got.responseFileOpened);

  // An existing folder without a match is a success with no files, which callers can tell from a
  // missing folder by the outcome.
  const TargetCollection none = collect("D:\\TEXT\\*.NONE", false);
  EXPECT_EQ(none.outcome, CollectOutcome::Collected);
  EXPECT_TRUE(none.files.empty());
}

TEST_F(TargetFilesTest, ResponseFileNamesFollowTheSpecificationTargets) {
  // Some literals are split because a hex escape would otherwise swallow a following letter such
  // as D as a further hex digit.
  write("list.lst",
        "# D:\\TEXT\\COMMENT.TXT\n"
        "; D:\\TEXT\\COMMENT.TXT\n"
        "\n"
        "A.TXT,B.TXT\r\n"
        "C.TXT\x81\x40" "D.TXT\tE.TXT  F.TXT\n"
        "G.TXT\x81\x5E" "H.TXT\x81\x45" "I.TXT\n"
        "D:\\text\\sub\\*.doc\n"
        "D:\\NOPE\\*.TXT\n"
        "NOSUCH.TXT\n"
        "D:\\LIST.LST");
  const TargetCollection got = collect("D:\\TEXT\\A*.TXT", false, "D:\\LIST.LST");
  EXPECT_TRUE(got.responseFileOpened);
  // The specification's match comes first, then the listed names in file order. Plain names are
  // taken as written without checking that they exist, as NOSUCH.TXT shows. Only the wildcard is
  // expanded, and the one in the missing folder adds nothing.
  EXPECT_EQ(got.files,
            (Files{"D:\\TEXT\\A.TXT", "A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT",
                   "F.TXT", "G.TXT", "H.TXT", "I.TXT", "D:\\TEXT\\SUB\\E.DOC",
                   "NOSUCH.TXT", "D:\\LIST.LST"}));
}

TEST_F(TargetFilesTest, LongResponseLinesAreReadInPieces) {
  // A piece holds at most 254 bytes, so 300 K's become 254 and 46. In the comment line the first
  // piece is '#' and 253 L's, which leaves 260 - 253 = 7 L's to be read as a name.
  write("long", std::string(300, 'K') + "\n#" + std::string(260, 'L') + "\n");
  const TargetCollection got = collect({}, false, "D:\\LONG");
  // The second piece of the comment line is no comment.
  EXPECT_EQ(got.files, (Files{std::string(254, 'K'), std::string(46, 'K'),
                              std::string(7, 'L')}));
}

struct ResponseNameCase {
  const char* given;
  const char* present;  // native name in the drive's root, or nullptr
  bool opened;
};

// A name without an extension is tried as given and then with .lst, and a bare trailing dot counts
// as no extension. LIST.TXT has one and is not retried, so list.txt.lst stays unopened. The dot in
// DIR.X belongs to the folder and does not prevent the retry.
TEST_F(TargetFilesTest, ResponseFileIsRetriedWithLstOnce) {
  const ResponseNameCase cases[] = {
      {"D:\\LIST", "list.lst", true},
      {"D:\\LIST.", "list.lst", true},
      {"D:\\LIST", "list", true},
      {"D:\\LIST.TXT", "list.txt.lst", false},
      {"D:\\DIR.X\\LIST", "dir.x/list.lst", true},
      {"D:\\LIST", nullptr, false},
  };
  for (const ResponseNameCase& c : cases) {
    // Files from earlier rows must go first, or a leftover list.lst would let the last row open a
    // file.
    fs::remove_all(root_ / "list");
    fs::remove_all(root_ / "list.lst");
    fs::remove_all(root_ / "list.txt.lst");
    fs::remove_all(root_ / "dir.x");
    if (c.present) write(c.present, "X.TXT\n");
    const TargetCollection got = collect({}, false, c.given);
    EXPECT_EQ(got.responseFileOpened, c.opened) << c.given;
    EXPECT_EQ(got.files, c.opened ? Files{"X.TXT"} : Files{}) << c.given;
  }
}

struct SplitCase {
  const char* line;
  Files names;
};

// Runs of separators give no empty names, and a newline ends the line, so B.TXT after it is
// ignored. A '#' or ';' marks a comment only as the very first character: after a blank, "#A.TXT"
// is an ordinary name.
TEST(SplitResponseLine, SplitsAtSeparatorsWalkingWholeCharacters) {
  const SplitCase cases[] = {
      {"A.TXT,B.TXT\n", {"A.TXT", "B.TXT"}},
      {"A.TXT\x81\x40" "B.TXT", {"A.TXT", "B.TXT"}},
      {" \t,A.TXT ,, B.TXT\t", {"A.TXT", "B.TXT"}},
      {"A\x81\x5E" "B\x81\x45" "C", {"A", "B", "C"}},
      // 0x88 0x81 is one character; the 0x40 after it is no separator.
      {"\x88\x81\x40X.TXT", {"\x88\x81\x40X.TXT"}},
      // A full-width comma is not a separator.
      {"A.TXT\x81\x43" "B.TXT", {"A.TXT\x81\x43" "B.TXT"}},
      {";A.TXT", {}},
      {"#A.TXT", {}},
      {" #A.TXT", {"#A.TXT"}},
      {"\n", {}},
      {"A.TXT\nB.TXT", {"A.TXT"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitResponseLine(c.line), c.names) << c.line;
  }
}

}  // namespace
}  // namespace mzrw::search
