/*
 * Works out how many bytes keyword 1 covers in a line and hands that extent to
 * text::WordNearKeyword, which picks the word.
 */
#include "document/word_reading.h"

#include <vector>

#include "document/refine.h"
#include "text/morpheme_words.h"

namespace mzrw::document {

std::size_t keyword1Extent(const WordReading& reading, std::string_view text,
                           std::size_t kw1Offset) {
  // The extent is looked up only for morphemes; with plain words or no keyword it stays 0 and no
  // matching is done.
  if (!reading.model.morphemes || reading.keyword1.empty()) return 0;
  const std::vector<std::string> words{reading.keyword1};
  return static_cast<std::size_t>(
      keyword1LengthAt(text, kw1Offset, words, 0, reading.keyword1Pattern));
}

std::string wordNearKeyword(const WordReading& reading, int mode, bool sentenceFinal,
                            std::size_t kw1Offset, std::string_view text) {
  return text::WordNearKeyword(reading.model, mode, sentenceFinal, kw1Offset,
                               keyword1Extent(reading, text, kw1Offset), text);
}

}  // namespace mzrw::document
