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
#include "text/plain_word_cutter.h"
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
  // Every word of whole pieces as the text reader hands them out (each line,
  // a longer one cut every LineReader::kPieceBytes bytes): what addText of
  // each piece counts, cut many lines at a time.
  void addPieces(std::string_view pieces);
  void addWord(std::string_view word);

  // Spellings first met from now on count as met in file `index`; a merge
  // keeps the spelling of the earlier file.
  void setFile(std::uint32_t index) { file_ = index; }
  // Adds the counts of `other` (same model and European option), as if its
  // text had been counted here.
  void merge(const WordFrequencies& other);
  // The same, taking over the table of `other` when nothing was counted here.
  void merge(WordFrequencies&& other);

  std::uint64_t frequency(std::string_view word) const;
  std::uint64_t tokens() const { return tokens_; }
  std::size_t types() const { return entries_.size(); }
  bool european() const { return european_; }
  const text::WordModel& wordModel() const { return words_; }
  // False when morphemes were asked for but the analyser is missing.
  bool countsMorphemes() const { return morphemes_; }

  // In word order (ASCII case folded unless European).
  std::vector<WordFrequency> inWordOrder() const;

 private:
  // Open addressing on a power-of-two table of small slots (the hash and
  // the entry), so that the table of a corpus's words stays in the cache:
  // a word known already costs one hash, a slot, its entry and mostly no
  // more than a comparison of eight bytes, with no allocation. Entries are
  // in the order first met, so the frequent words' ones lie together.
  struct Slot {
    std::uint32_t hash = 0;   // low bits of the key's hash
    std::uint32_t entry = 0;  // index + 1; 0: empty
  };
  struct Entry {
    std::uint64_t count = 0;
    std::uint64_t head = 0;    // the key's first eight bytes, zero-padded
    std::uint32_t offset = 0;  // of the key in keyBytes_
    std::uint32_t length = 0;
    std::uint32_t file = 0;    // where the spelling was first met
    std::uint32_t hash = 0;
  };
  // The key of `word` (folded into scratch_ unless European).
  std::string_view keyOf(std::string_view word);
  std::string_view keyAt(const Entry& entry) const {
    return std::string_view(keyBytes_).substr(entry.offset, entry.length);
  }
  std::string_view spellingAt(const Entry& entry) const {
    return european_ ? keyAt(entry)
                     : std::string_view(spellingBytes_).substr(entry.offset, entry.length);
  }
  // Spells the key of `entry` as `word` (as long as the key).
  void respell(const Entry& entry, std::string_view word) {
    if (!european_) spellingBytes_.replace(entry.offset, entry.length, word);
  }
  // The slot of `key` (whose bytes may be read up to `end`), or the empty
  // slot where it goes.
  std::size_t find(std::string_view key, std::uint32_t hash, std::uint64_t head) const;
  // `count` more of `key`, spelt `word` where first met, in file `file`.
  void add(std::string_view key, std::string_view word, std::uint64_t count,
           std::uint32_t file);
  void addHashed(std::string_view key, std::uint32_t hash, std::uint64_t head,
                 std::string_view word, std::uint64_t count, std::uint32_t file);
  void grow();
  // The plain words of whole pieces, a batch small enough for the cache.
  void addPlainPieces(std::string_view pieces);
  // Counts the words [begins[k], ends[k]) of `text`, their keys at the same
  // places in `keys`.
  void countWords(std::string_view keys, std::string_view text, const std::uint32_t* begins,
                  const std::uint32_t* ends, std::size_t n);

  bool european_;
  text::WordModel words_;
  bool morphemes_;
  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  std::string keyBytes_;
  // Each key's spelling where first met, at the key's place in keyBytes_:
  // a key is its spelling with ASCII letters folded, as long as it. None
  // when European, where the two are one.
  std::string spellingBytes_;
  std::uint64_t tokens_ = 0;
  std::uint32_t file_ = 0;
  std::string scratch_;
  // The text being counted folded once.
  std::string foldedPiece_;
  // Pieces as the reader cuts them; addText's text as one piece, whatever
  // its length.
  text::PlainWordCutter cutter_;
  text::PlainWordCutter textCutter_;
};

struct WordCountReport {
  std::uint32_t filesRead = 0;
  std::vector<search::UnreadTarget> unread;
  bool stopped = false;  // the stop flag cut the count short
};

// Counts the words of every target file (CP932 DOS paths), read in
// `encoding` as the search reads them and in the pieces it reads. Files are
// counted on up to `threads` workers (0: one per core the process may use)
// and the counts joined in file order, so the result is the one thread's.
// `control`, when given, is pumped from the calling thread while the
// workers count; a stop request ends the count.
WordCountReport countWordsOfFiles(const platform::DriveTable& drives,
                                  const search::TargetFileList& files,
                                  text::InputEncodingChoice encoding,
                                  WordFrequencies& frequencies,
                                  search::RunControl* control = nullptr,
                                  unsigned threads = 0);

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
