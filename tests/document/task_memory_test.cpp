// Memory running out in the middle of a task that fills a set: the task
// says so and every set, the set shown and the view's state stay as they
// were, instead of a set that silently lacks its last lines. And the sort
// says when its line limit leaves lines out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/post_processing.h"
#include "document/refine.h"
#include "document/task_report.h"
#include "settings/profile.h"
#include "support/failing_allocations.h"
#include "support/line_sets.h"

namespace mzrw::document {
namespace {

using Lines = std::vector<std::string>;
using mzrw::testing::FailingAllocations;

std::string binDir() {
  const char* fromEnv = std::getenv("MZRW_BIN_DIR");
  return fromEnv != nullptr && *fromEnv != '\0' ? fromEnv : MZRW_BIN_DIR;
}

// Keyword 1 "KW" at column 9; every line has other words, so every task
// makes a line or a row of its own for each.
std::string concordance(int number) {
  char line[64];
  std::snprintf(line, sizeof line, "%7d | w%06d KW x%06d y", number, number, number);
  return line;
}

struct Window {
  CMzrwDoc doc;
  DocumentState state;

  explicit Window(int lines) {
    for (int i = 1; i <= lines; ++i) {
      std::string line = concordance(i);
      doc.AddSearchLine(line);
    }
    doc.AddExtractedLine("earlier extracted\r\n");
    doc.AddSortedLine("earlier sorted\r\n");
    doc.AddColloqLine("earlier colloq\r\n");
    doc.AddSpreadsheetLine("earlier row\r\n");
    doc.setTitle("MZRW1");
    state.searchType = SearchType::Kwic;
    state.kw1Column = 9;
    state.stopAtSentenceEnd = true;
    state.spreadsheetDisplay = true;
  }
};

struct Snapshot {
  std::vector<Lines> sets;
  ResultKind shown;
  std::string title;
  ViewStateBlock viewState;
  bool stopAtSentenceEnd;
  bool spreadsheetDisplay;
  bool viewBusy;

  explicit Snapshot(const Window& w)
      : shown(w.doc.currentKind()),
        title(w.doc.title()),
        viewState(w.state.viewState),
        stopAtSentenceEnd(w.state.stopAtSentenceEnd),
        spreadsheetDisplay(w.state.spreadsheetDisplay),
        viewBusy(w.state.viewBusy) {
    for (int kind = 0; kind < kResultKindCount; ++kind)
      sets.push_back(test_support::copyLines(w.doc.results(static_cast<ResultKind>(kind))));
  }
  bool operator==(const Snapshot&) const = default;
};

struct TaskCase {
  const char* name;
  // Runs the task; true and the lines held when it ran out of memory.
  std::function<std::pair<bool, std::uint64_t>(Window&)> run;
};

RefineRequest refineRequest() {
  RefineRequest request;
  request.keywords = {"x"};
  request.kw1Column = 9;
  request.kw1Length = 2;
  request.positions[search::positionIndex(1)] = true;
  return request;
}

std::pair<bool, std::uint64_t> ranOut(const TaskReport& report) {
  return {report.outOfMemory(), report.linesHeld};
}

std::pair<bool, std::uint64_t> ranOut(const RefineResult& result) {
  return {result.outcome == RefineOutcome::OutOfMemory, result.linesHeld};
}

const settings::Profile kProfile = settings::Profile::fromBytes("");

const TaskCase kTasks[] = {
    {"Sort",
     [](Window& w) {
       SortOptions options;
       options.maxLine16 = "-1";
       return ranOut(runSortTask(w.doc, w.state, options, nullptr));
     }},
    {"Collocation",
     [](Window& w) { return ranOut(runCollocationTask(w.doc, w.state, {}, nullptr)); }},
    {"Conversion",
     [](Window& w) {
       return ranOut(runConversionTask(w.doc, w.state, {}, kProfile, nullptr));
     }},
    {"PositionRefine",
     [](Window& w) {
       return ranOut(RunPositionRefine(w.doc, w.state, refineRequest(), nullptr));
     }},
    {"RangeRefine",
     [](Window& w) {
       return ranOut(RunRangeRefine(w.doc, w.state, refineRequest(), binDir(), nullptr));
     }},
};

class TaskMemory : public ::testing::TestWithParam<TaskCase> {};

TEST_P(TaskMemory, RunningOutIsReportedAndChangesNothing) {
  constexpr int kLines = 20000;
  Window w(kLines);
  const Snapshot before(w);
  std::pair<bool, std::uint64_t> outcome;
  {
    // Every set of 20,000 lines needs blocks larger than this, even one
    // that only names the lines of another (four bytes a line).
    const FailingAllocations failing(64 * 1024);
    outcome = GetParam().run(w);
    EXPECT_GT(FailingAllocations::refused(), 0u);
  }
  EXPECT_TRUE(outcome.first);
  EXPECT_EQ(outcome.second, kLines + 4u);
  EXPECT_TRUE(Snapshot(w) == before);

  // With memory back the same task goes through.
  EXPECT_FALSE(GetParam().run(w).first);
  EXPECT_FALSE(Snapshot(w) == before);
}

INSTANTIATE_TEST_SUITE_P(Tasks, TaskMemory, ::testing::ValuesIn(kTasks),
                         [](const auto& info) { return std::string(info.param.name); });

struct CutCase {
  const char* maxLine16;
  int lines;
  std::optional<SetCut> cut;
};

class SortCut : public ::testing::TestWithParam<CutCase> {};

// Separators count for neither number: they never enter the sorted set.
TEST_P(SortCut, IsReportedOnlyWhenLinesAreLeftOut) {
  const CutCase& c = GetParam();
  Window w(0);
  for (int i = 1; i <= c.lines; ++i) {
    std::string separator = "-----[ A.TXT ]-----";
    w.doc.AddSearchLine(separator);
    std::string line = concordance(i);
    w.doc.AddSearchLine(line);
  }
  SortOptions options;
  options.maxLine16 = c.maxLine16;
  const TaskReport report = runSortTask(w.doc, w.state, options, nullptr);
  EXPECT_EQ(report.outcome, TaskOutcome::Done);
  ASSERT_EQ(report.sortCut.has_value(), c.cut.has_value());
  if (c.cut) {
    EXPECT_EQ(report.sortCut->kept, c.cut->kept);
    EXPECT_EQ(report.sortCut->total, c.cut->total);
    EXPECT_EQ(w.doc.results(ResultKind::Sorted).GetCount(), c.cut->kept);
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, SortCut,
                         ::testing::Values(CutCase{"3", 6, SetCut{4, 6}},
                                           CutCase{"3", 4, std::nullopt},
                                           CutCase{"0", 2, SetCut{1, 2}},
                                           CutCase{"19000", 19002, SetCut{19001, 19002}},
                                           CutCase{"-1", 30, std::nullopt}));

TEST(SortCutMessage, NamesTheNumbersAndTheKeyThatRaisesThem) {
  EXPECT_EQ(sortCutMessage(SetCut{19001, 65035}),
            "sort: the first 19,001 of 65,035 lines sorted; raise Sort/MaxLine16 "
            "(up to 19000, or -1 for every line)");
}

}  // namespace
}  // namespace mzrw::document
