// Finds the places in raw file text where a line could hold a keyword-1
// hit, so that the fast engine reads only their neighbourhood line by line.
// Each keyword-1 word is reduced to an anchor: its first bytes up to the
// first byte that cleaning a line can create or remove between others
// (white space, control bytes, the line-end marker "/"). Cleaning only
// replaces such bytes or drops bytes, so a line whose raw text lacks every
// anchor cannot hit. Under IgnoreCase a text byte also matches the folded
// anchor byte it folds to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/line_scan.h"

namespace mzrw::search {

class CandidateScanner {
 public:
  // Nothing when some word has no anchor (it begins with such a byte): the
  // run then reads every line.
  static std::optional<CandidateScanner> make(
      const std::vector<std::string>& keyword1, bool ignoreCase, bool kwoc);

  // Forgets what was learnt about the text: a new file begins.
  void restart();

  // Whether `line` holds an anchor.
  bool contains(std::string_view line) const;

  // The offset in `data` of the first anchor that lies wholly inside it, or
  // npos. `streamOffset` is the position of data[0] in the file: what was
  // learnt about the text beyond a previous answer is kept by it.
  std::size_t find(std::string_view data, std::uint64_t streamOffset);

  // Whether an anchor lies wholly in the first `length` bytes of `data`, as
  // contains tells of them. The rest of `data` is text that follows them:
  // one look over it answers for the lines that come next as well.
  bool holds(std::string_view data, std::size_t length, std::uint64_t streamOffset);

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  struct Ahead {
    std::size_t candidate = npos;  // as find gives it
    // Plain lines (see countPlainLines) counted on the way: `lines` lines
    // end before `end`, a line start. Possibly none.
    PlainLines counted;
  };
  // find, counting the plain lines of `data` in the same pass where it can:
  // the text is then read once for both.
  Ahead findCountingLines(std::string_view data, std::uint64_t streamOffset,
                          std::size_t maxLine);

 private:
  struct Anchor {
    std::string bytes;        // as compared (folded when ignoring case)
    std::size_t rare = 0;     // index of the byte searched for
    unsigned char probes[3]{};  // bytes of the text that match it
    int probeCount = 1;
    // A second byte tested with the first, 32 places at a time; none in an
    // anchor of one byte.
    std::size_t rare2 = 0;
    unsigned char probes2[3]{};
    int probeCount2 = 0;
    // Known about the stream: no anchor begins in [knownFrom, next) and one
    // begins at `next` (npos: none before `knownTo`).
    std::uint64_t knownFrom = 0;
    std::uint64_t next = UINT64_MAX;
    std::uint64_t knownTo = 0;
  };

  CandidateScanner() = default;
  bool matchesAt(const Anchor& a, const char* at) const;
  void learn(Anchor& a, std::string_view data, std::uint64_t s) const;
  std::size_t scan(const Anchor& a, const char* data, std::size_t size,
                   std::size_t from) const;
  std::size_t scanCounting(const Anchor& a, const char* data, std::size_t size,
                           std::size_t maxLine, PlainLines& counted) const;

  std::vector<Anchor> anchors_;
  bool ignoreCase_ = false;
};

}  // namespace mzrw::search
