// The cutter of many lines at once against the tokenizer run on each piece
// alone: the same words at the same places, folded alike, with the vector
// and the portable form.
#include "text/plain_word_cutter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "text/sjis.h"

namespace mzrw::text {
namespace {

using Words = std::vector<std::pair<std::size_t, std::string>>;  // place, bytes

// The pieces as the text reader hands them out, each cut by the tokenizer.
Words tokenizerWords(const std::string& text, std::size_t pieceBytes) {
  Words words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = std::min(pieceBytes, text.size() - at);
    const std::size_t lf = text.find('\n', at);
    if (lf != std::string::npos && lf - at < length) length = lf - at + 1;
    std::string work = text.substr(at, length);
    work.resize(std::strlen(work.c_str()));  // a NUL ends the piece's text
    WordTokenizer tokenizer;
    for (char* word = tokenizer.NextWord(work.data()); word != nullptr;
         word = tokenizer.NextWord(nullptr))
      words.emplace_back(at + static_cast<std::size_t>(word - work.data()), std::string(word));
    at += length;
  }
  return words;
}

void expectSameWords(const std::string& text, std::size_t pieceBytes, bool portable) {
  PlainWordCutter cutter(pieceBytes);
  std::string folded(text.size(), '\x01');
  if (portable) {
    cutter.cutPortable(text, folded.data());
  } else {
    cutter.cut(text, folded.data());
  }
  Words cut;
  for (std::size_t k = 0; k < cutter.count(); ++k) {
    const std::size_t begin = cutter.begins()[k];
    const std::string word = text.substr(begin, cutter.ends()[k] - begin);
    cut.emplace_back(begin, word);
    std::string lower = word;
    FoldAsciiLetters(lower);
    EXPECT_EQ(folded.substr(begin, word.size()), lower) << "at " << begin;
  }
  EXPECT_EQ(cut, tokenizerWords(text, pieceBytes))
      << (portable ? "portable, " : "") << "pieces of " << pieceBytes << ": " << text;
}

TEST(PlainWordCutter, CutsEachPieceAsTheTokenizerDoes) {
  // Each case long enough for whole 64-byte steps where it matters.
  const std::string filler = " the Quick brown fox " + std::string(48, ' ');
  std::vector<std::string> texts = {
      "don't stop, 3.14 and 1,000 'quoted' it's\nBut 1\n2 and a'\nb stay apart" + filler,
      filler + "\x83\x5c\x83\x74\x83\x67 a\\b \x83\x41\x83\x42 BIG\x83\x41X" + filler,
      filler + "lead before a line feed \x82\nnext line\x82\n\x82\x40" + filler,
      "cut" + std::string(1, '\0') + "hidden words\nseen again" + filler + std::string(1, '\0'),
      std::string(200, 'x') + " long line " + std::string(150, 'y') + "\n" + filler,
      filler + "\x81\x81\x81\x81\x81 odd\x81\x81\x81 runs of leads \xe0\xfc\xfc\x41x" + filler,
      "1\r2 and\r\nCR LF\r, a lone CR " + filler + "\xb1\xb2 kana \x80\xfd\xff",
      filler + filler + "ends with a lead \x83",
  };
  // And random bytes from the ones the rule treats apart, a NUL now and then.
  const std::string alphabet = std::string("aZz09'.,- \t\n\r\x81\x40\x83\x5c\xe0\xfc\xb1\x41\x61", 23);
  std::mt19937 random(5);
  for (int i = 0; i < 400; ++i) {
    std::string text;
    for (int j = static_cast<int>(random() % 400); j > 0; --j) {
      const auto pick = random() % 200;
      text += pick == 0 ? '\0' : pick < 60 ? 'e' : alphabet[pick % alphabet.size()];
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    for (std::size_t pieceBytes : {std::size_t{5}, std::size_t{64}, std::size_t{97}, std::size_t{2046}}) {
      expectSameWords(text, pieceBytes, false);
      expectSameWords(text, pieceBytes, true);
    }
  }
}

TEST(PlainWordCutter, WholePiecesEndAfterTheLastLineFeedOrLengthCut) {
  struct Case {
    const char* text;
    std::size_t pieceBytes;
    std::size_t end;
  };
  const Case cases[] = {
      {"", 4, 0},          {"abc", 4, 0},          {"abcd", 4, 4},
      {"ab\ncdefghij", 4, 11}, {"ab\ncdefghi", 4, 7}, {"abcdefghi\n", 4, 10},
      {"a\nb\n", 4, 4},      {"a\nbcd", 4, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wholePiecesEnd(c.text, c.pieceBytes), c.end) << c.text << " / " << c.pieceBytes;
}

}  // namespace
}  // namespace mzrw::text
