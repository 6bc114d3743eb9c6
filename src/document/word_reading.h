// How the post-processing tasks read the words around keyword 1 of a
// concordance line: the word model and what tells keyword 1's extent.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/word_model.h"

namespace mzrw::document {

struct WordReading {
  text::WordModel model;
  // Keyword 1 as the search was given it. Where it stands at keyword 1's
  // column (letters folded) its length is keyword 1's extent; where it does
  // not (a word group, a keyword matched across a line end) the first
  // morpheme from the column on stands for keyword 1.
  std::string keyword1;
  bool keyword1Pattern = false;  // keyword 1 is a regular expression
};

// The word `mode` places from keyword 1 at byte `kw1Offset` of `text`.
std::string wordNearKeyword(const WordReading& reading, int mode, bool sentenceFinal,
                            std::size_t kw1Offset, std::string_view text);

// Keyword 1's byte length at `kw1Offset` of `text`, 0 when unknown.
std::size_t keyword1Extent(const WordReading& reading, std::string_view text,
                           std::size_t kw1Offset);

}  // namespace mzrw::document
