#include "search/line_reader.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#include "text/sjis.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace mzrw::search {

namespace {

using text::isControl;
using text::isLeadByte;
using text::isWhiteSpace;

struct ZeroAndTab {
  std::size_t zero;  // offset of the first zero byte, or the size
  bool tab;          // a tab before it
};

// One look for both instead of two memchr calls: the lines near hits are
// short, so the calls cost more than the bytes.
ZeroAndTab findZeroAndTab(std::string_view piece) {
  const char* const begin = piece.data();
  const std::size_t n = piece.size();
  std::size_t i = 0;
  bool tab = false;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i tabs = _mm_set1_epi8('\t');
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + i));
    const auto z = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, zero)));
    const auto t = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, tabs)));
    if (z != 0) {
      const unsigned before = (z & -z) - 1;  // the places before the first zero
      return {i + static_cast<std::size_t>(__builtin_ctz(z)), tab || (t & before) != 0};
    }
    tab = tab || t != 0;
  }
#endif
  // Eight bytes at a time for the rest. The lowest flag of zeroBytes is
  // exact; higher ones may be false, but only above a true one.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighs = 0x8080808080808080u;
  const auto zeroBytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
  for (; std::endian::native == std::endian::little && i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, begin + i, 8);
    const std::uint64_t z = zeroBytes(w);
    const std::uint64_t t = zeroBytes(w ^ (kOnes * '\t'));
    if (z != 0) {
      const std::uint64_t before = (z & -z) - 1;
      return {i + static_cast<std::size_t>(__builtin_ctzll(z)) / 8, tab || (t & before) != 0};
    }
    tab = tab || t != 0;
  }
  if (std::endian::native == std::endian::little && i < n && n >= 8) {
    // The last eight bytes, less those looked at already (which hold no
    // zero byte, so no false flag rises from them).
    std::uint64_t w;
    std::memcpy(&w, begin + n - 8, 8);
    const auto seen = static_cast<unsigned>(i - (n - 8));
    const std::uint64_t fresh = ~std::uint64_t{0} << (8 * seen);
    const std::uint64_t z = zeroBytes(w) & fresh;
    const std::uint64_t t = zeroBytes(w ^ (kOnes * '\t')) & fresh;
    if (z != 0) {
      const std::uint64_t before = (z & -z) - 1;
      return {n - 8 + static_cast<std::size_t>(__builtin_ctzll(z)) / 8,
              tab || (t & before) != 0};
    }
    return {n, tab || t != 0};
  }
  for (; i < n; ++i) {
    if (begin[i] == '\0') return {i, tab};
    if (begin[i] == '\t') tab = true;
  }
  return {n, tab};
}

void replaceAll(std::string& line, char from, char to) {
  char* p = line.data();
  char* const end = p + line.size();
  while (p < end) {
    p = static_cast<char*>(std::memchr(p, from, static_cast<std::size_t>(end - p)));
    if (!p) return;
    *p++ = to;
  }
}

// In-place forms of the text routines, so that cleaning a line never
// allocates.
void stripLeadingBlanks(std::string& line) {
  const std::size_t n = line.size();
  std::size_t i = 0;
  for (;;) {
    if (i < n && line[i] == ' ') {
      ++i;
    } else if (i + 1 < n && static_cast<unsigned char>(line[i]) == 0x81 &&
               line[i + 1] == 0x40) {
      i += 2;
    } else {
      break;
    }
  }
  if (i > 0) line.erase(0, i);
}

void collapseBlanks(std::string& line) {
  char* const b = line.data();
  const std::size_t n = line.size();
  std::size_t w = 0;
  bool afterSpace = false;
  for (std::size_t r = 0; r < n; ++r) {
    const bool space = isWhiteSpace(static_cast<unsigned char>(b[r]));
    if (!(space && afterSpace)) b[w++] = b[r];
    afterSpace = space;
  }
  line.resize(w);
}

}  // namespace

LineReader::LineReader(LineWindow& window, RunControl& control,
                       LineReaderOptions options)
    : window_(window), control_(control) {
  setOptions(options);
}

void LineReader::beginRun() {
  window_.clear();
  suspicious_ = 0;
  lineCounter_ = 0;
  refreshDue_ = false;
  bytesBefore_ = 0;
  fileBytes_ = 0;
  file_ = nullptr;
}

void LineReader::beginFile(platform::TextReader& file) {
  // Lines of an abandoned file must not show up as context of the next one.
  window_.clear();
  bytesBefore_ += fileBytes_;
  fileBytes_ = 0;
  file_ = &file;
  lineCounter_ = 0;
  refreshDue_ = false;
  lastPiece_ = {};
  atLineStart_ = true;
}

