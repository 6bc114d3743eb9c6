/*
 * Builds the word list as a result set and carries its options between a profile and a struct.
 * runWordListTask collects the target files, lets countWordsOfFiles fill one WordFrequencies, has
 * wordList order and trim it, lays the rows out with wordListLines and hands the finished set to
 * the document. The new set is shown only when the guarded part returns Done. Both returns go
 * through the lambda done, which puts back the title and clears the busy flag set at the start.
 */
#include "document/word_list.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "settings/profile.h"

namespace mzrw::document {
namespace {

// Ends the guarded part early; the caller then skips showKind, so the view stays on what it showed
// before.
TaskReport refused() {
  TaskReport report;
  report.outcome = TaskOutcome::Refused;
  return report;
}

constexpr std::string_view kSection = "WordList";
constexpr std::string_view kOptionsSection = "Options";
// "　計数中", as the collocation count shows it.
constexpr std::string_view kCountingTitle = "　計数中";

// "    順位       頻度    割合(%)  単語" in CP932: the columns of the lines below.
constexpr std::string_view kHeading =
    "    \x8f\x87\x88\xca       \x95\x70\x93\x78    \x8a\x84\x8d\x87(%)  "
    "\x92\x50\x8c\xea\r\n";
constexpr std::string_view kRule = "=========================\r\n";
// " : のべ語数" and " : 異なり語数" in CP932.
constexpr std::string_view kTokenLabel = " : \x82\xcc\x82\xd7\x8c\xea\x90\x94\r\n";
constexpr std::string_view kTypeLabel = " : \x88\xd9\x82\xc8\x82\xe8\x8c\xea\x90\x94\r\n";

// A lookup in two levels: the key in section Options, or `fallback` when it is absent there,
// becomes the default for the same key in section WordList. With 1 in Options and 0 in WordList
// the result is false. Only exactly 1 counts as on.
bool flag(const settings::Profile& profile, std::string_view key, bool fallback) {
  const int programWide =
      profile.GetProfileInt(kOptionsSection, key, fallback ? 1 : 0);
  return profile.GetProfileInt(kSection, key, programWide) == 1;
}

// The number is right-aligned in ten columns; a longer one widens the line, and even twenty digits
// fit the buffer.
std::string countLine(std::uint64_t count, std::string_view label) {
  char number[32];
  std::snprintf(number, sizeof number, "%10llu", static_cast<unsigned long long>(count));
  std::string line = number;
  line += label;
  return line;
}

}  // namespace

WordListOptions readWordListOptions(const settings::Profile& profile) {
  WordListOptions options;
  options.order = profile.GetProfileInt(kSection, "Order", 0) == 1
                      ? WordListOrder::Alphabetical
                      : WordListOrder::Frequency;
  // The clamp has to come before the cast: a stored -5 becomes 1, where the cast alone would give
  // a huge minimum that leaves out every word.
  options.minimum =
      static_cast<std::uint64_t>(std::max(profile.GetProfileInt(kSection, "MinFreq", 1), 1));
  options.european = profile.GetProfileInt(kSection, "European", 0) != 0;
  const text::WordModel programWide = search::wordModelRule(profile);
  options.words.morphemes = flag(profile, "WordModel", programWide.morphemes);
  options.words.baseForm = flag(profile, "WordForm", programWide.baseForm);
  options.words.skipSymbols = flag(profile, "SkipSymbols", programWide.skipSymbols);
  return options;
}

void writeWordListOptions(settings::Profile& profile, const WordListOptions& options) {
  profile.WriteProfileInt(kSection, "Order",
                          options.order == WordListOrder::Alphabetical ? 1 : 0);
  // The cap of 1073741824 keeps the value within int; a larger minimum could turn negative and be
  // read back as 1.
  profile.WriteProfileInt(kSection, "MinFreq",
                          static_cast<int>(std::min<std::uint64_t>(options.minimum, 1u << 30)));
  profile.WriteProfileInt(kSection, "European", options.european ? 1 : 0);
  // The three model flags are stored as resolved, so from now on section WordList decides them and
  // later changes in Options no longer reach the word list.
  profile.WriteProfileInt(kSection, "WordModel", options.words.morphemes ? 1 : 0);
  profile.WriteProfileInt(kSection, "WordForm", options.words.baseForm ? 1 : 0);
  profile.WriteProfileInt(kSection, "SkipSymbols", options.words.skipSymbols ? 1 : 0);
}

std::vector<std::string> wordListLines(const std::vector<WordFrequency>& list,
                                       const WordFrequencies& counts, WordListOrder order) {
  std::vector<std::string> lines;
  // Four more than the words: the heading, the rule and the two totals.
  lines.reserve(list.size() + 4);
  lines.emplace_back(kHeading);
  const std::uint64_t tokens = counts.tokens();
  std::uint64_t rank = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // A row keeps the rank of the row before when their counts are equal, which relies on equal
    // counts being adjacent: 9, 5, 5, 2 rank 1, 2, 2, 4. In word order the rank is just the row
    // number.
    if (order == WordListOrder::Alphabetical || i == 0 || list[i].count != list[i - 1].count)
      rank = i + 1;
    // The share is of all words counted, including those below the minimum, so the column may add
    // up to less than 100. A count of 3 in 8 tokens prints 37.5000; the test for zero avoids a
    // division by zero.
    const double percent = tokens == 0 ? 0.0
                                       : static_cast<double>(list[i].count) * 100.0 /
                                             static_cast<double>(tokens);
    char numbers[80];
    std::snprintf(numbers, sizeof numbers, "%8llu %10llu %10.4f  ",
                  static_cast<unsigned long long>(rank),
                  static_cast<unsigned long long>(list[i].count), percent);
    // The word is appended outside the fixed buffer because its length has no bound here.
    std::string line = numbers;
    line += list[i].word;
    line += "\r\n";
    lines.push_back(std::move(line));
  }
  lines.emplace_back(kRule);
  lines.push_back(countLine(tokens, kTokenLabel));
  lines.push_back(countLine(counts.types(), kTypeLabel));
  return lines;
}

