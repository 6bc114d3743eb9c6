/*
 * Checks how command line arguments become search options, profile keys and a response file, and
 * which arguments are answered without starting the program. The switch cases run from a table
 * through one parameterised test, each with a fresh profile. The other tests look at the options
 * in memory, at tokens that must have no effect, and at paths resolved through a drive table.
 */
#include "app/command_line.h"
#include "app/standalone_answer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/drive_table.h"
#include "search/search_options.h"
#include "search/search_request.h"
#include "settings/profile.h"

namespace mzrw::app {
namespace {

// One row of the switch table: the arguments as passed, and the keys that must be in the profile
// afterwards. Keys that are not listed are not checked.
struct SwitchCase {
  std::vector<std::string> arguments;
  std::vector<std::pair<const char*, int>> written;  // Options keys
};

class CommandLineSwitches : public testing::TestWithParam<SwitchCase> {};

// The profile starts empty, so a key that is found must come from the switches. An empty drive
// table is enough, as no row names a path.
TEST_P(CommandLineSwitches, WriteTheirOptionKeys) {
  const SwitchCase& c = GetParam();
  search::SearchOptions options;
  search::SearchRequest request;
  settings::Profile profile;
  applyCommandLine(c.arguments, options, request, profile, platform::DriveTable());
  for (const auto& [key, value] : c.written) {
    EXPECT_TRUE(profile.hasKey("Options", key)) << key;
    // No row expects -99, so the fallback for a missing key can never pass for a written value.
    EXPECT_EQ(profile.GetProfileInt("Options", key, -99), value) << key;
  }
}

// A minus turns off only the letter before it: "/BI-" sets Beep to 1 and IgnoreCase to 0. The /F
// and /T rows list all five keys of their group, because choosing one form must also write 0 to
// the others. Rows with "-" in front show that it works like "/", and "-f2" that case does not
// matter.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, CommandLineSwitches,
    testing::Values(
        SwitchCase{{"/B"}, {{"Beep", 1}}},
        SwitchCase{{"/B-"}, {{"Beep", 0}}},
        SwitchCase{{"/BI-"}, {{"Beep", 1}, {"IgnoreCase", 0}}},
        SwitchCase{{"-i"}, {{"IgnoreCase", 1}}},
        SwitchCase{{"/D"}, {{"CRLF", 1}, {"NoCRLF", 0}}},
        SwitchCase{{"/D-"}, {{"CRLF", 0}, {"NoCRLF", 0}}},
        SwitchCase{{"/F"},
                   {{"Separator", 1}, {"SepMatched", 0}, {"NoSeparator", 0}, {"TagAsIs", 0}, {"TagFName", 0}}},
        SwitchCase{{"/F1"},
                   {{"Separator", 1}, {"SepMatched", 1}, {"NoSeparator", 0}, {"TagAsIs", 0}, {"TagFName", 0}}},
        SwitchCase{{"-f2"},
                   {{"Separator", 0}, {"SepMatched", 0}, {"NoSeparator", 1}, {"TagAsIs", 0}, {"TagFName", 0}}},
        SwitchCase{{"/T1"},
                   {{"Separator", 0}, {"SepMatched", 0}, {"NoSeparator", 0}, {"TagAsIs", 0}, {"TagFName", 1}}},
        SwitchCase{{"/T"},
                   {{"Separator", 0}, {"SepMatched", 0}, {"NoSeparator", 0}, {"TagAsIs", 1}, {"TagFName", 0}}},
        // One argument may hold several tokens, as a single command line does.
        SwitchCase{{"/B- /I"}, {{"Beep", 0}, {"IgnoreCase", 1}}},
        // The last of two choices of one key wins.
        SwitchCase{{"/B", "/B-"}, {{"Beep", 0}}}));

// The line end marker has no key in the table above, so it is checked here, along with the fields
// in memory.
TEST(CommandLine, SwitchesSetTheOptionsInMemoryToo) {
  search::SearchOptions options;
  search::SearchRequest request;
  settings::Profile profile;
  applyCommandLine(std::vector<std::string>{"/D", "/F2", "/I"}, options, request, profile,
                   platform::DriveTable());
  EXPECT_EQ(options.CRLF, 1);
  EXPECT_EQ(options.LineEndMarker, " ");
  EXPECT_EQ(options.NoSeparator, 1);
  EXPECT_EQ(options.Separator, 0);
  EXPECT_EQ(options.IgnoreCase, 1);
  // Uses the same options again, so the marker has to change back from a blank to a slash.
  applyCommandLine(std::vector<std::string>{"/D-"}, options, request, profile, platform::DriveTable());
  EXPECT_EQ(options.LineEndMarker, "/");
}

// Covers unknown letters, a plain word, a digit as a switch and a lone sign. An empty profile
// afterwards proves that not even a default value was written.
TEST(CommandLine, UnknownLettersAndOtherTokensChangeNothing) {
  search::SearchOptions options;
  search::SearchRequest request;
  settings::Profile profile;
  applyCommandLine(std::vector<std::string>{"/XYZ", "word", "/9", "-"}, options, request, profile,
                   platform::DriveTable());
  EXPECT_EQ(profile.bytes(), "");
  EXPECT_TRUE(request.responseFile.empty());
}

// Needs MZRW_HOME in the environment, since the test creates its files below that folder. Drive D
// is mapped to the new folder, so the same file can be named by a DOS path or a native one.
TEST(CommandLine, AtTokenNamesTheResponseFile) {
  const std::filesystem::path root = std::filesystem::path(std::getenv("MZRW_HOME")) / "drive-d";
  std::filesystem::create_directories(root / "data");
  // The names on disk are lower case while the first argument is upper case, so the test can tell
  // typed spelling from stored spelling.
  std::ofstream(root / "data" / "list.lst") << "A.TXT\n";
  const platform::DriveTable drives = platform::DriveTable::fromEntries({{"D", root.string()}});
  search::SearchOptions options;
  search::SearchRequest request;
  settings::Profile profile;
  applyCommandLine(std::vector<std::string>{"@D:\\DATA\\LIST.LST"}, options, request, profile,
                   drives);
  // The path is split after its last backslash, which stays with the directory, and the typed
  // upper case is kept.
  EXPECT_EQ(request.responseDirectory, "D:\\DATA\\");
  EXPECT_EQ(request.responseFile, "LIST.LST");
  // The response file is an input of the next search dialog, not an option.
  EXPECT_EQ(profile.bytes(), "");

  // A native path is taken in its DOS form, names as they are spelled.
  applyCommandLine(std::vector<std::string>{"@" + (root / "data" / "list.lst").string()}, options,
                   request, profile, drives);
  // Here the drive letter replaces the mapped root, and the rest keeps the lower case of the
  // native path.
  EXPECT_EQ(request.responseDirectory, "D:\\data\\");
  EXPECT_EQ(request.responseFile, "list.lst");
}

}  // namespace
}  // namespace mzrw::app

