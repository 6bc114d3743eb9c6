#include "document/word_frequencies.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <new>

#include "document/concordance_sort.h"
#include "document/parallel_sort.h"
#include "platform/crlf_squeeze.h"
#include "platform/dos_path.h"
#include "platform/text_reader.h"
#include "search/engine_options.h"
#include "search/file_pool.h"
#include "search/line_reader.h"
#include "search/run_control.h"
#include "search/thread_budget.h"
#include "text/morpheme_words.h"
#include "text/sjis.h"

namespace mzrw::document {

namespace {

// addText takes its whole text as one piece (texts stay below 4 GiB).
constexpr std::size_t kWholeText = UINT32_MAX;

// The first `n` (at most eight) bytes at `p`, zero-padded; one load where
// eight bytes can be read before `end`.
[[gnu::always_inline]] inline std::uint64_t bytesAt(const char* p, std::size_t n, const char* end) {
  std::uint64_t v = 0;
  if (end - p >= 8) {
    std::memcpy(&v, p, 8);
    return n >= 8 ? v : v & ((std::uint64_t{1} << (8 * n)) - 1);
  }
  std::memcpy(&v, p, n < 8 ? n : 8);
  return v;
}

// Inline and eight bytes a step: every word of the files is hashed once, and
// most are short. The multiplications move the mixing to the high half,
// whose low bits pick the slot. The key's bytes may be read up to `end`.
[[gnu::always_inline]] inline std::uint32_t hashOf(std::string_view key, const char* end) {
  const char* p = key.data();
  std::size_t n = key.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ (n * 0xFF51AFD7ED558CCDull);
  for (; n >= 8; p += 8, n -= 8) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    h = (h ^ v) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  if (n > 0) {
    h = (h ^ bytesAt(p, n, end)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
  }
  h *= 0x9E3779B97F4A7C15ull;
  return static_cast<std::uint32_t>(h >> 32);
}

std::uint32_t hashOf(std::string_view key) { return hashOf(key, key.data() + key.size()); }

std::uint64_t headOf(std::string_view key) {
  return bytesAt(key.data(), key.size(), key.data() + key.size());
}

}  // namespace

WordFrequencies::WordFrequencies(bool european, text::WordModel words)
    : european_(european),
      words_(words),
      morphemes_(text::usesMorphemes(words)),
      cutter_(search::LineReader::kPieceBytes),
      textCutter_(kWholeText) {
  slots_.resize(1024);
}

std::string_view WordFrequencies::keyOf(std::string_view word) {
  if (european_) return word;
  scratch_.assign(word);
  text::FoldAsciiLetters(scratch_);
  return scratch_;
}

namespace {

// Whether the `n` bytes at `a` and at `b` agree, eight at a time (the keys
// of Japanese words are mostly longer than eight bytes); the bytes of each
// may be read up to its end.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* aEnd, const char* b,
                                             const char* bEnd, std::size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8) {
    std::uint64_t x;
    std::uint64_t y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  return n == 0 || bytesAt(a, n, aEnd) == bytesAt(b, n, bEnd);
}

}  // namespace

std::size_t WordFrequencies::find(std::string_view key, std::uint32_t hash,
                                  std::uint64_t head) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.entry == 0) return i;
    if (slot.hash != hash) continue;
    const Entry& e = entries_[slot.entry - 1];
    if (e.head == head && e.length == key.size() &&
        (key.size() <= 8 || sameBytes(keyBytes_.data() + e.offset + 8,
                                      keyBytes_.data() + keyBytes_.size(), key.data() + 8,
                                      key.data() + key.size(), key.size() - 8)))
      return i;
  }
}

void WordFrequencies::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.entry == 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].entry != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void WordFrequencies::add(std::string_view key, std::string_view word, std::uint64_t count,
                          std::uint32_t file) {
  addHashed(key, hashOf(key), headOf(key), word, count, file);
}

