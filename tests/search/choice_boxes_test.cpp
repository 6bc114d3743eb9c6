#include "search/choice_boxes.h"

#include <array>

#include <gtest/gtest.h>

namespace mzrw::search {
namespace {

struct ClickCase {
  const char* name;
  std::array<int, 3> after;  // the boxes once the click toggled one
  std::size_t clicked;
  std::size_t fallback;
  std::array<int, 3> expected;
};

class ChoiceClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ChoiceClick, LeavesExactlyOneBoxChecked) {
  const ClickCase& c = GetParam();
  std::array<int, 3> boxes = c.after;
  applyChoiceClick(boxes, c.clicked, c.fallback);
  EXPECT_EQ(boxes, c.expected);
}

// Three boxes: AND, OR, NOT with AND as the fallback, as the KWOC dialog has
// them; two-box pairs are the same with the third box left at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceClick,
    ::testing::Values(
        ClickCase{"CheckingOrUnchecksTheOthers", {1, 1, 0}, 1, 0, {0, 1, 0}},
        ClickCase{"UncheckingTheOnlyAndChecksItAgain", {0, 0, 0}, 0, 0, {1, 0, 0}},
        ClickCase{"UncheckingTheOnlyNotChecksAnd", {0, 0, 0}, 2, 0, {1, 0, 0}},
        ClickCase{"UncheckingAndOfAndPlusNotLeavesNot", {0, 0, 1}, 0, 0, {0, 0, 1}},
        ClickCase{"UncheckingNotOfAndPlusNotLeavesAnd", {1, 0, 0}, 2, 0, {1, 0, 0}},
        ClickCase{"CheckingOrOfAndPlusNotLeavesOr", {1, 1, 1}, 1, 0, {0, 1, 0}},
        // A word/group pair falls back on the clicked box.
        ClickCase{"UncheckingTheCheckedGroupBoxLeavesItChecked", {0, 0, 0}, 1, 1, {0, 1, 0}},
        ClickCase{"CheckingTheGroupBoxUnchecksTheWordBox", {1, 1, 0}, 1, 1, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mzrw::search