namespace {

// --help and --version answer without a window; anything else starts the
// program as before.
TEST(StandaloneAnswer, HelpAndVersionAloneAnswer) {
  // Each array starts with the program name, as argv does, so the count passed below includes it.
  const char* help[] = {"mzrw", "--help"};
  const char* version[] = {"mzrw", "--version"};
  const char* switches[] = {"mzrw", "/B"};
  const char* both[] = {"mzrw", "--help", "/B"};
  // An assertion rather than an expectation, because the next line dereferences the answer.
  ASSERT_TRUE(mzrw::app::standaloneAnswer(2, help));
  EXPECT_NE(mzrw::app::standaloneAnswer(2, help)->find("/B"), std::string::npos);
  // A match at position 0 means that the answer starts with the program name and a blank.
  EXPECT_EQ(mzrw::app::standaloneAnswer(2, version)->rfind("mzrw ", 0), 0u);
  EXPECT_FALSE(mzrw::app::standaloneAnswer(2, switches));
  // One further argument is enough to withhold the answer, even though --help comes first.
  EXPECT_FALSE(mzrw::app::standaloneAnswer(3, both));
  // With a count of 1 only the program name is valid, so --help must not be read although the
  // array holds it.
  EXPECT_FALSE(mzrw::app::standaloneAnswer(1, help));
}

}  // namespace
