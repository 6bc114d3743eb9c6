/*
 * Runs both refines over a small concordance and checks the kept lines, the document state
 * afterwards and the settings that steer them. Window fills a document from searchResult,
 * rangeRequest builds the request, and RunRangeRefine or RunPositionRefine puts the kept lines in
 * the extracted set. The range refine needs the add-on library from a folder, so its tests pass
 * binDir; the position refine takes no folder and works without it. Later tests cover loading the
 * add-on, the boxes as the dialogs open, and measuring keyword 1 when it was a word group.
 */
#include "document/refine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "document/addon_loader.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "settings/profile.h"
#include "support/line_sets.h"

namespace mzrw::document {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The environment variable wins over the compiled-in folder, but an empty value counts as unset.
std::string binDir() {
  const char* fromEnv = std::getenv("MZRW_BIN_DIR");
  return fromEnv != nullptr && *fromEnv != '\0' ? fromEnv : MZRW_BIN_DIR;
}

// Keyword 1 "KW" at column 9 of every text part (eight bytes before it).
constexpr int kColumn = 9;
// Must match the "KW" that concordance puts in, or the range after keyword 1 would start at the
// wrong byte.
constexpr int kLength = 2;

// Builds one result line: a ten-byte number field, eight bytes of left context, "KW", and the
// right context with a line end. The eight bytes are checked because kColumn depends on them: the
// refine's text starts with the blank before the text part, so "KW" stands at index 1 + 8 = 9.
std::string concordance(int number, const char* left8, const char* right) {
  // Room for the widest int: 11 characters, the 3 of the bar and its blanks, and the terminator
  // make 15.
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%7d | ", number);
  const std::string before(left8);
  EXPECT_EQ(before.size(), 8u) << before;
  return prefix + before + "KW" + right + "\r\n";
}

const std::string kSepA = "-----[ A.TXT ]-----\r\n";
const std::string kSepB = "-----[ B.TXT ]-----\r\n";
const std::string kSepC = "-----[ C.TXT ]-----\r\n";
const std::string kLine1 = concordance(1, "one two ", " cat sat");
const std::string kLine2 = concordance(2, "cat dog ", " is here");
const std::string kLine3 = concordance(3, "nothing ", " at all");
const std::string kLine4 = concordance(4, "a b c d ", " concatenate");
const std::string kLine5 = concordance(5, "x y z w ", " huh? Cat");

Lines searchResult() {
  return {kSepA, kLine1, kLine2, kSepB, kLine3, kSepC, kLine4, kLine5};
}

// A document with its window state, filled as if a search had just ended. Results are read back
// with their line ends, so they compare directly with the constants above.
struct Window {
  CMzrwDoc doc;
  DocumentState state;

