// mzrw-cli --plot: the dispersion plot of the concordance, SVG or PNG by the
// file's ending, with each hit's tick at its line within its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// A.TXT: 10 lines, cat on lines 3 and 8. B.TXT: 4 lines, cat on the last.
// C.TXT: a line of 5000 bytes, which the search reads as three lines, between
// cat on line 1 and on line 5.
void writeCorpus(const CliSandbox& box) {
  box.writeCorpusFile("A.TXT", "a\nb\nthe cat\nd\ne\nf\ng\ncat\ni\nj\n");
  box.writeCorpusFile("B.TXT", "a\nb\nc\na cat\n");
  box.writeCorpusFile("C.TXT", "cat\n" + std::string(5000, 'x') + "\ncat\n");
  // Directory gives the search its folder, so the runs below pass only --file and no --dir.
  box.writeIni("[Setting]\nDirectory=D:\\\n");
}

struct Rect {
  int x, y, width, height;
};

// Finds a rect only when x, y, width and height come first, in this order and as whole numbers; a
// rect written otherwise is skipped without an error. The result keeps the order of the SVG text,
// which the bar test relies on when it pairs bars with files.
std::vector<Rect> rectsOf(const std::string& svg) {
  std::vector<Rect> rects;
  // The delimiter re is needed because the pattern itself holds )" after each group, which would
  // end a plain raw string.
  const std::regex rect(R"re(<rect x="(\d+)" y="(\d+)" width="(\d+)" height="(\d+)")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), rect); it != std::sregex_iterator();
       ++it) {
    rects.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]),
                     std::stoi((*it)[4])});
  }
  return rects;
}

