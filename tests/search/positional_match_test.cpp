/*
 * Tests the decision whether a keyword-1 hit is kept, given the words at chosen distances from it.
 * PositionalMatcher gets a context string and the column of the hit; places are counted in words
 * from there, negative before, 0 for the hit's own word, positive after. One match at any chosen
 * place is enough: it keeps the hit in an AND search and drops it in a NOT search.
 */
#include "search/positional_match.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace mzrw::search {
namespace {

// Value-initialised, so places not named stay false. positionIndex turns the signed distance into
// an array index, so an offset has to be one it can map; the cases use -5 to 3.
PositionFlags positions(std::initializer_list<int> offsets) {
  PositionFlags flags{};
  for (int offset : offsets) flags[positionIndex(offset)] = true;
  return flags;
}

struct PositionCase {
  const char* name;
  std::string context;  // keyword 1 'cat' at its first occurrence
  std::vector<std::string> keyword2;
  PositionFlags flags;
  bool andSearch;
  bool sentence;
  bool ignoreCase;
  // By the rows below, 0 accepts keyword 2 anywhere in the word, 1 wants the whole word, 2 its
  // start and 3 its end.
  int kw2Mode;
  bool keep;
  bool byteMatch = false;  // the old rule: keyword 2 may begin on any byte
};

TEST(CheckKeyword2AtPositions, KeepsOrDropsByTheWordsAtTheChosenPlaces) {
  // Lies at bytes 5 to 304 of its context, so the dog after it begins at byte 306, out of the
  // matcher's view.
  const std::string longWord(300, 'x');
  // In dogxdog under mode 3, the first dog stands at the front and fails the end test; the second
  // would pass but is not tried. A match inside a double-byte character is different: without
  // byteMatch the search moves past it, so the real A after 0x83 0x41 is still found. A slash
  // separates words as a blank does.
  const PositionCase cases[] = {
      {"second word after", " the cat big dog", {"dog"}, positions({1, 2}),
       true, false, false, 0, true},
      {"first word after", " the cat dog", {"dog"}, positions({1, 2}), true,
       false, false, 0, true},
      {"word before is not chosen", " the dog cat", {"dog"}, positions({1, 2}),
       true, false, false, 0, false},
      {"NOT, first word after", " the cat dog", {"dog"}, positions({1, 2}),
       false, false, false, 0, false},
      {"NOT, second word after", " the cat big dog", {"dog"},
       positions({1, 2}), false, false, false, 0, false},
      {"NOT, absent", " the cat sat", {"dog"}, positions({1, 2}), false, false,
       false, 0, true},
      {"across the line end", " the cat/dog days/", {"dog"}, positions({1}),
       true, false, false, 0, true},
      {"part of keyword 1's own word", " the cats", {"s"}, positions({0}),
       true, false, false, 0, true},
      {"whole word required", " the cats", {"s"}, positions({0}), true, false,
       false, 1, false},
      {"suffix with back-only mode", " the cats", {"s"}, positions({0}), true,
       false, false, 3, true},
      {"prefix with front-only mode", " the cats", {"s"}, positions({0}), true,
       false, false, 2, false},
      {"word ending the previous line", " a big/cat sat", {"big"},
       positions({-1}), true, false, false, 0, true},
      {"fifth word before", " a b c d e cat", {"a"}, positions({-5}), true,
       false, false, 0, true},
      {"sixth word is out of reach", " a b c d e f cat", {"a"},
       positions({-5, -4, -3, -2, -1}), true, false, false, 0, false},
      {"sentence end stops the words", " cat? dog", {"dog"}, positions({1}),
       true, true, false, 0, false},
      {"no sentence flag", " cat? dog", {"dog"}, positions({1}), true, false,
       false, 0, true},
      {"any word of a group", " cat eats the bird", {"dog", "bird"},
       positions({3}), true, false, false, 0, true},
      {"case folded", " cat DOG", {"Dog"}, positions({1}), true, false, true,
       0, true},
      {"case kept", " cat DOG", {"Dog"}, positions({1}), true, false, false, 0,
       false},
      {"whole word at a position", " cat dogs", {"dog"}, positions({1}), true,
       false, false, 1, false},
      {"only the first occurrence in the word is judged", " cat dogxdog",
       {"dog"}, positions({1}), true, false, false, 3, false},
      {"words past byte 299 are not seen", " cat " + longWord + " dog",
       {"dog"}, positions({2}), true, false, false, 0, false},
      // 'ア' (0x83 0x41) holds the byte of 'A' but not the character.
      {"inside a character", " cat \x83\x41x", {"A"}, positions({1}), true,
       false, false, 0, false},
      {"inside a character, old rule", " cat \x83\x41x", {"A"},
       positions({1}), true, false, false, 0, true, true},
      {"on a character after one inside", " cat \x83\x41" "A", {"A"},
       positions({1}), true, false, false, 0, true},
      {"NOT, only inside a character", " cat \x83\x41x", {"A"},
       positions({1}), false, false, false, 0, true},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    PositionalConfig config;
    config.keyword2 = c.keyword2;
    config.positions = c.flags;
    config.andSearch = c.andSearch;
    config.stopAtSentenceEnd = c.sentence;
    config.ignoreCase = c.ignoreCase;
    config.kw2Mode = c.kw2Mode;
    config.byteMatch = c.byteMatch;
    const PositionalMatcher matcher(config);
    const std::size_t column = c.context.find("cat");
    // Without a hit, npos would be passed on as a huge column.
    ASSERT_NE(column, std::string::npos);
    EXPECT_EQ(matcher.CheckKeyword2AtPositions(c.context, column), c.keep);
  }
}

}  // namespace
}  // namespace mzrw::search