void WordFrequencies::addHashed(std::string_view key, std::uint32_t hash, std::uint64_t head,
                                std::string_view word, std::uint64_t count, std::uint32_t file) {
  std::size_t i = find(key, hash, head);
  if (slots_[i].entry != 0) {
    const std::size_t e = slots_[i].entry - 1;
    Entry& entry = entries_[e];
    entry.count += count;
    if (file < entry.file) {
      respell(entry, word);
      entry.file = file;
    }
    return;
  }
  // At most half full, so probes stay short.
  if ((entries_.size() + 1) * 2 > slots_.size()) {
    grow();
    i = find(key, hash, head);
  }
  // Offsets are 32 bits: past 4 GiB of different words, memory runs out.
  if (keyBytes_.size() + key.size() > UINT32_MAX) throw std::bad_alloc();
  Entry& entry = entries_.emplace_back();
  entry.count = count;
  entry.head = head;
  entry.offset = static_cast<std::uint32_t>(keyBytes_.size());
  entry.length = static_cast<std::uint32_t>(key.size());
  entry.file = file;
  entry.hash = hash;
  keyBytes_.append(key);
  if (!european_) spellingBytes_.append(word);
  slots_[i].hash = hash;
  slots_[i].entry = static_cast<std::uint32_t>(entries_.size());
}

void WordFrequencies::addWord(std::string_view word) {
  if (word.empty()) return;
  if (word.size() > kMaxWordBytes) word = word.substr(0, cutAtCharacter(word, kMaxWordBytes));
  ++tokens_;
  add(keyOf(word), word, 1, file_);
}

void WordFrequencies::merge(const WordFrequencies& other) {
  tokens_ += other.tokens_;
  // The table here is far larger than the cache once a corpus is counted:
  // the slot of an entry some entries ahead is fetched first, then the
  // entry it points at, then that entry's key.
  constexpr std::size_t kSlotAhead = 16;
  constexpr std::size_t kEntryAhead = 8;
  constexpr std::size_t kKeyAhead = 4;
  const std::size_t n = other.entries_.size();
  for (std::size_t e = 0; e < n; ++e) {
    const std::size_t mask = slots_.size() - 1;
    if (e + kSlotAhead < n) __builtin_prefetch(&slots_[other.entries_[e + kSlotAhead].hash & mask]);
    if (e + kEntryAhead < n) {
      const Slot& slot = slots_[other.entries_[e + kEntryAhead].hash & mask];
      if (slot.entry != 0) __builtin_prefetch(&entries_[slot.entry - 1]);
    }
    if (e + kKeyAhead < n && other.entries_[e + kKeyAhead].length > 8) {
      const Slot& slot = slots_[other.entries_[e + kKeyAhead].hash & mask];
      if (slot.entry != 0) __builtin_prefetch(keyBytes_.data() + entries_[slot.entry - 1].offset + 8);
    }
    const Entry& entry = other.entries_[e];
    addHashed(other.keyAt(entry), entry.hash, entry.head, other.spellingAt(entry), entry.count,
              entry.file);
  }
}

void WordFrequencies::merge(WordFrequencies&& other) {
  if (!entries_.empty() || tokens_ != 0) {
    merge(other);
    return;
  }
  slots_.swap(other.slots_);
  entries_.swap(other.entries_);
  keyBytes_.swap(other.keyBytes_);
  spellingBytes_.swap(other.spellingBytes_);
  tokens_ = other.tokens_;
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
  // ASCII folding keeps every length, so a word's key lies at the word's
  // own place in the folded piece.
  std::string_view keys = text;
  char* folded = nullptr;
  if (!european_) {
    foldedPiece_.resize(text.size());
    folded = foldedPiece_.data();
    keys = foldedPiece_;
  }
  textCutter_.cut(text, folded);
  countWords(keys, text, textCutter_.begins(), textCutter_.ends(), textCutter_.count());
}

