// Where the word around a byte of a line begins, the first step of reading
// the words before and after a place in a line.
#pragma once

#include <cstddef>
#include <string_view>

namespace mzrw::text {

struct WordStart {
  std::size_t charStart;  // the character holding the offset
  std::size_t runStart;   // first of the single-byte word bytes just before it
  bool singleByteBeforeRun;
};

// As a walk over the characters of `text` from its start finds them (a lead
// byte pairs with the next unless the text ends there), so that the second
// byte of a double-byte character is never taken for a letter: the
// character holding byte `offset` (at most text.size()), and the run of
// single-byte word bytes, or apostrophes a letter follows, that ends there.
// Worked out backwards from `offset`, so its cost follows the run, not the
// offset.
WordStart locateWordStart(std::string_view text, std::size_t offset);

}  // namespace mzrw::text
