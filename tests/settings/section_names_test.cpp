/*
 * Checks two things about a section name: whether it is a known one, and which known name lies
 * nearest to a mistyped one. The second searches what knownSections() returns, and an empty result
 * means that nothing was near enough.
 */
#include "settings/section_names.h"

#include <string_view>

#include <gtest/gtest.h>

namespace mzrw::settings {
namespace {

TEST(SectionNames, KnownSectionsIgnoreAsciiCase) {
  EXPECT_TRUE(isKnownSection("Options"));
  EXPECT_TRUE(isKnownSection("recent file list"));
  EXPECT_TRUE(isKnownSection("EXECPROG26"));
  EXPECT_TRUE(isKnownSection("Drives"));
  EXPECT_FALSE(isKnownSection("ExecProg27"));
  // One letter short is already unknown, though nearestName offers Options for the same slip
  // below.
  EXPECT_FALSE(isKnownSection("Option"));
  EXPECT_FALSE(isKnownSection(""));
}

TEST(SectionNames, TheNearestIsASlipAwayOrNone) {
  struct Case {
    std::string_view typed;
    std::string_view nearest;  // empty: none near enough
  };
  const Case cases[] = {
      {"Optoins", "Options"},        // two letters swapped
      {"option", "Options"},         // one left out, case ignored
      {"KWOCOption", "KWOCOptions"},
      {"Sotr", "Sort"},
      {"Srt", "Sort"},
      {"WordGruop", "WordGroup"},
      {"Zzzzzzzz", ""},
      {"X", ""},
      {"Colours", "Color"},          // two edits in seven letters
      {"Keywords", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestName(c.typed, knownSections()), c.nearest) << c.typed;
  }
}

}  // namespace
}  // namespace mzrw::settings