void WordFrequencies::countWords(std::string_view keys, std::string_view text,
                                 const std::uint32_t* begins, const std::uint32_t* ends,
                                 std::size_t n) {
  tokens_ += n;
  // Three steps of fetching ahead, each far enough for the memory to answer
  // and near enough to stay in the cache: the slot of a word some words
  // ahead (hashed then), the entry it points at for a nearer one, and a long
  // key's bytes for a nearer one still. Rare words miss the cache at each.
  constexpr std::size_t kSlotAhead = 16;
  constexpr std::size_t kEntryAhead = 8;
  constexpr std::size_t kKeyAhead = 4;
  struct Hashed {
    std::uint64_t head;
    std::uint32_t hash;
    std::uint32_t length;
  };
  Hashed ahead[kSlotAhead];
  const char* const end = keys.data() + keys.size();
  const auto hash = [&](std::size_t j) __attribute__((always_inline)) {
    std::size_t length = ends[j] - begins[j];
    if (length > kMaxWordBytes)
      length = cutAtCharacter(text.substr(begins[j], length), kMaxWordBytes);
    const std::string_view key = keys.substr(begins[j], length);
    Hashed& h = ahead[j % kSlotAhead];
    h.hash = hashOf(key, end);
    h.head = bytesAt(key.data(), length, end);
    h.length = static_cast<std::uint32_t>(length);
    __builtin_prefetch(&slots_[h.hash & (slots_.size() - 1)]);
  };
  for (std::size_t j = 0; j < n && j < kSlotAhead; ++j) hash(j);
  for (std::size_t j = 0; j < n; ++j) {
    // Anew each word: a new word may have grown the table.
    const std::size_t mask = slots_.size() - 1;
    if (j + kEntryAhead < n) {
      const Slot& slot = slots_[ahead[(j + kEntryAhead) % kSlotAhead].hash & mask];
      if (slot.entry != 0) __builtin_prefetch(&entries_[slot.entry - 1]);
    }
    if (j + kKeyAhead < n && ahead[(j + kKeyAhead) % kSlotAhead].length > 8) {
      const Slot& slot = slots_[ahead[(j + kKeyAhead) % kSlotAhead].hash & mask];
      if (slot.entry != 0) __builtin_prefetch(keyBytes_.data() + entries_[slot.entry - 1].offset + 8);
    }
    const Hashed h = ahead[j % kSlotAhead];
    if (j + kSlotAhead < n) hash(j + kSlotAhead);
    const std::string_view key = keys.substr(begins[j], h.length);
    // A word met before is counted in line; a new one goes through addHashed.
    for (std::size_t i = h.hash & mask;; i = (i + 1) & mask) {
      const Slot slot = slots_[i];
      if (slot.entry == 0) {
        addHashed(key, h.hash, h.head, text.substr(begins[j], h.length), 1, file_);
        break;
      }
      if (slot.hash != h.hash) continue;
      Entry& e = entries_[slot.entry - 1];
      if (e.head != h.head || e.length != h.length ||
          (h.length > 8 && !sameBytes(keyBytes_.data() + e.offset + 8,
                                      keyBytes_.data() + keyBytes_.size(), key.data() + 8, end,
                                      h.length - 8)))
        continue;
      ++e.count;
      if (file_ < e.file) {
        respell(e, text.substr(begins[j], h.length));
        e.file = file_;
      }
      break;
    }
  }
}

void WordFrequencies::addPieces(std::string_view pieces) {
  constexpr std::size_t kPiece = search::LineReader::kPieceBytes;
  if (morphemes_) {
    while (!pieces.empty()) {
      const std::size_t lf = pieces.substr(0, kPiece).find('\n');
      const std::size_t length =
          lf == std::string_view::npos ? std::min(kPiece, pieces.size()) : lf + 1;
      addText(pieces.substr(0, length));
      pieces.remove_prefix(length);
    }
    return;
  }
  // A few ten kilobytes at a time, so that the words' places are still in
  // the cache when they are counted.
  constexpr std::size_t kBatch = 32 * 1024;
  while (!pieces.empty()) {
    std::size_t length = pieces.size();
    if (length > kBatch) length = text::wholePiecesEnd(pieces.substr(0, kBatch), kPiece);
    addPlainPieces(pieces.substr(0, length));
    pieces.remove_prefix(length);
  }
}

void WordFrequencies::addPlainPieces(std::string_view text) {
  std::string_view keys = text;
  char* folded = nullptr;
  if (!european_) {
    foldedPiece_.resize(text.size());
    folded = foldedPiece_.data();
    keys = foldedPiece_;
  }
  cutter_.cut(text, folded);
  countWords(keys, text, cutter_.begins(), cutter_.ends(), cutter_.count());
}

std::uint64_t WordFrequencies::frequency(std::string_view word) const {
  std::string key(word);
  if (!european_) text::FoldAsciiLetters(key);
  const Slot& slot = slots_[find(key, hashOf(key), headOf(key))];
  return slot.entry == 0 ? 0 : entries_[slot.entry - 1].count;
}

