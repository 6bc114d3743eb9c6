// The word list task of a result window: the set it shows, what it leaves
// alone when there is nothing to count, and what a work file keeps of it.
#include "document/word_list.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/save_text.h"
#include "document/work_file.h"
#include "platform/drive_table.h"
#include "settings/profile.h"

namespace mzrw::document {
namespace {

namespace fs = std::filesystem;

// Runs the word list task on a temporary folder mounted as drive D: and checks the set, the view
// state and the saved forms it leaves. SetUp writes one text of five words and gives the document
// one concordance line, so that there is a search result to go back to. The tests call run() with
// a file specification and then look at both doc_ and state_, because each answers for the shown
// kind and the two must agree.
class WordListTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string folder = (fs::temp_directory_path() / "wordlist_XXXXXX").string();
    // mkdtemp replaces the X's of folder in place, so root_ can be taken from it only after this
    // call.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    root_ = folder;
    std::ofstream(root_ / "A.TXT", std::ios::binary) << "a rose is a rose\n";
    drives_.setRoot(4, root_.string());  // D:
    std::string line = "A.TXT    1 | a rose";
    doc_.AddSearchLine(line);
    state_.searchType = SearchType::Kwic;
  }
  void TearDown() override { fs::remove_all(root_); }

  WordListReport run(std::string specification) {
    WordListFiles files;
    files.targetSpecification = std::move(specification);
    return runWordListTask(doc_, state_, drives_, files, WordListOptions{}, nullptr);
  }

  fs::path root_;
  platform::DriveTable drives_;
  CMzrwDoc doc_;
  DocumentState state_;
};

TEST_F(WordListTaskTest, TheListIsShownAndTheConcordanceCommandsWaitForTheConcordance) {
  const WordListReport report = run("D:\\*.TXT");
  ASSERT_EQ(report.task.outcome, TaskOutcome::Done);
  EXPECT_EQ(report.filesRead, 1u);
  EXPECT_EQ(doc_.currentKind(), ResultKind::WordList);
  EXPECT_EQ(state_.shownKind(), ResultKind::WordList);
  EXPECT_FALSE(state_.viewBusy);
  const CExStringList& list = doc_.results(ResultKind::WordList);
  ASSERT_EQ(list.GetCount(), 1u + 3u + 3u);  // heading, a rose is, rule and two totals
  // Of the 5 words, "a" and "rose" occur twice each, 2 / 5 = 40.0000 percent, and share rank 1;
  // "is", with 1 / 5 = 20.0000 percent, has rank 3 because the tie uses up rank 2.
  EXPECT_EQ(list.at(1), "       1          2    40.0000  a\r\n");
  EXPECT_EQ(list.at(2), "       1          2    40.0000  rose\r\n");
  EXPECT_EQ(list.at(3), "       3          1    20.0000  is\r\n");
  EXPECT_FALSE(canPostProcess(state_, doc_, false));
  EXPECT_TRUE(canShowKind(doc_, ResultKind::WordList));
  goBack(state_, doc_);
  EXPECT_TRUE(canPostProcess(state_, doc_, false));
  EXPECT_FALSE(canMakeWordList(state_, true));
}

TEST_F(WordListTaskTest, NothingToCountChangesNothing) {
  // The first specification names a folder that exists but holds no match, the second a folder
  // that does not exist.
  for (const char* specification : {"D:\\*.DOC", "D:\\NO\\*.TXT"}) {
    const WordListReport report = run(specification);
    EXPECT_NE(report.task.outcome, TaskOutcome::Done) << specification;
    EXPECT_EQ(report.filesRead, 0u);
    EXPECT_TRUE(doc_.results(ResultKind::WordList).IsEmpty());
    EXPECT_EQ(doc_.currentKind(), ResultKind::SearchResult);
    EXPECT_EQ(state_.shownKind(), ResultKind::SearchResult);
  }
}

TEST_F(WordListTaskTest, AWorkFileKeepsTheConcordanceAndPointsItsHistoryAwayFromTheList) {
  ASSERT_EQ(run("D:\\*.TXT").task.outcome, TaskOutcome::Done);
  // Saving everything as text takes the list too, with its heading.
  SaveTextOptions all;
  all.dispOnly = false;
  all.saveAll = true;
  const std::string text = buildTextFile(doc_, all, nullptr);
  EXPECT_NE(text.find("===[ \x92\x50\x8c\xea\x83\x8a\x83\x58\x83\x67 ]===\r\n"), std::string::npos);

  doc_.SetSearchInfo(state_.kw1Column, 1, "rose", "", state_.viewState, 0);
  std::string bytes;
  ASSERT_TRUE(encodeWorkFile(doc_, bytes).ok());
  CMzrwDoc loaded;
  ASSERT_TRUE(decodeWorkFile(bytes, loaded).ok());
  EXPECT_TRUE(loaded.results(ResultKind::WordList).IsEmpty());
  EXPECT_EQ(loaded.results(ResultKind::SearchResult).GetCount(), 1u);
  EXPECT_EQ(loaded.currentKind(), ResultKind::SearchResult);
  // The list was the shown set when the search state was stored, but the file carries no list; a
  // history entry still naming it would open the view on an empty set.
  EXPECT_EQ(loaded.searchInfo().viewState[0], toInt(ResultKind::SearchResult));
}

}  // namespace
}  // namespace mzrw::document
