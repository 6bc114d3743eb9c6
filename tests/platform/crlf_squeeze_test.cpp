#include "platform/crlf_squeeze.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace mzrw::platform {
namespace {

std::string squeezed(std::string text) {
  text.resize(squeezeCrLf(text.data(), text.size()));
  return text;
}

std::string byTheRule(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

TEST(CrLfSqueeze, DropsOnlyTheCrOfEachPair) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"\r\r\n", "\r\n"},
      {"a\rb\n\r", "a\rb\n\r"},
      {"\n\r", "\n\r"},
      {"\r", "\r"},
      {std::string(40, '\r') + "\n", std::string(39, '\r') + "\n"},
      {std::string(31, 'x') + "\r\n" + std::string(40, 'y'),
       std::string(31, 'x') + "\n" + std::string(40, 'y')},
  };
  for (const auto& c : cases) EXPECT_EQ(squeezed(c.in), c.out) << c.in.size();
}

TEST(CrLfSqueeze, AgreesWithTheRuleWherePairsMeetEveryBlockEdge) {
  // Pairs at every offset of the 32-byte and 8-byte steps, runs of pairs,
  // lone CRs and LFs, and bytes that only look alike (0x8D, 0x0A in a
  // double-byte character is still a LF).
  std::uint32_t state = 7;
  const char alphabet[] = {'\r', '\n', 'a', '\x8D', '\x0A', '\x0D', ' '};
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const std::size_t length = static_cast<std::size_t>(round) % 150;
    for (std::size_t i = 0; i < length; ++i) {
      state = state * 1664525u + 1013904223u;
      text += alphabet[(state >> 16) % (round % 3 == 0 ? 2 : sizeof alphabet)];
    }
    ASSERT_EQ(squeezed(text), byTheRule(text)) << "round " << round;
  }
  for (std::size_t at = 0; at < 70; ++at) {
    std::string text(100, 'z');
    text[at] = '\r';
    text[at + 1] = '\n';
    ASSERT_EQ(squeezed(text), byTheRule(text)) << "pair at " << at;
  }
}

}  // namespace
}  // namespace mzrw::platform
