// The words around keyword 1 under a word model. With morphemes, the text
// before keyword 1 and the text after it are analysed apart, so keyword 1
// keeps the extent the matcher gave it and words count outward from its
// edges. Runs of ASCII keep the plain rule, the analyser takes the rest.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/morpheme_analyser.h"
#include "text/word_model.h"

namespace mzrw::text {

// The words of `piece` in order: ASCII runs cut by the plain rule, every
// other run (split at full-width blanks) by the analyser. Offsets are into
// `piece`.
std::vector<Morpheme> SegmentWords(std::string_view piece);

// Whether the word model can be honoured: morphemes asked for and the
// analyser ready. Otherwise every routine here follows the plain rule.
bool usesMorphemes(const WordModel& model);

// The word `n` places from keyword 1, which begins at byte `offset` of `line`
// and is `kw1Length` bytes long (0: unknown; then the first word from
// `offset` on is its word). The plain rule is WordAtPosition. Only the first
// 299 bytes of the line, up to a zero byte, are seen.
std::string WordNearKeyword(const WordModel& model, int n, bool stopAtSentenceEnd,
                            std::size_t offset, std::size_t kw1Length,
                            std::string_view line);

// The words at positions -5 to 5 of WordNearKeyword from one analysis.
class WordsNearKeyword {
 public:
  static constexpr int kEachSide = 5;
  void find(const WordModel& model, bool stopAtSentenceEnd, std::size_t offset,
            std::size_t kw1Length, std::string_view line);
  std::string_view word(int n) const;

 private:
  std::array<std::string, 2 * kEachSide + 1> words_;
};

}  // namespace mzrw::text
