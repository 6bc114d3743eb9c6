// The word list as a result set: every word of chosen files with its rank,
// frequency and share, by frequency or in word order, with the options of
// section WordList.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/task_report.h"
#include "document/word_frequencies.h"
#include "search/target_files.h"
#include "text/input_encoding.h"
#include "text/word_model.h"

namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::search {
class RunControl;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

class CMzrwDoc;
struct DocumentState;

struct WordListOptions {
  WordListOrder order = WordListOrder::Frequency;  // Order: 0 frequency, 1 word order
  std::uint64_t minimum = 1;                       // MinFreq, at least 1
  bool european = false;                           // European: ASCII case counts
  // WordModel, WordForm, SkipSymbols of section WordList; each defaults to
  // the program's word model (section Options).
  text::WordModel words;
};

WordListOptions readWordListOptions(const settings::Profile& profile);
void writeWordListOptions(settings::Profile& profile, const WordListOptions& options);

// The lines of the set: a heading, one line per word (rank, frequency,
// percent right-aligned, the word last so the columns stay straight), then
// the total of words counted and the number of different words, as the
// collocation report ends.
std::vector<std::string> wordListLines(const std::vector<WordFrequency>& list,
                                       const WordFrequencies& counts, WordListOrder order);

// The files a word list reads: a file-name pattern in a directory
// ("D:\TEXT\*.TXT") and/or a response file, as a search names them.
struct WordListFiles {
  std::string targetSpecification;
  std::string responsePath;
  bool recurse = false;  // Options/Subdir
  text::InputEncodingChoice encoding = text::InputEncodingChoice::Auto;
};

struct WordListReport {
  TaskReport task;
  bool listingFailed = false;  // the directory could not be listed: nothing changed
  std::string listingError;    // UTF-8
  std::string responseError;   // UTF-8; the response file did not open
  std::uint32_t filesRead = 0;
  std::vector<search::UnreadTarget> unread;
  bool stopped = false;  // a stop cut the count short: nothing changed
};

// Counts the words of the files and puts the list in place of the word list
// held, which is then shown. Nothing changes when the listing fails, when no
// file could be read, when a stop cuts the count short, or when memory runs
// out.
WordListReport runWordListTask(CMzrwDoc& doc, DocumentState& state,
                               const platform::DriveTable& drives, const WordListFiles& files,
                               const WordListOptions& options, search::RunControl* control);

}  // namespace mzrw::document