namespace {

// A key's first eight bytes as a number that orders as the bytes do (keys
// hold no NUL, so the zeros of a short key's padding sort it first).
std::uint64_t orderedHead(std::uint64_t head) { return __builtin_bswap64(head); }

}  // namespace

std::vector<WordFrequency> WordFrequencies::inWordOrder() const {
  // Sorted by the keys' heads, held beside each entry's index, so that most
  // comparisons touch neither the entries nor the keys.
  struct Order {
    std::uint64_t head;
    std::uint32_t entry;
  };
  std::vector<Order> order(entries_.size());
  for (std::size_t e = 0; e < entries_.size(); ++e)
    order[e] = {orderedHead(entries_[e].head), static_cast<std::uint32_t>(e)};
  // On every core the process may use: a corpus has hundreds of thousands
  // of words, and this and the lists below run after the count, alone.
  const unsigned threads = search::effectiveThreads(0);
  parallelSort(
      order,
      [this](const Order& a, const Order& b) {
        if (a.head != b.head) return a.head < b.head;
        return keyAt(entries_[a.entry]) < keyAt(entries_[b.entry]);
      },
      false, threads);
  std::vector<WordFrequency> sorted(order.size());
  const std::size_t parts = sideBySideParts(order.size(), threads);
  runSideBySide(parts, [&](std::size_t p) {
    for (std::size_t i = order.size() * p / parts; i < order.size() * (p + 1) / parts; ++i) {
      const Entry& entry = entries_[order[i].entry];
      sorted[i].word.assign(spellingAt(entry));
      sorted[i].count = entry.count;
    }
  });
  return sorted;
}

namespace {

// What counting one file left: its own failure, whether it was read to its end.
struct FileCount {
  std::string error;
  bool opened = false;
  bool read = false;
};

// Counts one file into `counts`; false when a stop cut it short. `pump`,
// given on the calling thread only, is pumped once per piece.
// What one worker reads with: the folders it has looked into and its reader
// (with its buffer) serve all the files it counts.
struct FileAccess {
  platform::DirectoryCache folders;
  platform::TextReader reader;
  std::string lines;  // whole lines with CR LF as LF
};

bool countFile(const platform::DriveTable& drives, const std::string& path,
               text::InputEncodingChoice encoding, WordFrequencies& counts,
               const std::atomic<bool>* stop, search::RunControl* pump, FileAccess& access,
               FileCount& result) {
  platform::TextReader& reader = access.reader;
  reader.setInputEncoding(encoding);
  const platform::NativePathResult native = platform::toNative(drives, path, access.folders);
  result.error = native.error;
  if (!native.ok || !reader.open(native.nativePath, &result.error)) return true;
  result.opened = true;
  for (;;) {
    // The piece that runs on past the block read last, then every whole
    // piece of the next block at once.
    std::string_view piece = reader.readPiece(search::LineReader::kPieceBytes);
    if (piece.empty()) break;
    if (pump != nullptr) pump->PumpOneMessage();
    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
      reader.close();
      return false;
    }
    counts.addPieces(piece);
    // The buffer holds a CR LF as it was read, and the pieces handed out
    // are the text with CR LF as LF: the whole lines are squeezed so here.
    // A CR at the end may be the first half of a CR LF still unread.
    std::string_view block = reader.buffered();
    if (!block.empty() && block.back() == '\r') block.remove_suffix(1);
    block = block.substr(0, text::wholePiecesEnd(block, search::LineReader::kPieceBytes));
    if (block.empty()) continue;
    if (std::memchr(block.data(), '\r', block.size()) == nullptr) {
      counts.addPieces(block);
    } else {
      access.lines.assign(block);
      counts.addPieces({access.lines.data(), platform::squeezeCrLf(access.lines.data(), block.size())});
    }
    reader.skip(block.size());
  }
  result.error = reader.error();
  result.read = true;
  reader.close();
  return true;
}

}  // namespace

