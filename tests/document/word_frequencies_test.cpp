// Word counts: the words the plain rule cuts, the table that keeps them as
// it grows, and counts over many files on several threads equal to one
// thread's, spellings first met included.
#include "document/word_frequencies.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "document/concordance_sort.h"
#include "platform/drive_table.h"
#include "platform/text_reader.h"
#include "search/line_reader.h"
#include "text/morpheme_analyser.h"
#include "text/sjis.h"

namespace mzrw::document {
namespace {

// What the tokenizer of the search cuts, counted by hand.
std::map<std::string, std::uint64_t> tokenizerCounts(const std::string& text) {
  std::map<std::string, std::uint64_t> counts;
  std::string work = text.substr(0, text.find('\0'));
  text::WordTokenizer tokenizer;
  for (char* word = tokenizer.NextWord(work.data()); word != nullptr;
       word = tokenizer.NextWord(nullptr)) {
    std::string key(word);
    if (key.size() > kMaxWordBytes) key.resize(cutAtCharacter(key, kMaxWordBytes));
    text::FoldAsciiLetters(key);
    if (!key.empty()) ++counts[key];
  }
  return counts;
}

std::map<std::string, std::uint64_t> countsOf(const WordFrequencies& frequencies) {
  std::map<std::string, std::uint64_t> counts;
  for (const WordFrequency& w : frequencies.inWordOrder()) {
    std::string key = w.word;
    text::FoldAsciiLetters(key);
    counts[key] = w.count;
  }
  return counts;
}

TEST(WordFrequencies, PlainWordsAreTheTokenizersWords) {
  std::vector<std::string> texts = {
      "don't stop, 3.14 and 1,000 'quoted' it's",
      "\x83\x5c\x83\x74\x83\x67 a\\b",  // ソフト: second bytes that are separators alone
      "trailing lead \x83",
      "  \t,;  ",
      "",
      "cut\0hidden",
      std::string(150, 'x') + " long",
      "The the THE tHe",
  };
  texts[5] = std::string("cut\0hidden", 10);
  // And random bytes from the ones the rule treats apart.
  const std::string alphabet = std::string("aZ09'.,- \t\x81\x40\x83\x5c\xe0\xfc", 17);
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    std::string text;
    for (int j = static_cast<int>(random() % 40); j > 0; --j) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    WordFrequencies frequencies;
    frequencies.addText(text);
    const auto expected = tokenizerCounts(text);
    EXPECT_EQ(countsOf(frequencies), expected) << text;
    std::uint64_t tokens = 0;
    for (const auto& [word, count] : expected) tokens += count;
    EXPECT_EQ(frequencies.tokens(), tokens) << text;
  }
}

TEST(WordFrequencies, WordsThatShareTheirFirstBytesStayApart) {
  // Two letters and a double-byte character make words of 1 to 20 bytes that
  // often agree in their first eight bytes and differ only past them, or
  // only in length.
  const std::vector<std::string> parts = {"a", "B", "b", "\x83\x41"};
  std::mt19937 random(11);
  std::string text;
  for (int w = 0; w < 4000; ++w) {
    std::string word;
    for (int n = 1 + static_cast<int>(random() % 12); n > 0; --n) word += parts[random() % parts.size()];
    text += word;
    text += ' ';
  }
  text += "abababab abababab ababababa ababababb ABABABABA";
  WordFrequencies frequencies;
  frequencies.addText(text);
  const auto expected = tokenizerCounts(text);
  EXPECT_EQ(countsOf(frequencies), expected);
  EXPECT_EQ(frequencies.frequency("abababab"), expected.at("abababab"));
  EXPECT_EQ(frequencies.frequency("ABABABABA"), expected.at("ababababa"));
  EXPECT_EQ(frequencies.types(), expected.size());
}

TEST(WordFrequencies, AMergeSpellsEachWordAsItsEarliestFileDoes) {
  // Long and short words, met in other spellings by an earlier file: only
  // the word respelt changes, its neighbours in the key bytes keep theirs.
  WordFrequencies later;
  later.setFile(5);
  later.addText("Cat dog Elephantine ZEBRAS-and-more");
  WordFrequencies earlier;
  earlier.setFile(2);
  earlier.addText("CAT ELEPHANTINE owl");
  WordFrequencies latest;
  latest.setFile(9);
  latest.addText("cat Dog OWL");
  later.merge(earlier);
  later.merge(std::move(latest));
  const std::vector<std::pair<std::string, std::uint64_t>> expected = {
      {"and", 1}, {"CAT", 3}, {"dog", 2}, {"ELEPHANTINE", 2}, {"more", 1}, {"owl", 2},
      {"ZEBRAS", 1}};
  std::vector<std::pair<std::string, std::uint64_t>> got;
  for (const WordFrequency& w : later.inWordOrder()) got.emplace_back(w.word, w.count);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(later.tokens(), 12u);
}

TEST(WordFrequencies, ListsOfManyWordsComeInTheOrdersOfOneSort) {
  // Enough words that the orders are sorted in parts side by side; spellings
  // in two cases, counts with many ties.
  WordFrequencies frequencies;
  std::mt19937 random(5);
  std::map<std::string, std::pair<std::string, std::uint64_t>> expected;  // key: spelling, count
  for (int i = 0; i < 150000; ++i) {
    const int n = static_cast<int>(random() % 90000);
    const std::string word = (n % 3 == 0 ? "W" : "w") + std::to_string(n * 7919 % 100003);
    std::string key = word;
    key[0] = 'w';
    auto [place, added] = expected.try_emplace(key, word, 0);
    ++place->second.second;
    frequencies.addWord(word);
  }
  std::vector<WordFrequency> alphabetical;
  for (const auto& [key, word] : expected) alphabetical.push_back({word.first, word.second});
  std::vector<WordFrequency> byCount = alphabetical;
  std::stable_sort(byCount.begin(), byCount.end(),
                   [](const WordFrequency& a, const WordFrequency& b) { return a.count > b.count; });
  const auto same = [](const std::vector<WordFrequency>& got, const std::vector<WordFrequency>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].word, want[i].word) << i;
      ASSERT_EQ(got[i].count, want[i].count) << i;
    }
  };
  same(frequencies.inWordOrder(), alphabetical);
  same(wordList(frequencies, WordListOrder::Alphabetical, 1), alphabetical);
  same(wordList(frequencies, WordListOrder::Frequency, 1), byCount);
  std::erase_if(byCount, [](const WordFrequency& w) { return w.count < 3; });
  same(wordList(frequencies, WordListOrder::Frequency, 3), byCount);
}