TEST(CliPlot, SvgHasABarPerFileAndATickAtEachHitsLine) {
  CliSandbox box;
  writeCorpus(box);
  const CliRun run = box.run({"kwic", "--kw1", "cat", "--file", "*.TXT", "--plot", "plot.svg"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string svg = box.readFile("plot.svg");
  ASSERT_NE(svg.find("<svg"), std::string::npos);
  for (const char* name : {"D:\\A.TXT", "D:\\B.TXT", "D:\\C.TXT"})
    EXPECT_NE(svg.find(name), std::string::npos) << name;

  // Bars are 600 wide; ticks one pixel, at (line - 0.5) / lines of the bar.
  std::vector<Rect> bars;
  // Keyed by y: a tick belongs to the bar that starts at the same height, and within a row the
  // ticks keep the order they are drawn in.
  std::map<int, std::vector<int>> ticksAtRow;
  for (const Rect& r : rectsOf(svg)) {
    // Size alone tells bars from ticks, and a rect of any other size is ignored. A change to the
    // drawn sizes must be made here too, or no bar is found.
    if (r.width == 600 && r.height == 16) bars.push_back(r);
    if (r.width == 1 && r.height == 16) ticksAtRow[r.y].push_back(r.x);
  }
  // Must stop the test on a wrong count, since expected[i] below is read without a bounds check.
  ASSERT_EQ(bars.size(), 3u);
  // Worked from (line - 0.5) / lines * 600. A.TXT: 2.5 / 10 gives 150 and 7.5 / 10 gives 450.
  // B.TXT: 3.5 / 4 gives 525. C.TXT: 0.5 / 5 gives 60 and 4.5 / 5 gives 540.
  const std::vector<std::vector<int>> expected{{150, 450}, {525}, {60, 540}};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    std::vector<int> offsets;
    // Taking off the bar's own x keeps the left margin out of the comparison. A bar without ticks
    // gets an empty list from operator[] and so fails the comparison below.
    for (int x : ticksAtRow[bars[i].y]) offsets.push_back(x - bars[i].x);
    EXPECT_EQ(offsets, expected[i]) << "bar " << i;
  }
}

TEST(CliPlot, PngIsThePictureOfTheSvg) {
  CliSandbox box;
  writeCorpus(box);
  // The ending is in capitals on purpose: it must pick the PNG writer just as .png does.
  ASSERT_EQ(box.run({"kwic", "--kw1", "cat", "--file", "*.TXT", "--plot", "plot.PNG"}).status, 0);
  ASSERT_EQ(box.run({"kwic", "--kw1", "cat", "--file", "*.TXT", "--plot", "plot.svg"}).status, 0);
  const std::string png = box.readFile("plot.PNG");
  // Signature 8, chunk length 4, chunk type 4, width 4 and height 4 make 24 bytes, so the reads up
  // to png[23] below stay inside the string.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Reads four bytes, highest first, as PNG stores its numbers: 00 00 02 58 gives 600. The casts
  // to unsigned char keep a byte of 0x80 or more from being sign-extended over the others.
  auto be32 = [&png](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) |
           (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  std::smatch box_;
  // The match keeps iterators into this string, so it has to be a named variable that lives until
  // box_ is last read.
  const std::string svg = box.readFile("plot.svg");
  ASSERT_TRUE(std::regex_search(svg, box_, std::regex(R"re(viewBox="0 0 (\d+) (\d+)")re")));
  // PNG puts the IHDR chunk first, so its width lies at byte 16 and its height at byte 20. Both
  // must equal the viewBox, that is, one pixel for each SVG unit.
  EXPECT_EQ(be32(16), static_cast<unsigned>(std::stoi(box_[1])));
  EXPECT_EQ(be32(20), static_cast<unsigned>(std::stoi(box_[2])));
}

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits. The message is only a part that the error output must contain.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  const char* message;
};

class CliPlotRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CliPlotRefused, SaysWhyAndWritesNoPlot) {
  CliSandbox box;
  writeCorpus(box);
  const CliRun run = box.run(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  // A case asks for at most one of these two files, so an empty read has to stand for a file that
  // was never written.
  EXPECT_EQ(box.readFile("plot.png"), "");
  EXPECT_EQ(box.readFile("plot.jpg"), "");
}

// The cases cover the file's ending, the kind of command, the set left after the last step and the
// target's folder. writeCorpus makes no folder corpus/x, so the last case fails on opening the
// file; only the path before the reason is compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliPlotRefused,
    ::testing::Values(
        RefusedCase{"OtherEnding", {"kwic", "--kw1", "cat", "--plot", "plot.jpg"},
                    "--plot plot.jpg: the name must end in .png or .svg"},
        RefusedCase{"Kwoc", {"kwoc", "--kw1", "cat", "--plot", "plot.png"},
                    "--plot draws the hits of a KWIC concordance"},
        RefusedCase{"WordList", {"words", "--plot", "plot.png"}, "--plot belongs to a search"},
        RefusedCase{"CollocationTable",
                    {"kwic", "--kw1", "cat", "--then", "colloc", "--plot", "plot.png"},
                    "--plot: the set shown is not a KWIC concordance"},
        RefusedCase{"FolderForPlot", {"kwic", "--kw1", "cat", "--plot", "corpus/x/plot.png"},
                    "corpus/x/plot.png: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliPlot, WithoutThePlotWriterBesideItSaysSoAndFails) {
  CliSandbox box;
  writeCorpus(box);
  // A copy of the program in a folder without the module: the search still
  // runs, the plot is refused with the loader's reason.
  const std::string lone = box.path("lone/mzrw-cli");
  // The folder has to exist first, as copy_file makes no parent folders.
  std::filesystem::create_directories(box.path("lone"));
  std::filesystem::copy_file(cliBinary(), lone);
  // The third argument names the program to run in place of the usual one, here the copy that has
  // no module beside it.
  const CliRun run = box.run({"kwic", "--kw1", "cat", "--plot", "plot.png"}, {}, lone);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("the plot writer could not be loaded"), std::string::npos) << run.err;
  EXPECT_EQ(box.readFile("plot.png"), "");
}

struct WarningCase {
  const char* name;
  std::vector<std::string> args;
  const char* warning;
};

class CliPlotWarns : public ::testing::TestWithParam<WarningCase> {};

// These are warnings, not refusals: the status stays 0 and an SVG is still written. Each case adds
// its own arguments to one common plot command.
TEST_P(CliPlotWarns, DrawsWhatIsKnownAndSaysWhatIsNot) {
  CliSandbox box;
  writeCorpus(box);
  std::vector<std::string> args{"kwic", "--kw1", "cat", "--file", "*.TXT", "--plot", "plot.svg"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find(GetParam().warning), std::string::npos) << run.err;
  EXPECT_NE(box.readFile("plot.svg").find("<svg"), std::string::npos);
}

// The 5 hits are two in A.TXT, one in B.TXT and two in C.TXT; sorted without tags, none can be
// placed. With a bare file name as the tag the hits can still be grouped, but the file's length is
// not known, so the bar ends at the last hit.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliPlotWarns,
    ::testing::Values(
        WarningCase{"SortedWithoutTags", {"--sort", "R1"},
                    "--plot: 5 hits name no file and are left out"},
        WarningCase{"FileNameTags", {"--set", "Options/TagFName=1"},
                    "--plot: A.TXT: the tag names no whole path; its bar ends at its last hit"},
        WarningCase{"NoLineNumbers", {"--set", "Options/LineNumber=1"},
                    "--plot: the lines show no line numbers"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::cli::testing
