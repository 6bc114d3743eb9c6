/*
 * Checks where the text offered for transfer stops: lines are joined whole until the limit is
 * reached.
 */
#include "view/transfer_text.h"

#include <gtest/gtest.h>

namespace mzrw::view {
namespace {

// `length` includes the two bytes of the line end, so it must be at least 2.
document::CExStringList linesOf(std::size_t count, std::size_t length) {
  document::CExStringList lines;
  for (std::size_t i = 0; i < count; ++i)
    lines.AddTail(std::string(length - 2, static_cast<char>('a' + i % 26)) + "\r\n");
  return lines;
}

TEST(TransferText, StopsWithTheLineThatReachesTheLimit) {
  const std::string text = buildTransferText(linesOf(1000, 40));
  EXPECT_EQ(text.size(), 32520u);  // line 813
}

TEST(TransferText, AFirstLineOverTheLimitIsOfferedAlone) {
  document::CExStringList lines;
  lines.AddTail(std::string(32998, 'x') + "\r\n");
  lines.AddTail("second\r\n");
  EXPECT_EQ(buildTransferText(lines).size(), 33000u);
}

TEST(TransferText, SmallSetsAreOfferedWhole) {
  document::CExStringList lines;
  lines.AddTail("one\r\n");
  lines.AddTail("two\r\n");
  EXPECT_EQ(buildTransferText(lines), "one\r\ntwo\r\n");
}

}  // namespace
}  // namespace mzrw::view