void LineReader::skipLines(std::uint32_t lines) {
  lineCounter_ += lines;
  window_.clear();
  lastPiece_ = {};
  atLineStart_ = true;
}

bool LineReader::drained() const {
  for (int k = kSearchedSlot; k < LineWindow::kSlots; ++k) {
    if (!window_.slot(k).empty()) return false;
  }
  return true;
}

LineStep LineReader::readNextLine() {
  assert(file_ != nullptr);
  refreshDue_ = false;
  std::string& line = window_.slot(LineWindow::kSlots - 1);
  line.clear();

  std::string_view piece;
  if (!file_->eof()) piece = file_->readPiece(kPieceBytes);
  lastPiece_ = piece;
  if (!piece.empty()) atLineStart_ = piece.back() == '\n';
  if (piece.empty() && drained()) return LineStep::FileFinished;

  // The text of a read ends at a zero byte, as in a zero-terminated buffer.
  const ZeroAndTab found = findZeroAndTab(piece);
  const std::size_t length = found.zero;
  const bool nul = length < piece.size();

  if (length == 1 && piece[0] != '\n') {
    if (log_) log_->push_back(lineCounter_ + 1);
    ++suspiciousSeen_;
    if (suspicious_ == kSuspiciousLimit) {
      suspicious_ = 0;
      return LineStep::FileAbandoned;
    }
    ++suspicious_;
  }

  fileBytes_ = file_->bytesRead();
  control_.progress.bytesRead = bytesBefore_ + fileBytes_;
  control_.PumpOneMessage();
  if (control_.StopRequested.load()) return LineStep::StopRequested;

  ++lineCounter_;

  line.assign(piece.data(), length);
  if (!line.empty()) {
    const bool endsWithLf = line.back() == '\n';
    // Bytes after a zero byte are gone already, so there is nothing to give
    // back; the same holds at the end of the file.
    const bool mayGiveBack = !endsWithLf && !nul && !file_->atEnd();
    // Finding out may have refilled the buffer and moved the piece.
    lastPiece_ = file_->lastPiece();
    endLine(line, endsWithLf, mayGiveBack);
  }

  if (lineCounter_ % kRefreshEvery == 0) refreshDue_ = true;

  clean(line, found.tab);
  return LineStep::LineReady;
}

void LineReader::endLine(std::string& line, bool endsWithLf,
                         bool mayGiveBack) {
  std::size_t n = line.size();
  if (endsWithLf) {
    while (n > 0 && (line[n - 1] == ' ' || line[n - 1] == '\n')) --n;
    line.resize(n);
    if (options_.kwoc) {
      if (!options_.noCRLF) line.push_back(' ');
    } else {
      line += options_.lineEndMarker;
    }
    return;
  }

  // A piece ends inside a physical line: trailing white space and a lead
  // byte cut off from its second byte begin the next piece instead. The
  // piece's first byte always stays, so every read moves on.
  std::bitset<kPieceBytes> charStart;
  for (std::size_t i = 0; i < n;) {
    charStart.set(i);
    i += (isLeadByte(static_cast<unsigned char>(line[i])) && i + 1 < n) ? 2 : 1;
  }
  const std::size_t keep = mayGiveBack ? 1 : 0;
  const std::size_t read = n;
  while (n > keep) {
    const auto c = static_cast<unsigned char>(line[n - 1]);
    if (!isWhiteSpace(c) && !(isLeadByte(c) && charStart.test(n - 1))) break;
    --n;
  }
  if (mayGiveBack) file_->unread(read - n);
  if (!options_.kwoc) {
    while (n > 0 && isControl(static_cast<unsigned char>(line[n - 1]))) --n;
  }
  line.resize(n);
}

void LineReader::clean(std::string& line, bool mayHoldTab) const {
  if (mayHoldTab || markerHoldsTab_) replaceAll(line, '\t', ' ');
  if (options_.ignoredColumns > 0 && !line.empty()) {
    line.erase(0, std::min(static_cast<std::size_t>(options_.ignoredColumns),
                           line.size()));
  }
  if (options_.ctrlCode) {
    for (char& c : line) {
      if (c == '\t' || c == 0x1B || c == 0x0B || c == 0x0C || c == 0x7F) c = ' ';
    }
  }
  if (options_.delSpace1) stripLeadingBlanks(line);
  if (options_.delSpace3) collapseBlanks(line);
}

}  // namespace mzrw::search
