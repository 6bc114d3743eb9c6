/*
 * Checks how a line of shown result text leads back to a file and a line number, and how these
 * become an editor's arguments. A table of cases drives locateHit, which gets the shown lines, the
 * index of one and a prefix format, and yields a tag with a line number as text, or nothing.
 * hitFile turns such a tag into a path through the drive table. editorArguments splits a command
 * line and fills the path and the number into its macros.
 */
#include "document/hit_location.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/drive_table.h"

namespace mzrw::document {
namespace {

using Lines = std::vector<std::string>;

struct HitCase {
  const char* name;
  Lines lines;
  std::size_t index;
  int prefixFormat;
  // Empty when neither the line's own prefix nor a separator above it names a file.
  std::optional<HitLocation> expected;
};

// googletest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class LocateHit : public testing::TestWithParam<HitCase> {};

TEST_P(LocateHit, ReadsTheFileAndLineFromTheShownText) {
  const HitCase& c = GetParam();
  const std::optional<HitLocation> hit = locateHit(c.lines, c.index, c.prefixFormat);
  // Must stop the test on a mismatch, as the lines below read both optionals. Once past it, a
  // missing hit means that none was expected.
  ASSERT_EQ(hit.has_value(), c.expected.has_value());
  if (!hit) return;
  EXPECT_EQ(hit->tag, c.expected->tag);
  EXPECT_EQ(hit->lineNumber, c.expected->lineNumber);
}

// The tag is just the text between the brackets, without the blanks beside them.
const std::string kSepA = "-----[ C:\\TEXT\\A.TXT ]-----\r\n";
const std::string kSepB = "-----[ C:\\TEXT\\B.TXT ]-----\r\n";

// Formats 10, 20 and 11 carry the tag in the line itself, so their cases need no separator. Format
// 1 has no prefix: in "3 +!rm x | y" the 3 is text and the line number stays 1, whereas format 0
// reads "x+12 | y" as 12. The names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocateHit,
    testing::Values(
        HitCase{"LineNumberUnderItsSeparator",
                {kSepA, "     12 | text\r\n"}, 1, 0, HitLocation{"C:\\TEXT\\A.TXT", "12"}},
        HitCase{"TheLastSeparatorAboveCounts",
                {kSepA, "      3 | a\r\n", kSepB, "      7 | b\r\n"}, 3, 0,
                HitLocation{"C:\\TEXT\\B.TXT", "7"}},
        HitCase{"ASeparatorOpensItsFileAtLine1", {kSepA, "      3 | a\r\n", kSepB}, 2, 0,
                HitLocation{"C:\\TEXT\\B.TXT", "1"}},
        HitCase{"BelowTheLastLineTheLastSeparatorsFileAtLine1",
                {kSepA, "      3 | a\r\n"}, 5, 0, HitLocation{"C:\\TEXT\\A.TXT", "1"}},
        HitCase{"NoSeparatorNoFile", {"     12 | text\r\n"}, 0, 0, std::nullopt},
        HitCase{"Format10KeepsTheTagsLeadingBlanks",
                {"   A.TXT:     12 | text\r\n"}, 0, 10, HitLocation{"   A.TXT", "12"}},
        HitCase{"Format20", {"LONGNAME.TXT(    12) | text\r\n"}, 0, 20,
                HitLocation{"LONGNAME.TXT", "12"}},
        HitCase{"Format11HasNoLineNumber", {"B.TXT | text\r\n"}, 0, 11,
                HitLocation{"B.TXT", "1"}},
        HitCase{"Format1TakesTheSeparatorsFile", {kSepA, "text without prefix\r\n"}, 1, 1,
                HitLocation{"C:\\TEXT\\A.TXT", "1"}},
        HitCase{"Format1WithoutSeparatorAndMarker", {"text without prefix\r\n"}, 0, 1,
                std::nullopt},
        HitCase{"Format1CorpusTextIsNoLineNumber", {kSepA, "!touch PWNED | Fulton\r\n"}, 1, 1,
                HitLocation{"C:\\TEXT\\A.TXT", "1"}},
        HitCase{"Format1DigitsFollowedByTextAreNoLineNumber",
                {kSepA, "3 +!rm x | y\r\n"}, 1, 1, HitLocation{"C:\\TEXT\\A.TXT", "1"}},
        HitCase{"Format0KeepsTheDigitsThePrefixEndsIn", {kSepA, "x+12 | y\r\n"}, 1, 0,
                HitLocation{"C:\\TEXT\\A.TXT", "12"}},
        HitCase{"Format0WithoutDigitsIsLine1", {kSepA, "+!cmd | y\r\n"}, 1, 0,
                HitLocation{"C:\\TEXT\\A.TXT", "1"}},
        HitCase{"AnUnknownFormatPassesDigitsOnly", {kSepA, "-c!x | y\r\n"}, 1, 7,
                HitLocation{"C:\\TEXT\\A.TXT", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The file stays one argument in spite of its blanks, with or without quotes around the macro.
// Macros work in either case, but in "%f %F" the second one stays as it is. An empty command line
// yields the file alone.
TEST(EditorArguments, ReplaceTheMacrosInsideTheArguments) {
  const HitLocation hit{"C:\\TEXT\\A.TXT", "12"};
  const std::string file = "/corpus/my file; $(rm -rf x).txt";
  struct Case {
    const char* cmdLine;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"%F /L%R", {file, "/L12"}},
      {"+%R '%F'", {"+12", file}},
      {"%F", {file}},
      {"", {file}},
      {"%f %F", {file, "%F"}},
      {"--line=%r -- %f", {"--line=12", "--", file}},
  };
  for (const Case& c : cases) {
    const platform::SplitCommandLine split = editorArguments(c.cmdLine, file, hit);
    ASSERT_TRUE(split.arguments) << c.cmdLine;
    EXPECT_EQ(*split.arguments, c.arguments) << c.cmdLine;
  }
  // An unclosed quote yields no argument list at all, so callers must test the optional before
  // reading it.
  EXPECT_FALSE(editorArguments("'%F", file, hit).arguments);
}

// A relative name gets "./" in front, so that an editor can't take "-n" or "+!touch x.txt" for an
// option. An absolute path begins with a slash already and is left alone, and leading blanks are
// kept as part of the name.
TEST(EditorArguments, ARelativeFileNeverBeginsWithADashOrAPlus) {
  const HitLocation hit{"x", "3"};
  const std::pair<const char*, const char*> cases[] = {
      {"+!touch x.txt", "./+!touch x.txt"},
      {"-n", "./-n"},
      {"A.TXT", "./A.TXT"},
      {"   A.TXT", "./   A.TXT"},
      {"/abs/-n", "/abs/-n"},
  };
  for (const auto& [file, expected] : cases) {
    EXPECT_EQ(*editorArguments("+%R %F", file, hit).arguments,
              (std::vector<std::string>{"+3", expected}))
        << file;
    EXPECT_EQ(*editorArguments("", file, hit).arguments, (std::vector<std::string>{expected}))
        << file;
  }
}

// Only the tags with a drive letter change here. A bare name comes back as it is, leading blanks
// included, since they may belong to the file's name.
TEST(HitFile, ADosTagIsMappedThroughTheDriveTable) {
  const platform::DriveTable drives;  // C: is /
  EXPECT_EQ(hitFile(drives, "C:\\"), "/");
  EXPECT_EQ(hitFile(drives, "C:\\ETC\\HOSTNAME"), "/etc/hostname");
  EXPECT_EQ(hitFile(drives, "A.TXT"), "A.TXT");
  EXPECT_EQ(hitFile(drives, "   A.TXT"), "   A.TXT");
}

}  // namespace
}  // namespace mzrw::document
