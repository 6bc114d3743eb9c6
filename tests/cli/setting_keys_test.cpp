/*
 * Fills one Profile through the program's own option writers, then walks the sections that --set
 * checks and looks up each key found there in that section's table. Most writers are handed what
 * their matching reader returns from the same profile, so they store a full set of values without
 * the test naming the keys. The writes must all come before the walk. A writer not called here
 * leaves its keys unchecked, so a new one has to be added to the list.
 */
#include "cli/setting_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "document/collocation.h"
#include "document/collocation_stats.h"
#include "document/concordance_sort.h"
#include "document/refine.h"
#include "document/refine_choices.h"
#include "document/save_text.h"
#include "document/spreadsheet.h"
#include "document/word_list.h"
#include "search/search_dialog_choices.h"
#include "search/search_options.h"
#include "search/search_request.h"
#include "settings/profile.h"
#include "settings/section_names.h"

namespace mzrw::cli {
namespace {

// Every key the program writes into a checked section is one --set takes:
// a key added to a dialog's options without the table would be refused.
TEST(SettingKeys, EveryKeyTheProgramWritesIsInTheTable) {
  settings::Profile profile;
  document::writeSortOptions(profile, document::readSortOptions(profile));
  document::writeMoreSortKeys(profile, {{2, true}, {-1, false}});
  document::writeCollocationOptions(profile, document::readCollocationOptions(profile));
  document::writeCollStatsOptions(profile, document::readCollStatsOptions(profile));
  document::saveSpreadsheetOptions(profile, document::loadSpreadsheetOptions(profile));
  document::SaveTextOptions::read(profile).write(profile);
  document::writeWordListOptions(profile, document::readWordListOptions(profile));
  const document::RefineOptions refine = document::loadRefineOptions(profile);
  document::saveRangeRefineDialog(profile, refine, {"x", true, true}, 0);
  document::savePositionRefineDialog(profile, refine, document::loadPositionFlags(profile));
  for (auto kind : {document::RefineKind::Range, document::RefineKind::Position})
    document::storeRefineKeywordChoice(profile, kind, {"x", true, false});
  search::saveKwocDialogChoice(profile, search::loadKwocDialogChoice(profile));
  search::saveKwocContextChoice(profile, search::loadKwocContextChoice(profile));
  search::SearchOptions options;
  search::loadOptions(profile, options);
  search::savePositionedKwic(profile, search::loadPositionedKwic(profile));
  search::saveRegexOptions(profile, search::RegexOptions{});
  search::SearchRequest request;
  search::loadSearchSettings(profile, request);
  search::saveSearchSettings(profile, request);
  search::saveWordGroupChoice(profile, search::WordGroupChoice{});

  // Counts the keys compared. Without the lower bound after the loops, a profile that stayed empty
  // would pass with nothing checked.
  std::size_t written = 0;
  for (const SectionKeys& section : checkedSections()) {
    EXPECT_TRUE(settings::isKnownSection(section.section)) << section.section;
    for (const auto& [key, value] : profile.sectionEntries(section.section)) {
      ++written;
      // EXPECT rather than ASSERT, so that one run names every key missing from the tables.
      EXPECT_TRUE(std::any_of(section.keys.begin(), section.keys.end(),
                              [&](const SettingKey& k) { return k.key == key; }))
          << section.section << "/" << key;
    }
  }
  EXPECT_GT(written, 60u);
  // Section names are found whatever their case, and both spellings lead to the same entry. A
  // section outside the checked ones gives a null pointer.
  EXPECT_EQ(checkedSection("sort"), checkedSection("Sort"));
  EXPECT_EQ(checkedSection("Drives"), nullptr);
}

}  // namespace
}  // namespace mzrw::cli
