// How often each word occurs in a text or in the files of a search, under
// the word model of the collocation counts: words as the tokenizer cuts them
// (or the analyser's morphemes when the model asks for them and the analyser
// is there), cut to the longest word a count keeps, and without the European
// option words that differ only in ASCII case are one word (spelt as first
// met).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "search/target_files.h"
#include "text/input_encoding.h"
#include "text/word_model.h"

namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

struct WordFrequency {
  std::string word;
  std::uint64_t count = 0;
};

class WordFrequencies {
 public:
  explicit WordFrequencies(bool european = false, text::WordModel words = {});

  // Every word of one line (or piece of a line); a NUL byte ends the text.
  void addText(std::string_view text);
  void addWord(std::string_view word);

  std::uint64_t frequency(std::string_view word) const;
  std::uint64_t tokens() const { return tokens_; }
  std::size_t types() const { return entries_.size(); }
  bool european() const { return european_; }
  // False when morphemes were asked for but the analyser is missing.
  bool countsMorphemes() const { return morphemes_; }

  // In word order (ASCII case folded unless European).
  std::vector<WordFrequency> inWordOrder() const;

 private:
  std::string keyOf(std::string_view word) const;

  bool european_;
  text::WordModel words_;
  bool morphemes_;
  std::unordered_map<std::string, std::size_t> indexOfKey_;
  std::vector<WordFrequency> entries_;
  std::vector<std::string> keys_;
  std::uint64_t tokens_ = 0;
};

struct WordCountReport {
  std::uint32_t filesRead = 0;
  std::vector<search::UnreadTarget> unread;
  bool stopped = false;  // the stop flag cut the count short
};

// Counts the words of every target file (CP932 DOS paths), read in
// `encoding` as the search reads them and in the pieces it reads.
// `control`, when given, is pumped once per piece; a stop request ends the
// count.
WordCountReport countWordsOfFiles(const platform::DriveTable& drives,
                                  const search::TargetFileList& files,
                                  text::InputEncodingChoice encoding,
                                  WordFrequencies& frequencies,
                                  search::RunControl* control = nullptr);

// The word list: by frequency (highest first, equal counts in word order)
// or in word order; words below `minimum` are left out.
enum class WordListOrder { Frequency, Alphabetical };

std::vector<WordFrequency> wordList(const WordFrequencies& frequencies,
                                    WordListOrder order, std::uint64_t minimum);

// "rank\tword\tfrequency\tpercent\r\n" and one such line per word; the
// percent is of every word counted, with four decimals. Ranks of equal
// counts are equal in frequency order (1, 2, 2, 4).
std::vector<std::string> wordListTable(const std::vector<WordFrequency>& list,
                                       std::uint64_t tokens, WordListOrder order);

}  // namespace mzrw::document