WordCountReport countWordsOfFiles(const platform::DriveTable& drives,
                                  const search::TargetFileList& files,
                                  text::InputEncodingChoice encoding,
                                  WordFrequencies& frequencies,
                                  search::RunControl* control, unsigned threads) {
  WordCountReport report;
  const std::atomic<bool>* stop = control != nullptr ? &control->StopRequested : nullptr;
  const unsigned workers = static_cast<unsigned>(std::min<std::size_t>(
      search::threadsWithinAddressLimit(search::effectiveThreads(threads)), files.size()));
  std::vector<FileCount> results(files.size());
  std::atomic<bool> cut{false};
  std::size_t done = 0;  // files whose counts are in
  if (workers <= 1) {
    // On the calling thread alone, pumped once per piece as a search is.
    frequencies.setFile(0);
    FileAccess access;
    for (; done < files.size(); ++done) {
      if (!countFile(drives, files[done], encoding, frequencies, stop, control, access,
                     results[done])) {
        cut = true;
        ++done;
        break;
      }
    }
  } else {
    std::vector<WordFrequencies> counts;
    counts.reserve(workers);
    for (unsigned w = 0; w < workers; ++w)
      counts.emplace_back(frequencies.european(), frequencies.wordModel());
    std::vector<FileAccess> access(workers);
    {
      search::FilePool pool(workers, files.size(), {files.size(), UINT64_MAX},
                            [&](unsigned worker, std::size_t i) -> std::uint64_t {
                              WordFrequencies& mine = counts[worker];
                              mine.setFile(static_cast<std::uint32_t>(i));
                              if (!countFile(drives, files[i], encoding, mine, stop, nullptr,
                                             access[worker], results[i]))
                                cut = true;
                              return 0;
                            });
      for (; done < files.size(); ++done) {
        pool.waitFor(done, [control] {
          if (control != nullptr) control->PumpOneMessage();
        });
        pool.release(done);
        if (cut || (stop != nullptr && stop->load())) {
          pool.cancel();
          ++done;
          break;
        }
      }
    }
    // In worker order; each keeps the spelling of the earliest file.
    for (WordFrequencies& part : counts) frequencies.merge(std::move(part));
  }
  report.stopped = cut || (stop != nullptr && stop->load());
  for (std::size_t i = 0; i < done; ++i) {
    if (!results[i].error.empty()) report.unread.push_back({files[i], results[i].error});
    if (results[i].opened && results[i].read) ++report.filesRead;
  }
  return report;
}

std::vector<WordFrequency> wordList(const WordFrequencies& frequencies,
                                    WordListOrder order, std::uint64_t minimum) {
  std::vector<WordFrequency> list = frequencies.inWordOrder();
  std::erase_if(list, [minimum](const WordFrequency& w) { return w.count < minimum; });
  if (order == WordListOrder::Alphabetical) return list;
  // Highest first, equal counts in word order: sorted as small pairs, the
  // words moved once.
  struct Place {
    std::uint64_t count;
    std::size_t index;
  };
  std::vector<Place> places(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) places[i] = {list[i].count, i};
  const unsigned threads = search::effectiveThreads(0);
  parallelSort(
      places,
      [](const Place& a, const Place& b) {
        return a.count != b.count ? a.count > b.count : a.index < b.index;
      },
      false, threads);
  std::vector<WordFrequency> sorted(list.size());
  const std::size_t parts = sideBySideParts(list.size(), threads);
  runSideBySide(parts, [&](std::size_t p) {
    for (std::size_t i = list.size() * p / parts; i < list.size() * (p + 1) / parts; ++i)
      sorted[i] = std::move(list[places[i].index]);
  });
  return sorted;
}

namespace {

void appendCount(std::string& line, std::uint64_t value) {
  char digits[24];
  line.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Four decimals in the C locale's form whatever the user's, as printf's
// "%.4f" writes them there.
void appendPercent(std::string& line, double value) {
  char digits[400];
  line.append(digits,
              std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 4).ptr);
}

}  // namespace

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
    const double percent =
        tokens == 0 ? 0.0 : static_cast<double>(list[i].count) * 100.0 / static_cast<double>(tokens);
    std::string line;
    line.reserve(list[i].word.size() + 40);
    appendCount(line, rank);
    line += '\t';
    line += list[i].word;
    line += '\t';
    appendCount(line, list[i].count);
    line += '\t';
    appendPercent(line, percent);
    line += "\r\n";
    table.push_back(std::move(line));
  }
  return table;
}

}  // namespace mzrw::document
