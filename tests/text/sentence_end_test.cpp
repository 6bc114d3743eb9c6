#include "text/sjis.h"

#include <gtest/gtest.h>

#include <string>

namespace mzrw::text {
namespace {

struct SentenceEndCase {
  int direction;
  std::string text;
  std::size_t expected;
};

TEST(FindSentenceEnd, ReturnsTheEarliestCandidateOrTheEnd) {
  const SentenceEndCase cases[] = {
      {0, "He went home. She stayed.", 25},  // no period before a quote
      {0, "He said \"Go.\" Then", 11},
      {0, "Wow! Really? Yes", 11},  // a '?' anywhere rules out every '!'
      {0, "Wow! Yes", 3},
      {0, "a, b,\" c", 4},  // the first comma beside a quote
      {0, "\"a\", b", 3},
      {0, ",\" x", 0},
      {0, ", x", 3},  // a leading comma has nothing before it
      {0, "a | b", 5},
      {0, "ab.c", 4},
      {0, "\x93\xfa\x81\x42" "end", 7},  // 日。end: the full-width stop is none
      {0, "", 0},
      {1, "a | b", 1},
      {1, "x?y | z", 1},
      {1, "ab.c", 2},
      {1, ".S.U eht ni evil I", 0},  // "I live in the U.S." reversed
      {1, "og I .S.U", 5},
      {1, "ab,\"c", 2},
      {1, "Wow! Yes", 3},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindSentenceEnd(c.direction, c.text), c.expected)
        << "direction " << c.direction << " '" << c.text << "'";
}

}  // namespace
}  // namespace mzrw::text