TEST(WordFrequencies, ManyWordsKeepTheirCountsAsTheTableGrows) {
  WordFrequencies frequencies;
  for (int round = 1; round <= 3; ++round)
    for (int i = 0; i < 20000; i += round) frequencies.addWord("w" + std::to_string(i));
  EXPECT_EQ(frequencies.types(), 20000u);
  EXPECT_EQ(frequencies.frequency("W0"), 3u);
  EXPECT_EQ(frequencies.frequency("w6"), 3u);
  EXPECT_EQ(frequencies.frequency("w2"), 2u);
  EXPECT_EQ(frequencies.frequency("w19999"), 1u);
  EXPECT_EQ(frequencies.frequency("w20000"), 0u);
}

TEST(WordFrequencies, SeveralThreadsCountWhatOneThreadCounts) {
  std::string folder = (std::filesystem::temp_directory_path() / "wordfreq_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  platform::DriveTable drives;
  drives.setRoot(4, folder);  // D:
  search::TargetFileList files;
  // Later files meet words in other spellings; a file that cannot be read
  // sits among them.
  for (int f = 0; f < 24; ++f) {
    const std::string name = "F" + std::to_string(100 + f) + ".TXT";
    files.push_back("D:\\" + name);
    if (f == 7) continue;
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << (f % 3 == 0 ? "The Cat" : "the cat") << " sat " << f << "\n";
    for (int i = 0; i < 400; ++i) out << "w" << (i * (f + 1)) % 997 << (i % 50 == 0 ? "\n" : " ");
  }
  WordFrequencies one;
  const WordCountReport alone = countWordsOfFiles(drives, files, text::InputEncodingChoice::Cp932,
                                                  one, nullptr, 1);
  WordFrequencies many;
  const WordCountReport shared = countWordsOfFiles(
      drives, files, text::InputEncodingChoice::Cp932, many, nullptr, 5);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(alone.filesRead, 23u);
  EXPECT_EQ(shared.filesRead, 23u);
  ASSERT_EQ(shared.unread.size(), 1u);
  EXPECT_EQ(shared.unread.front().path, "D:\\F107.TXT");
  EXPECT_EQ(many.tokens(), one.tokens());
  const std::vector<WordFrequency> a = one.inWordOrder();
  const std::vector<WordFrequency> b = many.inWordOrder();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].word, b[i].word);
    EXPECT_EQ(a[i].count, b[i].count) << a[i].word;
  }
  EXPECT_EQ(b.front().word, "0");
  EXPECT_EQ(many.frequency("the"), 24u - 1u);
  // Spelt as the first file spells it.
  for (const WordFrequency& w : b)
    if (w.word == "The" || w.word == "the") {
      EXPECT_EQ(w.word, "The");
    }
}