  explicit Window(const Lines& lines) {
    for (std::string line : lines) {
      // Taken by value in the loop because the line is shortened; it must end in the two bytes of
      // its line end.
      line.resize(line.size() - 2);  // the document adds the line end
      doc.AddSearchLine(line);
    }
    doc.setTitle("MZRW1");
    // Cleared after filling, so that a set flag later on comes from the refine under test.
    doc.setModified(false);
    state.searchType = SearchType::Kwic;
  }
  Lines extracted() const {
    return test_support::copyLines(doc.results(ResultKind::Extracted));
  }
};

RefineRequest rangeRequest(const RefineOptions& options, Lines keywords) {
  RefineRequest request;
  request.options = options;
  request.keywords = std::move(keywords);
  request.kw1Column = kColumn;
  request.kw1Length = kLength;
  request.prefixFormat = 0;
  return request;
}

// Pins the numbers handed on as codes. In both NOT pairs here the code is one minus the plain one:
// 1 becomes 0, and 12 becomes -11.
TEST(RefineCodes, BoundaryAndRangeModesFollowTheOptions) {
  struct Case {
    RefineOptions options;
    int boundary;
    int range;
  };
  RefineOptions both;
  both.both = true;
  RefineOptions frontAndBack;
  frontAndBack.mae = frontAndBack.ato = true;
  RefineOptions bothApoHyph;
  bothApoHyph.both = bothApoHyph.apo = bothApoHyph.hyph = true;
  RefineOptions beforeSentence;
  beforeSentence.reMae = beforeSentence.bummatsu = true;
  RefineOptions notBeforeSentence = beforeSentence;
  // NOT is a pair with AND, which is on by default, so AND has to be cleared along with it.
  notBeforeSentence.notSearch = true;
  notBeforeSentence.andSearch = false;
  RefineOptions notAfter;
  notAfter.notSearch = true;
  notAfter.andSearch = false;
  const Case cases[] = {
      {RefineOptions{}, 0, 1},   {both, 1, 1},
      {frontAndBack, 3, 1},      {bothApoHyph, 31, 1},
      {beforeSentence, 0, 12},   {notBeforeSentence, 0, -11},
      {notAfter, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(refineBoundaryMode(c.options), c.boundary);
    EXPECT_EQ(refineRangeMode(c.options), c.range);
  }
}

// Without stored keys AND is on and no separator choice is made; the fallback to sep belongs to
// presetRefine, not to this loader.
TEST(RefineOptionsFile, DefaultsAndAndOrNotAsOneChoice) {
  settings::Profile profile;
  RefineOptions o = loadRefineOptions(profile);
  EXPECT_TRUE(o.andSearch);
  EXPECT_FALSE(o.notSearch);
  EXPECT_FALSE(o.sep || o.sepMatched || o.reMae || o.ignoreCase);

  profile.WriteProfileInt("ExtractionOptions", "AndSearch", 0);
  profile.WriteProfileInt("ExtractionOptions", "NotSearch", 1);
  profile.WriteProfileInt("ExtractionOptions", "Sep", 1);
  o = loadRefineOptions(profile);
  EXPECT_FALSE(o.andSearch);
  EXPECT_TRUE(o.notSearch);
  EXPECT_TRUE(o.sep);

  // NotSearch is still 1 in the profile here, so both are stored as on, and AND wins.
  profile.WriteProfileInt("ExtractionOptions", "AndSearch", 1);
  o = loadRefineOptions(profile);
  EXPECT_TRUE(o.andSearch);
  EXPECT_FALSE(o.notSearch);
}

TEST(RefineOptionsFile, PositionFlagsRunFromFifthBeforeToFifthAfter) {
  settings::Profile profile;
  profile.WriteProfileInt("PositionedZuviv", "prev5", 1);
  profile.WriteProfileInt("PositionedZuviv", "kw1pos", 1);
  profile.WriteProfileInt("PositionedZuviv", "pos2", 1);
  const search::PositionFlags flags = loadPositionFlags(profile);
  search::PositionFlags expected{};
  // The index is the place plus five: prev5 is 0, keyword 1 is 5 and pos2 is 7.
  expected[0] = expected[5] = expected[7] = true;
  EXPECT_EQ(flags, expected);
}

// The range refine keeps its word or group choice in Setting, the position refine in
// ExtractionOption, which is not the section ExtractionOptions. The text is shared, so both read
// "pets".
TEST(RefineOptionsFile, KeywordChoiceLivesInTheSectionOfEachRefine) {
  settings::Profile profile;
  profile.WriteProfileString("Setting", "ExtractionWord", "pets");
  storeRefineKeywordChoice(profile, RefineKind::Position,
                           RefineKeyword{"", false, true});
  const RefineKeyword range = loadRefineKeyword(profile, RefineKind::Range);
  EXPECT_EQ(range.text, "pets");
  EXPECT_TRUE(range.word);
  EXPECT_FALSE(range.group);
  const RefineKeyword position =
      loadRefineKeyword(profile, RefineKind::Position);
  EXPECT_EQ(position.text, "pets");
  EXPECT_FALSE(position.word);
  EXPECT_TRUE(position.group);
  EXPECT_EQ(profile.GetProfileInt("ExtractionOption", "Group", 0), 1);
  EXPECT_EQ(profile.GetProfileInt("Setting", "Group", -1), -1);
}

// Text before keyword 1 is searched backwards, so its words must be reversed: "dog" becomes "god".
// The position refine compares whole places and ignores reMae.
TEST(RefineKeywords, OnlyTheRangeRefineBeforeKeyword1ReversesTheWords) {
  settings::Profile profile;
  profile.WriteProfileString("WordGroup", "pets", "dog|cat|");
  RefineOptions before;
  before.reMae = true;
  const RefineKeyword group{"pets", false, true};
  EXPECT_EQ(buildRefineKeywordList(profile, RefineKind::Range, group, before),
            (Lines{"god", "tac"}));
  EXPECT_EQ(
      buildRefineKeywordList(profile, RefineKind::Position, group, before),
      (Lines{"dog", "cat"}));
  EXPECT_EQ(buildRefineKeywordList(profile, RefineKind::Range,
                                   RefineKeyword{"cat", true, false},
                                   RefineOptions{}),
            Lines{"cat"});
}

// Only the first bar ends the number field; later bars are text. Format 10 also has a file name in
// front. Format 1 has no prefix, so the blank is put in to keep columns alike, and the bar in "abc
// | d" stays.
TEST(RefineText, StartsWithTheBlankBeforeTheTextPart) {
  EXPECT_EQ(refineLineText("      1 | abc | d\r\n", 0), " abc | d");
  EXPECT_EQ(refineLineText("A.TXT:      1 | abc\r\n", 10), " abc");
  EXPECT_EQ(refineLineText("abc | d\r\n", 1), " abc | d");
}

// Range refines through the built add-on, on the search result.
struct RangeCase {
  // Becomes part of the test's name, so it must be unique in its list and made of letters and
  // digits.
  const char* name;
  RefineOptions options;
  Lines keywords;
  Lines extracted;
};

// Lets a case state only what differs from the default options. It takes a plain function pointer,
// so the lambdas passed in cannot capture anything.
RefineOptions with(void (*set)(RefineOptions&)) {
  RefineOptions o;
  set(o);
  return o;
}

class RangeRefine : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeRefine, KeepsTheLinesWithTheKeywordInRange) {
  const RangeCase& c = GetParam();
  Window w(searchResult());
  const RefineResult result = RunRangeRefine(
      w.doc, w.state, rangeRequest(c.options, c.keywords), binDir(), nullptr);
  // Stops here on failure, because the extracted lines mean nothing unless the refine ran; the
  // error text tells what went wrong.
  ASSERT_EQ(result.outcome, RefineOutcome::Done) << result.error;
  EXPECT_EQ(w.extracted(), c.extracted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeRefine,
    testing::Values(
        RangeCase{"SubstringAfterKeyword1", {}, {"cat"}, {kLine1, kLine4}},
        RangeCase{"WholeWordAfterKeyword1",
                  with([](RefineOptions& o) { o.both = true; }),
                  {"cat"},
                  {kLine1}},
        RangeCase{"BeforeKeyword1WithReversedWord",
                  with([](RefineOptions& o) { o.reMae = true; }),
                  {"tac"},
                  {kLine2}},
        RangeCase{"IgnoringCase",
                  with([](RefineOptions& o) {
                    o.ignoreCase = true;
                    o.both = true;
                  }),
                  {"CAT"},
                  {kLine1, kLine5}},
        RangeCase{"UpToTheSentenceEnd",
                  with([](RefineOptions& o) {
                    o.ignoreCase = true;
                    o.bummatsu = true;
                  }),
                  {"cat"},
                  {kLine1, kLine4}},
        RangeCase{"NotKeepsLinesWithoutTheKeyword",
                  with([](RefineOptions& o) {
                    // The kept lines are those the plain search for "cat" leaves out. Separators
                    // are not among them, as no separator choice is on.
                    o.notSearch = true;
                    o.andSearch = false;
                  }),
                  {"cat"},
                  {kLine2, kLine3, kLine5}},
        RangeCase{"NotWithAKeywordOfEveryLineKeepsNothing",
                  with([](RefineOptions& o) {
                    // A blank follows KW in all five lines, so none is left. An empty result still
                    // counts as Done.
                    o.notSearch = true;
                    o.andSearch = false;
                  }),
                  {" "},
                  {}},
        RangeCase{"AnyWordOfTheListKeeps", {}, {"dog", "here"}, {kLine2}},
        RangeCase{"EverySeparatorWithSep",
                  with([](RefineOptions& o) { o.sep = true; }),
                  {"cat"},
                  {kSepA, kLine1, kSepB, kSepC, kLine4}},
        RangeCase{"SeparatorsOnlyBeforeKeptLinesWithSepMatched",
                  with([](RefineOptions& o) { o.sepMatched = true; }),
                  {"c"},
                  {kSepA, kLine1, kSepC, kLine4}}),
    [](const testing::TestParamInfo<RangeCase>& info) {
      return std::string(info.param.name);
    });

TEST(RangeRefineFrame, ASecondRefineRefinesTheRefinedSet) {
  Window w(searchResult());
  ASSERT_EQ(RunRangeRefine(w.doc, w.state, rangeRequest({}, {"cat"}), binDir(),
                           nullptr)
                .outcome,
            RefineOutcome::Done);
  EXPECT_EQ(w.doc.currentKind(), ResultKind::Extracted);
  EXPECT_EQ(w.state.shownKind(), ResultKind::Extracted);
  const RefineResult second = RunRangeRefine(
      w.doc, w.state, rangeRequest({}, {"sat"}), binDir(), nullptr);
  ASSERT_EQ(second.outcome, RefineOutcome::Done);
  EXPECT_EQ(second.keptLines, 1u);
  EXPECT_EQ(w.extracted(), Lines{kLine1});
  EXPECT_EQ(w.doc.results(ResultKind::SearchResult).GetCount(), 8u);
  // The set shown before the second refine was itself an extracted one, so that is what the
  // history holds.
  EXPECT_EQ(w.state.historyEntry(1), ResultKind::Extracted);
  EXPECT_TRUE(w.state.taskDone(TaskFlag::RefineDone));
  EXPECT_TRUE(w.doc.isModified());
  EXPECT_EQ(w.doc.title(), "MZRW1");
  EXPECT_FALSE(w.state.viewBusy);
}

// The left context holds "----[" in the middle of a line. With no separator choice on, a line
// taken for a separator would be dropped, so its being kept shows that it was treated as text.
TEST(RangeRefineFrame, OnlyLinesBeginningWithTheSeparatorMarkAreSeparators) {
  const std::string dashes = concordance(6, "x ----[ ", " cat");
  Window w({kSepA, dashes, kLine2});
  ASSERT_EQ(RunRangeRefine(w.doc, w.state, rangeRequest({}, {"cat"}), binDir(),
                           nullptr)
                .outcome,
            RefineOutcome::Done);
  EXPECT_EQ(w.extracted(), Lines{dashes});
}

// Both refusals come before any line is stored, so the extracted set is still empty at the end.
TEST(RangeRefineFrame, RefusesWhileBusyOrOnOtherSets) {
  Window w(searchResult());
  w.state.viewBusy = true;
  EXPECT_EQ(RunRangeRefine(w.doc, w.state, rangeRequest({}, {"cat"}),
                           binDir(), nullptr)
                .outcome,
            RefineOutcome::Busy);
  // The busy flag is cleared by hand, or the next call would be refused as busy again and not for
  // the kind of set.
  w.state.viewBusy = false;
  w.doc.SetCurrentKind(ResultKind::Colloq);
  EXPECT_EQ(RunRangeRefine(w.doc, w.state, rangeRequest({}, {"cat"}),
                           binDir(), nullptr)
                .outcome,
            RefineOutcome::NotConcordance);
  EXPECT_TRUE(w.extracted().empty());
}

// Position refines: the word at the chosen places around keyword 1.
struct PositionCase {
  const char* name;
  RefineOptions options;
  // Places count words from keyword 1: -2 is the second word before it, 0 is keyword 1 itself and
  // 1 the first word after.
  std::vector<int> places;
  Lines keywords;
  Lines extracted;
};

class PositionRefineRun : public testing::TestWithParam<PositionCase> {};

TEST_P(PositionRefineRun, KeepsTheLinesWithTheKeywordAtAChosenPlace) {
  const PositionCase& c = GetParam();
  Window w(searchResult());
  RefineRequest request = rangeRequest(c.options, c.keywords);
  // rangeRequest leaves the places unset, so they are turned on here, one flag for each listed
  // place.
  for (int place : c.places) request.positions[search::positionIndex(place)] = true;
  const RefineResult result =
      RunPositionRefine(w.doc, w.state, request, nullptr);
  ASSERT_EQ(result.outcome, RefineOutcome::Done);
  EXPECT_EQ(w.extracted(), c.extracted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionRefineRun,
    testing::Values(
        PositionCase{"SubstringOfTheFirstWordAfter", {}, {1}, {"at"},
                     {kLine1, kLine3, kLine4}},
        PositionCase{"WholeFirstWordAfter",
                     with([](RefineOptions& o) { o.both = true; }),
                     {1},
                     {"at"},
                     {kLine3}},
        PositionCase{"SecondWordBefore", {}, {-2}, {"cat"}, {kLine2}},
        PositionCase{"IgnoringCaseFindsUpperCase",
                     with([](RefineOptions& o) { o.ignoreCase = true; }),
                     {1, 2},
                     {"cat"},
                     {kLine1, kLine4, kLine5}},
        PositionCase{"SentenceEndStopsThePlaces",
                     with([](RefineOptions& o) {
                       o.ignoreCase = true;
                       o.bummatsu = true;
                     }),
                     {1, 2},
                     {"cat"},
                     {kLine1, kLine4}},
        PositionCase{"NotKeepsLinesWithoutIt",
                     with([](RefineOptions& o) {
                       o.andSearch = false;
                       o.notSearch = true;
                     }),
                     {1, 2},
                     {"cat"},
                     {kLine2, kLine3, kLine5}},
        PositionCase{"SeparatorsBeforeKeptLines",
                     with([](RefineOptions& o) { o.sepMatched = true; }),
                     {0},
                     {"KW"},
                     {kSepA, kLine1, kLine2, kSepB, kLine3, kSepC, kLine4,
                      kLine5}}),
    [](const testing::TestParamInfo<PositionCase>& info) {
      return std::string(info.param.name);
    });

// A fresh folder for one test, removed with its contents when the object goes out of scope.
class TempDir {
 public:
  TempDir() {
    // Has to be a writable array, because mkdtemp replaces the X characters in place and returns a
    // pointer into it; the path is copied out before the array is gone.
    char pattern[] = "/tmp/mzrw-refine-XXXXXX";
    const char* made = mkdtemp(pattern);
    // EXPECT and not ASSERT, since ASSERT returns from the function, which a constructor does not
    // allow in that form.
    EXPECT_NE(made, nullptr);
    path_ = made != nullptr ? made : "";
  }
  ~TempDir() {
    // The overload with an error code does not throw, which matters in a destructor. An empty path
    // means that no folder was made, so there is nothing to remove.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(AddonLoader, LoadsFromTheProgramsFolderByDefault) {
  // Both sides are made canonical, so links or relative parts in either path do not matter.
  EXPECT_EQ(fs::canonical(programDirectory()), fs::canonical(binDir()));
  AddonLibrary addon;
  ASSERT_EQ(addon.load(), AddonLoadOutcome::Loaded) << addon.error();
  // Keyword 1 begins at index 4 and is 2 long, which are the two numbers before the text in the
  // calls below. A result of 0 means the line is kept: the first argument 1 finds "cat" behind KW,
  // while 0 turns the same call into a nonzero result.
  const char text[] = " xx KW cat";
  EXPECT_EQ(addon.Zuviv(1, 0, 1, 4, 2, text, "cat"), 0);
  EXPECT_NE(addon.Zuviv(0, 0, 1, 4, 2, text, "cat"), 0);
  EXPECT_NE(addon.Zuviv(2, 0, 1, 4, 2, text, "tac"), 0);
  EXPECT_NE(addon.Zuviv(3, 0, 0, 4, 2, text, "cat"), 0);  // no such range
}

// First shows that the copied library loads, then removes it, so the missing file is the only
// difference. The refine must then fail without touching the document: old extracted lines,
// history, flags and title stay as they were.
TEST(AddonLoader, AMissingLibraryLeavesTheDocumentAndPositionRefineWorks) {
  TempDir dir;
  const fs::path copy = fs::path(dir.path()) / kAddonFileName;
  fs::copy_file(fs::path(binDir()) / kAddonFileName, copy);
  {
    // Lives in its own block, so that the library object is gone before its file is removed.
    AddonLibrary fromCopy;
    EXPECT_EQ(fromCopy.load(dir.path()), AddonLoadOutcome::Loaded);
  }
  fs::remove(copy);

  Window w(searchResult());
  w.doc.AddExtractedLine("earlier\r\n");
  // Adding a line can mark the document as changed; clearing the flag makes the check below speak
  // for the refine alone.
  w.doc.setModified(false);
  const RefineResult result = RunRangeRefine(
      w.doc, w.state, rangeRequest({}, {"cat"}), dir.path(), nullptr);
  EXPECT_EQ(result.outcome, RefineOutcome::AddonMissing);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(w.extracted(), Lines{"earlier\r\n"});
  EXPECT_EQ(w.doc.currentKind(), ResultKind::SearchResult);
  EXPECT_EQ(w.state.historyEntry(1), ResultKind::SearchResult);
  EXPECT_FALSE(w.state.taskDone(TaskFlag::RefineDone));
  EXPECT_FALSE(w.doc.isModified());
  EXPECT_EQ(w.doc.title(), "MZRW1");
  EXPECT_FALSE(w.state.viewBusy);

  // The position refine still works on the same window without the library, and its result
  // replaces the earlier extracted line.
  RefineRequest request = rangeRequest({}, {"cat"});
  request.positions[search::positionIndex(1)] = true;
  EXPECT_EQ(RunPositionRefine(w.doc, w.state, request, nullptr).outcome,
            RefineOutcome::Done);
  EXPECT_EQ(w.extracted(), (Lines{kLine1, kLine4}));
}

// The folder must hold a library file that loads but has no entry point. This is reported apart
// from a missing file, and the object must not count as loaded afterwards.
TEST(AddonLoader, ALibraryWithoutTheEntryPointIsRefused) {
  Window w(searchResult());
  const std::string noEntry = binDir() + "/no-entry";
  AddonLibrary addon;
  EXPECT_EQ(addon.load(noEntry), AddonLoadOutcome::EntryPointMissing);
  EXPECT_FALSE(addon.loaded());
  const RefineResult result = RunRangeRefine(
      w.doc, w.state, rangeRequest({}, {"cat"}), noEntry, nullptr);
  EXPECT_EQ(result.outcome, RefineOutcome::AddonEntryMissing);
  EXPECT_TRUE(w.extracted().empty());
  // The failed refine must give the window back, or later refines would be refused as busy.
  EXPECT_FALSE(w.state.viewBusy);
  EXPECT_EQ(w.doc.title(), "MZRW1");
}

}  // namespace
}  // namespace mzrw::document

namespace mzrw::document {
namespace {

struct OpeningCase {
  const char* name;
  const char* file;  // section ExtractionOptions and the keyword choice
  RefineOptions expected;
  // Expected word choice; group is expected to be its opposite, so it needs no field of its own.
  bool word = true;
};

// Like with, but starts from what the dialogs show when nothing is stored, so a case lists only
// its differences from that.
RefineOptions opening(void (*set)(RefineOptions&)) {
  RefineOptions o;
  o.sep = true;  // the dialogs' fallback separator choice
  set(o);
  return o;
}

// Compares the boxes that depend on one another. reMae, bummatsu and ignoreCase are left out, so a
// difference in them would not show here.
bool sameChoice(const RefineOptions& a, const RefineOptions& b) {
  return a.both == b.both && a.mae == b.mae && a.ato == b.ato &&
         a.alnum == b.alnum && a.hyph == b.hyph && a.apo == b.apo &&
         a.andSearch == b.andSearch && a.notSearch == b.notSearch &&
         a.sep == b.sep && a.sepMatched == b.sepMatched;
}

class RefineOpening : public testing::TestWithParam<OpeningCase> {};

TEST_P(RefineOpening, PresetsTheBoxesAsTheDialogsOpen) {
  const OpeningCase& c = GetParam();
  const settings::Profile profile = settings::Profile::fromBytes(c.file);
  // The same file text must give the same boxes for both refines, which is why cases about the
  // keyword choice fill both sections.
  for (const RefineKind kind : {RefineKind::Range, RefineKind::Position}) {
    const RefinePreset preset = presetRefine(profile, kind);
    EXPECT_TRUE(sameChoice(preset.options, c.expected));
    EXPECT_EQ(preset.keyword.word, c.word);
    // Exactly one of the two may be on, even when the file has both on or both off.
    EXPECT_NE(preset.keyword.word, preset.keyword.group);
  }
}

// Contradictory files are settled on opening: AND wins over NOT, every separator over matched
// only, and word over group. Delimiters without a position box are cleared.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefineOpening,
    testing::Values(
        OpeningCase{"NoSectionGivesAndAndEverySeparator", "", opening([](RefineOptions&) {})},
        OpeningCase{"AndAndNotBothOnGiveAnd",
                    "[ExtractionOptions]\nAndSearch=1\nNotSearch=1\n",
                    opening([](RefineOptions&) {})},
        OpeningCase{"DelimitersNeedABoundaryBox",
                    "[ExtractionOptions]\nHyph=1\nApo=1\nAlnum=1\n",
                    opening([](RefineOptions&) {})},
        OpeningCase{"ABoundaryBoxTurnsTheFirstDelimiterOn",
                    "[ExtractionOptions]\nMae=1\nHyph=1\n",
                    opening([](RefineOptions& o) {
                      // The file does not mention Alnum; it comes on because Mae is on, and Hyph
                      // may then stay.
                      o.mae = o.alnum = o.hyph = true;
                    })},
        OpeningCase{"MatchedSeparatorsAloneStay",
                    "[ExtractionOptions]\nSepMatched=1\nNotSearch=1\nAndSearch=0\n",
                    opening([](RefineOptions& o) {
                      // Takes back the fallback set by opening, since a stored matched-only choice
                      // is valid by itself.
                      o.sep = false;
                      o.sepMatched = true;
                      o.andSearch = false;
                      o.notSearch = true;
                    })},
        OpeningCase{"BothSeparatorChoicesGiveEverySeparator",
                    "[ExtractionOptions]\nSep=1\nSepMatched=1\n"
                    "[Setting]\nWord=1\nGroup=1\n[ExtractionOption]\nWord=0\nGroup=0\n",
                    opening([](RefineOptions&) {})},
        OpeningCase{"AGroupChoiceStays",
                    "[Setting]\nWord=0\nGroup=1\n[ExtractionOption]\nWord=0\nGroup=1\n",
                    opening([](RefineOptions&) {}), false}),
    [](const testing::TestParamInfo<OpeningCase>& info) {
      return std::string(info.param.name);
    });

// The last argument is the length used when no group word fits. At index 3 "goes" wins over "go"
// with 4 bytes, "WENT" matches without regard to case, and "gone" gives 2, because a word end is
// not required. "xyz", or a column past the end of the text, gives the fallback 8.
TEST(Keyword1Length, IsTheLongestGroupWordAtTheColumn) {
  const std::vector<std::string> group = {"go", "goes", "went"};
  // Text as the refine sees it: keyword 1 at index 3.
  EXPECT_EQ(keyword1LengthAt(" a goes on", 3, group, 8), 4);
  EXPECT_EQ(keyword1LengthAt(" a go on", 3, group, 8), 2);
  EXPECT_EQ(keyword1LengthAt(" a WENT on", 3, group, 8), 4);
  EXPECT_EQ(keyword1LengthAt(" a gone", 3, group, 8), 2);
  EXPECT_EQ(keyword1LengthAt(" a xyz", 3, group, 8), 8);
  EXPECT_EQ(keyword1LengthAt(" a", 9, group, 8), 8);

  // The group is stored as GO, so looking up "go" below also shows that group names match without
  // regard to case. "went" is only a member and no group name, so it stands for itself.
  const settings::Profile profile = settings::Profile::fromBytes(
      "[WordGroup]\nGO=go|goes|went\n");
  EXPECT_EQ(keyword1Words(profile, "GO", true), group);
  EXPECT_EQ(keyword1Words(profile, "went", true), std::vector<std::string>{"went"});
  // Typed as a word, keyword 1 is that word, whatever group shares its name.
  EXPECT_EQ(keyword1Words(profile, "go", false), std::vector<std::string>{"go"});
  // Restored from a work file, which does not say: the group counts.
  EXPECT_EQ(keyword1Words(profile, "go", std::nullopt), group);
}

// Keyword 1 was the group "KWS" of "KW" and "KWABC": the range after
// keyword 1 starts behind the word each line holds, so "ABC" inside the
// longer keyword is not taken for the refine keyword.
TEST(RangeRefineFrame, MeasuresTheRangeFromEachLinesOwnKeyword1) {
  const std::string shortHit = concordance(1, "one two ", " ABC end");
  // Here "ABC" belongs to keyword 1. Measured as "KWABC" it is 5 long and the range is " end";
  // measured as "KW" the line would wrongly be kept.
  const std::string longHit = concordance(2, "one two ", "ABC end");
  Window w({shortHit, longHit});
  RefineRequest request = rangeRequest({}, {"ABC"});
  request.kw1Length = 3;  // the group's name
  request.keyword1Words = {"KW", "KWABC"};
  ASSERT_EQ(RunRangeRefine(w.doc, w.state, request, binDir(), nullptr).outcome,
            RefineOutcome::Done);
  EXPECT_EQ(w.extracted(), Lines{shortHit});
}

}  // namespace
}  // namespace mzrw::document
