/*
 * Checks the lists of recent inputs from the stored keys to memory and back. Histories keeps one
 * list per kind, newest first, while the Profile stores each list under keys that end in a letter
 * from A to Z. LoadHistories fills the lists, RecordInHistory moves or adds one text at the head,
 * and SaveHistories writes them out. SaveSearchSettings joins these steps: it writes the settings,
 * records the inputs of the request, stores the lists and flushes the profile. The pick list is a
 * sorted copy for choosing and is tested apart.
 */
#include "search/histories.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/search_request.h"
#include "settings/profile.h"

namespace mzrw::search {
namespace {

using Entries = std::vector<std::string>;

settings::Profile profileFrom(std::string_view text) {
  return settings::Profile::fromBytes(text);
}

TEST(Histories, LoadKeepsStoredOrderAndDropsEmptyAndCaseRepeats) {
  // A gap does not end the reading: Keyword1C is empty, yet Keyword1D is loaded, and Keyword2Z is
  // found although no earlier letter exists. WORD repeats Word in another case, so the first
  // spelling stays.
  const settings::Profile profile = profileFrom(
      "[History]\r\nKeyword1A=Word\r\nKeyword1B=WORD\r\nKeyword1C=\r\n"
      "Keyword1D=other\r\nKeyword2Z=last\r\n"
      "[FileHistory]\r\nFilenameB=*.TXT\r\nDirectoryA=C:\\TEXT\\\r\n"
      "[ResFileHistory]\r\nResFileA=LIST.RES\r\nResFileDirA=C:\\RES\\\r\n"
      "[Extraction]\r\nKeywordA=refine\r\n");
  Histories histories;
  // Loading must replace what a list held before, so this entry may not survive.
  histories.entries(HistoryKind::Keyword1).push_back("stale");
  LoadHistories(profile, histories);
  EXPECT_EQ(histories.entries(HistoryKind::Keyword1), (Entries{"Word", "other"}));
  EXPECT_EQ(histories.entries(HistoryKind::Keyword2), (Entries{"last"}));
  EXPECT_EQ(histories.entries(HistoryKind::Filename), (Entries{"*.TXT"}));
  EXPECT_EQ(histories.entries(HistoryKind::Directory), (Entries{"C:\\TEXT\\"}));
  EXPECT_EQ(histories.entries(HistoryKind::ResFile), (Entries{"LIST.RES"}));
  EXPECT_EQ(histories.entries(HistoryKind::ResFileDir), (Entries{"C:\\RES\\"}));
  EXPECT_EQ(histories.entries(HistoryKind::Extraction), (Entries{"refine"}));
}

TEST(Histories, SettingsWithoutHistorySectionsGiveEmptyHistories) {
  Histories histories;
  // Keyword1 in the Setting section is the current input, not a history, and must not leak into
  // one.
  LoadHistories(profileFrom("[Setting]\r\nKeyword1=x\r\n"), histories);
  for (const HistorySlots& slots : historySlots()) {
    EXPECT_TRUE(histories.entries(slots.kind).empty()) << slots.stem;
  }
}

// The list starts as `before`, `text` is recorded, and `after` is the full result, so both order
// and spelling are compared. `name` becomes part of the test's name and may hold only letters,
// digits and underscores.
struct RecordCase {
  const char* name;
  Entries before;
  std::string text;
  Entries after;
};

class RecordInHistoryCases : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordInHistoryCases, PutsTheTextAtTheHead) {
  const RecordCase& c = GetParam();
  Histories histories;
  // The list is set directly, so the starting state does not depend on the function under test.
  histories.entries(HistoryKind::Directory) = c.before;
  RecordInHistory(histories, HistoryKind::Directory, c.text);
  EXPECT_EQ(histories.entries(HistoryKind::Directory), c.after);
}

// A repeat is found without regard to ASCII case, and the stored spelling wins: recording TWO
// moves Two to the head and does not rewrite it.
INSTANTIATE_TEST_SUITE_P(
    Histories, RecordInHistoryCases,
    testing::Values(
        RecordCase{"NewTextGoesFirst", {"b", "c"}, "a", {"a", "b", "c"}},
        RecordCase{"IntoEmpty", {}, "a", {"a"}},
        RecordCase{"EntryInOtherCaseMovesWithItsOwnCase",
                   {"one", "Two", "three"}, "TWO", {"Two", "one", "three"}},
        RecordCase{"HeadStaysHead", {"a", "b"}, "A", {"a", "b"}},
        RecordCase{"LastMovesToHead", {"a", "b", "c"}, "c", {"c", "a", "b"}},
        RecordCase{"EmptyTextIsNotKept", {"a"}, "", {"a"}},
        // Only ASCII letters fold: full-width Ａ and ａ are two entries.
        RecordCase{"FullWidthLettersDoNotFold", {"\x82\x60"}, "\x82\x81",
                   {"\x82\x81", "\x82\x60"}}),
    [](const testing::TestParamInfo<RecordCase>& info) {
      return std::string(info.param.name);
    });

TEST(Histories, TwentySeventhEntryStaysInMemoryButIsNotStored) {
  Histories histories;
  // Each new text goes to the head, so kw26 ends up first and kw0 last. Keys A to Z take kw26 down
  // to kw1; kw0 at index 26 has no letter left and is lost on reload.
  for (int i = 0; i < 27; ++i) {
    RecordInHistory(histories, HistoryKind::Keyword1, "kw" + std::to_string(i));
  }
  ASSERT_EQ(histories.entries(HistoryKind::Keyword1).size(), 27u);
  settings::Profile profile;
  SaveHistories(profile, histories);
  EXPECT_EQ(profile.GetProfileString("History", "Keyword1A"), "kw26");
  EXPECT_EQ(profile.GetProfileString("History", "Keyword1Z"), "kw1");
  Histories reloaded;
  LoadHistories(profile, reloaded);
  ASSERT_EQ(reloaded.entries(HistoryKind::Keyword1).size(), 26u);
  EXPECT_EQ(reloaded.entries(HistoryKind::Keyword1).back(), "kw1");
}

TEST(Histories, ShortHistoryLeavesLaterKeysAsTheyWere) {
  std::string text = "[FileHistory]\r\n";
  for (char letter = 'A'; letter <= 'J'; ++letter) {
    // Index 8 is the X after the eight letters of Filename; it is replaced by the key's letter.
    text += std::string("FilenameX=old").replace(8, 1, 1, letter) + "\r\n";
  }
  settings::Profile profile = profileFrom(text);
  Histories histories;
  histories.entries(HistoryKind::Filename) = {"a", "b", "c"};
  // Three entries write keys A to C only. Saving does not clear the later keys, so a shorter list
  // leaves old values behind it in the profile.
  SaveHistories(profile, histories);
  EXPECT_EQ(profile.GetProfileString("FileHistory", "FilenameC"), "c");
  for (const char* key : {"FilenameD", "FilenameG", "FilenameJ"}) {
    EXPECT_EQ(profile.GetProfileString("FileHistory", key), "old") << key;
  }
}

// File inputs are fixed so that tests vary only the keywords. The response file is empty but its
// folder is not, which shows that each input is recorded on its own.
SearchRequest requestOf(std::string keyword1, std::string keyword2) {
  SearchRequest request;
  request.keyword1 = std::move(keyword1);
  request.keyword2 = std::move(keyword2);
  request.fileName = "*.TXT";
  request.directory = "C:\\CORPUS\\";
  request.responseFile = "";
  request.responseDirectory = "C:\\RES\\";
  return request;
}

TEST(SaveSearchSettings, WritesSettingThenRecordsAndStoresTheInputs) {
  const std::string path = testing::TempDir() + "histories-save.ini";
  // A file left by an earlier run would otherwise be there before the save.
  std::remove(path.c_str());
  settings::Profile profile(path);
  Histories histories;
  SearchRequest request = requestOf("word", "near");
  request.keyword2IsWord = true;
  ASSERT_TRUE(SaveSearchSettings(profile, request, histories, true, true));
  EXPECT_EQ(profile.GetProfileString("Setting", "Keyword1"), "word");
  EXPECT_EQ(profile.GetProfileString("Setting", "Keyword2"), "near");
  EXPECT_EQ(profile.GetProfileString("Setting", "ResFile"), "");
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(profile.GetProfileInt("Setting", "KW2_Tango", -1), 1);
  EXPECT_EQ(profile.GetProfileString("History", "Keyword1A"), "word");
  EXPECT_EQ(profile.GetProfileString("History", "Keyword2A"), "near");
  EXPECT_EQ(profile.GetProfileString("FileHistory", "FilenameA"), "*.TXT");
  EXPECT_EQ(profile.GetProfileString("FileHistory", "DirectoryA"), "C:\\CORPUS\\");
  // An empty input is written to Setting but never becomes a history entry, so no key appears for
  // it.
  EXPECT_FALSE(profile.hasKey("ResFileHistory", "ResFileA"));
  EXPECT_EQ(profile.GetProfileString("ResFileHistory", "ResFileDirA"), "C:\\RES\\");
  // Flushed: the file on disk holds the same.
  EXPECT_EQ(settings::Profile::load(path).bytes(), profile.bytes());
  std::remove(path.c_str());
}

TEST(SaveSearchSettings, GroupKeywordsAndEmptyKeyword2LeaveKeywordHistories) {
  settings::Profile profile;
  Histories histories;
  histories.entries(HistoryKind::Keyword1) = {"old1"};
  histories.entries(HistoryKind::Keyword2) = {"old2"};
  // The first flag is false, so groupname is not recorded although it is not empty. The second is
  // true, but an empty keyword 2 adds nothing.
  ASSERT_TRUE(SaveSearchSettings(profile, requestOf("groupname", ""), histories,
                                 false, true));
  EXPECT_EQ(histories.entries(HistoryKind::Keyword1), (Entries{"old1"}));
  EXPECT_EQ(histories.entries(HistoryKind::Keyword2), (Entries{"old2"}));
}

TEST(SaveSearchSettings, SeveralSearchesKeepTheMostRecentFirst) {
  settings::Profile profile;
  Histories histories;
  // The list grows as alpha; beta, alpha; then ALPHA brings alpha back to the head in its first
  // spelling; gamma goes before both. The file name is recorded four times and stays one entry.
  for (const char* keyword : {"alpha", "beta", "ALPHA", "gamma"}) {
    ASSERT_TRUE(SaveSearchSettings(profile, requestOf(keyword, ""), histories,
                                   true, true));
  }
  EXPECT_EQ(histories.entries(HistoryKind::Keyword1),
            (Entries{"gamma", "alpha", "beta"}));
  EXPECT_EQ(profile.GetProfileString("History", "Keyword1A"), "gamma");
  EXPECT_EQ(profile.GetProfileString("History", "Keyword1B"), "alpha");
  EXPECT_EQ(profile.GetProfileString("History", "Keyword1C"), "beta");
  EXPECT_EQ(histories.entries(HistoryKind::Filename), (Entries{"*.TXT"}));
}

TEST(SaveSearchSettings, RefineStartRecordsTheFilesAgainButNoKeyword) {
  settings::Profile profile;
  Histories histories;
  histories.entries(HistoryKind::Filename) = {"A.TXT", "*.TXT"};
  histories.entries(HistoryKind::Keyword1) = {"kept"};
  // The refine keyword is recorded by the caller beforehand; the save below only stores it along
  // with the other lists.
  RecordInHistory(histories, HistoryKind::Extraction, "refine");
  ASSERT_TRUE(SaveSearchSettings(profile, requestOf("word", "two"), histories,
                                 false, false));
  EXPECT_EQ(histories.entries(HistoryKind::Filename), (Entries{"*.TXT", "A.TXT"}));
  EXPECT_EQ(histories.entries(HistoryKind::Keyword1), (Entries{"kept"}));
  EXPECT_EQ(profile.GetProfileString("Extraction", "KeywordA"), "refine");
}

TEST(SaveSearchSettings, FailedFlushIsReportedWithItsReason) {
  // No folder can be created under /proc, so the flush fails whatever rights the test runs with.
  settings::Profile profile("/proc/mzrw-no-such-folder/MZRW.INI");
  Histories histories;
  std::string error;
  EXPECT_FALSE(SaveSearchSettings(profile, requestOf("w", ""), histories, true,
                                  false, &error));
  EXPECT_FALSE(error.empty());
}

TEST(HistoryPickList, SortsIgnoringCaseAndSkipsEmptyAndRepeats) {
  // Of beta and BETA the first one given stays. alpha2 is no repeat of Alpha and sorts right after
  // it.
  EXPECT_EQ(historyPickList({"beta", "", "Alpha", "BETA", "gamma", "alpha2"}),
            (Entries{"Alpha", "alpha2", "beta", "gamma"}));
}

}  // namespace
}  // namespace mzrw::search
