// The Shift-JIS text routines on arbitrary bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "text/codepage.h"
#include "text/plain_word_cutter.h"
#include "text/sjis.h"

namespace t = mzrw::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int n = in.ConsumeIntegralInRange(-7, 7);
  const bool stop = in.ConsumeBool();
  const auto offset = in.ConsumeIntegralInRange<std::size_t>(0, 400);
  const std::string key = in.ConsumeRandomLengthString(8);
  const std::string text = in.ConsumeRemainingBytesAsString();

  (void)t::WordAtPosition(n, stop, offset, text);
  if (t::FindSentenceEnd(0, text) > text.size()) std::abort();
  if (t::FindSentenceEnd(1, text) > text.size()) std::abort();

  const std::size_t found = t::FindCharSubstring(text, key);
  if (found != t::npos &&
      (found + key.size() > text.size() || text.compare(found, key.size(), key) != 0))
    std::abort();
  const std::size_t anywhere = t::FindSubstring(text, key);
  if (found != t::npos && (anywhere == t::npos || anywhere > found)) std::abort();

  std::string reversed = text;
  t::ReverseText(reversed);
  if (reversed.size() != text.size()) std::abort();
  t::ReverseText(reversed);
  // A lead byte without its second byte may pair with another neighbour
  // once reversed: only well-formed texts must come back unchanged.
  bool wellFormed = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (t::isLeadByte(static_cast<unsigned char>(text[i]))) {
      if (i + 1 == text.size() ||
          !t::isTrailByte(static_cast<unsigned char>(text[i + 1])))
        wellFormed = false;
      ++i;
    }
  }
  if (wellFormed && reversed != text) std::abort();

  std::string folded = text;
  t::FoldCase(folded);
  if (folded.size() != text.size()) std::abort();
  std::string again = folded;
  t::FoldCase(again);
  if (again != folded) std::abort();
  std::string ascii = text;
  t::FoldAsciiLetters(ascii);
  if (t::CompareFoldedAscii(text, ascii) != 0) std::abort();
  (void)t::StripLeadingBlanks(text);
  (void)t::CollapseBlanks(text);
  for (std::size_t i = 0; i <= text.size() && i < 64; ++i)
    (void)t::IsDoubleByteStart(text, static_cast<long>(i));

  // Where a hit may begin: every answer, asked forwards, at the key's
  // length apart and backwards, is the plain walk's.
  std::vector<bool> walked(text.size() + 1, false);
  for (std::size_t i = 0; i < text.size();) {
    walked[i] = true;
    i += t::isLeadByte(static_cast<unsigned char>(text[i])) &&
                 i + 1 < text.size() && text[i + 1] != '\0'
             ? 2
             : 1;
  }
  walked[text.size()] = true;
  t::CharBoundaries forward(text);
  t::CharBoundaries strided(text);
  t::CharBoundaries backward(text);
  const std::size_t stride = key.size() + 1;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (forward.at(i) != walked[i]) std::abort();
    if (i % stride == 0 && strided.at(i) != walked[i]) std::abort();
    const std::size_t back = text.size() - i;
    if (backward.at(back) != walked[back]) std::abort();
  }
  if (t::IsCharBoundary(text, text.size() + 1)) std::abort();

  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  t::WordTokenizer tokenizer;
  std::size_t words = 0;
  for (char* w = tokenizer.NextWord(buffer.data()); w != nullptr;
       w = tokenizer.NextWord(nullptr)) {
    if (*w == '\0' || w < buffer.data() || w >= buffer.data() + buffer.size())
      std::abort();
    if (++words > buffer.size()) std::abort();
  }

  // The cutter of many lines at once cuts every piece as the tokenizer
  // cuts it alone, with the vector and the portable form.
  const std::size_t pieceBytes = 1 + offset % 97;
  std::vector<std::pair<std::size_t, std::string>> expected;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = std::min(pieceBytes, text.size() - at);
    const std::size_t lf = text.find('\n', at);
    if (lf != std::string::npos && lf - at < length) length = lf - at + 1;
    std::string piece = text.substr(at, length);
    piece.resize(piece.find('\0') == std::string::npos ? piece.size() : piece.find('\0'));
    t::WordTokenizer pieceWords;
    for (char* w = pieceWords.NextWord(piece.data()); w != nullptr; w = pieceWords.NextWord(nullptr))
      expected.emplace_back(at + static_cast<std::size_t>(w - piece.data()), std::string(w));
    at += length;
  }
  t::PlainWordCutter cutter(pieceBytes);
  std::string lower(text.size(), '\0');
  for (const bool portable : {false, true}) {
    if (portable) {
      cutter.cutPortable(text, lower.data());
    } else {
      cutter.cut(text, lower.data());
    }
    if (cutter.count() != expected.size()) std::abort();
    for (std::size_t k = 0; k < cutter.count(); ++k) {
      const std::size_t begin = cutter.begins()[k];
      std::string word = text.substr(begin, cutter.ends()[k] - begin);
      if (begin != expected[k].first || word != expected[k].second) std::abort();
      t::FoldAsciiLetters(word);
      if (lower.compare(begin, word.size(), word) != 0) std::abort();
    }
  }

  const std::string utf8 = t::cp932ToUtf8(text);
  if (const auto strict = t::cp932ToUtf8Strict(text)) {
    if (*strict != utf8) std::abort();
    const auto back = t::utf8ToCp932(*strict);
    if (!back) std::abort();
    // Several CP932 codes can share one Unicode character, so only the
    // round trip from UTF-8 must be exact.
    const auto twice = t::cp932ToUtf8Strict(*back);
    if (!twice || *twice != *strict) std::abort();
  }
  // Some characters (the pound sign, for one) map one way only; what comes
  // back must at least convert to the same CP932 bytes again.
  if (const auto cp = t::utf8ToCp932(text)) {
    const auto back = t::cp932ToUtf8Strict(*cp);
    if (!back) std::abort();
    const auto cpAgain = t::utf8ToCp932(*back);
    if (!cpAgain || *cpAgain != *cp) std::abort();
  }
  return 0;
}
