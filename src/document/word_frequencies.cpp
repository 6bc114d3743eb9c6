#include "document/word_frequencies.h"

#include <algorithm>
#include <cstdio>

#include "document/concordance_sort.h"
#include "platform/dos_path.h"
#include "platform/text_reader.h"
#include "search/line_reader.h"
#include "search/run_control.h"
#include "text/morpheme_words.h"
#include "text/sjis.h"

namespace mzrw::document {

WordFrequencies::WordFrequencies(bool european, text::WordModel words)
    : european_(european), words_(words), morphemes_(text::usesMorphemes(words)) {}

std::string WordFrequencies::keyOf(std::string_view word) const {
  std::string key(word);
  if (!european_) text::FoldAsciiLetters(key);
  return key;
}

void WordFrequencies::addWord(std::string_view word) {
  if (word.empty()) return;
  if (word.size() > kMaxWordBytes) word = word.substr(0, cutAtCharacter(word, kMaxWordBytes));
  ++tokens_;
  std::string key = keyOf(word);
  if (auto found = indexOfKey_.find(key); found != indexOfKey_.end()) {
    ++entries_[found->second].count;
    return;
  }
  indexOfKey_.emplace(key, entries_.size());
  entries_.push_back(WordFrequency{std::string(word), 1});
  keys_.push_back(std::move(key));
}

void WordFrequencies::addText(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (morphemes_) {
    for (const text::Morpheme& m : text::SegmentWords(text)) {
      if (words_.skipSymbols && m.symbol) continue;
      addWord(words_.baseForm ? std::string_view(m.baseForm)
                              : text.substr(m.begin, m.end - m.begin));
    }
    return;
  }
  std::string work(text);
  text::WordTokenizer tokenizer;
  for (char* word = tokenizer.NextWord(work.data()); word != nullptr;
       word = tokenizer.NextWord(nullptr)) {
    addWord(word);
  }
}

std::uint64_t WordFrequencies::frequency(std::string_view word) const {
  const auto found = indexOfKey_.find(keyOf(word));
  return found == indexOfKey_.end() ? 0 : entries_[found->second].count;
}

std::vector<WordFrequency> WordFrequencies::inWordOrder() const {
  std::vector<std::size_t> order(entries_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [this](std::size_t a, std::size_t b) { return keys_[a] < keys_[b]; });
  std::vector<WordFrequency> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(entries_[i]);
  return sorted;
}

WordCountReport countWordsOfFiles(const platform::DriveTable& drives,
                                  const search::TargetFileList& files,
                                  text::InputEncodingChoice encoding,
                                  WordFrequencies& frequencies,
                                  search::RunControl* control) {
  WordCountReport report;
  platform::DirectoryCache folders;
  platform::TextReader reader;
  reader.setInputEncoding(encoding);
  for (const std::string& path : files) {
    const platform::NativePathResult native = platform::toNative(drives, path, folders);
    std::string reason = native.error;
    if (!native.ok || !reader.open(native.nativePath, &reason)) {
      report.unread.push_back({path, reason});
      continue;
    }
    for (;;) {
      std::string_view piece = reader.readPiece(search::LineReader::kPieceBytes);
      if (piece.empty()) break;
      if (control) {
        control->PumpOneMessage();
        if (control->StopRequested) {
          report.stopped = true;
          reader.close();
          return report;
        }
      }
      frequencies.addText(piece);
    }
    if (!reader.error().empty()) report.unread.push_back({path, reader.error()});
    reader.close();
    ++report.filesRead;
  }
  return report;
}

std::vector<WordFrequency> wordList(const WordFrequencies& frequencies,
                                    WordListOrder order, std::uint64_t minimum) {
  std::vector<WordFrequency> list = frequencies.inWordOrder();
  std::erase_if(list, [minimum](const WordFrequency& w) { return w.count < minimum; });
  if (order == WordListOrder::Frequency) {
    std::stable_sort(list.begin(), list.end(),
                     [](const WordFrequency& a, const WordFrequency& b) {
                       return a.count > b.count;
                     });
  }
  return list;
}

std::vector<std::string> wordListTable(const std::vector<WordFrequency>& list,
                                       std::uint64_t tokens, WordListOrder order) {
  std::vector<std::string> table;
  table.reserve(list.size() + 1);
  table.emplace_back("rank\tword\tfrequency\tpercent\r\n");
  std::uint64_t rank = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (order == WordListOrder::Alphabetical || i == 0 ||
        list[i].count != list[i - 1].count)
      rank = i + 1;
    char numbers[96];
    const double percent =
        tokens == 0 ? 0.0 : static_cast<double>(list[i].count) * 100.0 / static_cast<double>(tokens);
    std::snprintf(numbers, sizeof numbers, "%llu\t", static_cast<unsigned long long>(rank));
    std::string line = numbers;
    line += list[i].word;
    std::snprintf(numbers, sizeof numbers, "\t%llu\t%.4f\r\n",
                  static_cast<unsigned long long>(list[i].count), percent);
    line += numbers;
    table.push_back(std::move(line));
  }
  return table;
}

}  // namespace mzrw::document