// A corpus file that holds what the word rule treats apart, over several of
// the reader's blocks: ASCII words in three spellings, double-byte words
// (with second bytes that are letters or separators), half-width kana, numbers
// with separators, apostrophes, words of more than the longest kept, lines
// far over the reader's piece limit, a NUL, and CR LF or LF line ends.
std::string mixedCorpus(bool crlf) {
  const std::vector<std::string> words = {
      "the", "The", "THE", "don't", "it's", "1,000", "3.14", "a'", "'b", "x1",
      "\x83\x41\x83\x42",           // アイ
      "\x83\x5c\x83\x74\x83\x67",  // ソフト
      "\x8c\xbe\x97\x74",           // 言葉
      "\xb1\xb2\xb3",               // half-width kana
      "BIG\x83\x41x", "\x82\xa0", std::string(130, 'w'), "Zz",
  };
  const std::string eol = crlf ? "\r\n" : "\n";
  std::mt19937 random(3);
  std::string text;
  while (text.size() < 900 * 1024) {
    const auto kind = random() % 100;
    std::size_t lineWords = 3 + random() % 12;
    if (kind == 0) lineWords = 700 + random() % 1500;  // over the piece limit
    for (std::size_t w = 0; w < lineWords; ++w) {
      text += words[random() % words.size()];
      text += random() % 9 == 0 ? std::string(", ") : std::string(" ");
    }
    if (kind == 1) text += "\x83";  // a lead byte before the line end
    if (kind == 2) text += '\r';
    if (kind == 3) text += std::string("cut") + '\0' + "hidden";
    text += eol;
  }
  return text;
}

// The counts of every piece the reader hands out, one piece at a time.
WordFrequencies countByPieces(const std::string& path, bool european, text::WordModel model) {
  WordFrequencies counts(european, model);
  platform::TextReader reader;
  EXPECT_TRUE(reader.open(path));
  for (std::string_view piece = reader.readPiece(search::LineReader::kPieceBytes); !piece.empty();
       piece = reader.readPiece(search::LineReader::kPieceBytes))
    counts.addText(piece);
  return counts;
}

// A CR LF that straddles the end of the reader's first block, ending a line
// that is a whole piece only once its CR is dropped, and whose last word
// ends in a lead byte that takes the LF (and not the CR) as its second.
std::string crLfAtBlockEnd() {
  const std::size_t firstBlock =
      platform::TextReader::kBlockSize + platform::TextReader::kMaxPiece + 1;
  const std::size_t lineStart = firstBlock - search::LineReader::kPieceBytes;
  std::string text;
  while (text.size() + 40 < lineStart) text += "Word \x83\x41 1,2 x\r\n";
  text.append(lineStart - 2 - text.size(), ' ');
  text += "\r\n";
  while (text.size() + 3 < firstBlock - 2) text += "bb ";
  text.append(firstBlock - 2 - text.size(), 'b');
  text += "\x83\r\nc\r\n";  // the CR is the block's last byte
  for (int i = 0; i < 2000; ++i) text += "next line\r\n";
  return text;
}

TEST(WordFrequencies, FilesCountAsTheirPiecesOneByOne) {
  std::string folder = (std::filesystem::temp_directory_path() / "wordmix_XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  platform::DriveTable drives;
  drives.setRoot(4, folder);
  const std::vector<std::pair<std::string, std::string>> corpora = {
      {"LF.TXT", mixedCorpus(false)}, {"CRLF.TXT", mixedCorpus(true)}, {"EDGE.TXT", crLfAtBlockEnd()}};
  for (const auto& [name, content] : corpora) {
    const std::string path = folder + "/" + name;
    std::ofstream(path, std::ios::binary) << content;
    const search::TargetFileList files = {"D:\\" + name};
    std::vector<text::WordModel> models = {text::WordModel{}};
    if (text::MorphemeAnalyser::instance().ready()) models.push_back(text::WordModel{true, true, true});
    for (const text::WordModel& model : models) {
      for (bool european : {false, true}) {
        const WordFrequencies expected = countByPieces(path, european, model);
        WordFrequencies counts(european, model);
        const WordCountReport report =
            countWordsOfFiles(drives, files, text::InputEncodingChoice::Cp932, counts, nullptr, 1);
        EXPECT_EQ(report.filesRead, 1u);
        EXPECT_EQ(counts.tokens(), expected.tokens()) << path << " european " << european;
        for (WordListOrder order : {WordListOrder::Frequency, WordListOrder::Alphabetical}) {
          EXPECT_EQ(wordListTable(wordList(counts, order, 1), counts.tokens(), order),
                    wordListTable(wordList(expected, order, 1), expected.tokens(), order))
              << path << " european " << european << " morphemes " << model.morphemes;
        }
      }
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mzrw::document