WordListReport runWordListTask(CMzrwDoc& doc, DocumentState& state,
                               const platform::DriveTable& drives, const WordListFiles& files,
                               const WordListOptions& options, search::RunControl* control) {
  WordListReport report;
  state.viewBusy = true;
  doc.SetTitleSuffix(kCountingTitle);
  // Captures report by reference and returns a copy, so report.task must be assigned before this
  // is called.
  const auto done = [&] {
    doc.RestoreTitle();
    state.viewBusy = false;
    return report;
  };
  report.task = guardTaskMemory(doc, [&] {
    search::TargetCollection collection = search::CollectTargetFiles(
        drives, files.targetSpecification, files.recurse, files.responsePath, control);
    if (collection.outcome == search::CollectOutcome::ListingFailed) {
      report.listingFailed = true;
      report.listingError = collection.error;
      return refused();
    }
    report.responseError = collection.responseError;
    for (const auto* failures : {&collection.namedFailures, &collection.folderFailures})
      report.unread.insert(report.unread.end(), failures->begin(), failures->end());
    search::TargetFileList readable;
    // isWalkedOther goes by the index in collection.files, so the filter must run over that list.
    // Files it flags are neither counted nor added to the unread ones.
    for (std::size_t i = 0; i < collection.files.size(); ++i)
      if (!collection.isWalkedOther(i)) readable.push_back(collection.files[i]);

    WordFrequencies counts(options.european, options.words);
    const WordCountReport counted =
        countWordsOfFiles(drives, readable, files.encoding, counts, control);
    report.unread.insert(report.unread.end(), counted.unread.begin(), counted.unread.end());
    report.filesRead = counted.filesRead;
    // The flag is read again besides counted.stopped, so that a stop raised outside the count,
    // such as while the files were collected, refuses the list too.
    report.stopped = counted.stopped || (control != nullptr && control->StopRequested);
    if (report.stopped || report.filesRead == 0) return refused();

    // The set is complete before setWordList takes it, so running out of memory while the lines
    // are built leaves the held list as it was.
    CExStringList set;
    for (std::string& line :
         wordListLines(wordList(counts, options.order, options.minimum), counts, options.order))
      set.AddTail(std::move(line));
    doc.setWordList(std::move(set));
    return TaskReport{};
  });
  if (report.task.outcome != TaskOutcome::Done) return done();
  state.spreadsheetDisplay = false;
  showKind(state, doc, ResultKind::WordList);
  return done();
}

}  // namespace mzrw::document
