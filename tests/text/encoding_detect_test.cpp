/*
 * Checks how the encoding of a text is told from its bytes. Sample files in CP932 are re-encoded
 * with iconv, so that one text serves for three encodings; short byte strings then pin down byte
 * order marks, cut-off sequences and stray bytes one at a time.
 */
#include "text/encoding_detect.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <fstream>
#include <iterator>
#include <string>

namespace mzrw::text {
namespace {

std::string sample(const char* name) {
  // A file that can't be opened reads as an empty string, so the caller has to check for that.
  std::ifstream in(std::string(MZRW_TEST_SOURCE_DIR) + "/../samples/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string convert(const std::string& bytes, const char* to) {
  iconv_t cd = iconv_open(to, "CP932");
  // Room for the worst growth: a half-width katakana is one byte in CP932 and three in UTF-8.
  std::string out(bytes.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* dest = out.data();
  std::size_t destLeft = out.size();
  const std::size_t rc = iconv(cd, &in, &inLeft, &dest, &destLeft);
  iconv_close(cd);
  EXPECT_NE(rc, static_cast<std::size_t>(-1));
  // iconv lowers destLeft by what it writes; without this cut the text would end in zero bytes.
  out.resize(out.size() - destLeft);
  return out;
}

TEST(EncodingDetect, TellsTheSampleTextsApartInEveryEncoding) {
  for (const char* name : {"HARU.TXT", "TAIYAKU.TXT"}) {
    const std::string cp932 = sample(name);
    ASSERT_FALSE(cp932.empty()) << name;
    EXPECT_EQ(detectEncoding(cp932), FileEncoding::Cp932) << name;
    EXPECT_EQ(detectEncoding(convert(cp932, "UTF-8")), FileEncoding::Utf8) << name;
    EXPECT_EQ(detectEncoding(convert(cp932, "EUC-JP-MS")), FileEncoding::EucJp) << name;
  }
}

TEST(EncodingDetect, FollowsTheRulesBeforeTheDetector) {
  EXPECT_EQ(byteOrderMark("\xEF\xBB\xBFx").encoding, FileEncoding::Utf8);
  EXPECT_EQ(byteOrderMark("\xEF\xBB\xBFx").length, 3u);
  EXPECT_EQ(byteOrderMark("\xFF\xFE").encoding, FileEncoding::Utf16Le);
  EXPECT_EQ(byteOrderMark("\xFE\xFF").encoding, FileEncoding::Utf16Be);
  EXPECT_EQ(byteOrderMark("\xEF\xBB").length, 0u);
  // A UTF-8 sequence cut off by the end of the sample is no fault.
  EXPECT_EQ(detectEncoding("\xE3\x81\x82\xE3\x81"), FileEncoding::Utf8);
  // CP932 kanji whose bytes are no UTF-8 and no EUC-JP.
  EXPECT_EQ(detectEncoding("\x8A\xBF\x8E\x9A"), FileEncoding::Cp932);
  // One stray byte among many UTF-8 characters: still UTF-8, to be reported.
  std::string mostly;
  for (int i = 0; i < 120; ++i) mostly += "\xE3\x81\x82";
  // The bad byte follows 120 characters of three bytes, 360 good bytes in all.
  mostly += "\xFF";
  EXPECT_TRUE(looksLikeUtf8(mostly));
  EXPECT_EQ(detectEncoding(mostly), FileEncoding::Utf8);
  EXPECT_FALSE(looksLikeUtf8("\x82\xA0\x82\xA2"));
  EXPECT_EQ(firstHighByte("abcdefghijk\x80", 12), 11u);
  // With no high byte, the length itself comes back.
  EXPECT_EQ(firstHighByte("abc", 3), 3u);
}

}  // namespace
}  // namespace mzrw::text
