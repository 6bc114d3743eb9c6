// The fast engine (candidate scan, worker threads, ordered merge) gives the
// line-by-line engine's bytes and outcome for every search type over a
// table of option sets, on a corpus made to hold the hard cases: pieces of
// long lines, one-byte reads that abandon binary files (with the counter
// running on from file to file), tabs and control bytes, CR LF, lines of
// blanks, phrases across lines, double-byte keywords and folded case.
// With MZRW_REAL_CORPORA set to a folder of corpora, the same table runs on
// each of its subfolders as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_reader.h"
#include "run_fixture.h"
#include "search/line_reader.h"
#include "search/kwic_run.h"
#include "search/kwoc_run.h"
#include "text/sjis.h"

namespace mzrw::search {
namespace {

using testing::CollectingSink;
using testing::RunFixture;
using Settings = std::vector<std::pair<std::string, std::string>>;

// Deterministic text from a small vocabulary, so that hits come at every
// density and the corpus is the same on every machine.
class TextMaker {
 public:
  explicit TextMaker(std::uint32_t seed) : state_(seed) {}

  std::uint32_t next(std::uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }

  std::string line() {
    static const char* const kWords[] = {
        "the", "cat", "concat", "Cat", "CAT", "of", "the", "dog", "dogs",
        "don't", "well-known", "bobcat", "sat.", "big", "KW1?", "end,",
        "\x93\xfa\x96\x7b\x8c\xea",              // Japanese
        "\x83\x74\x83\x40\x83\x43\x83\x8b",      // file (katakana)
        "\x82\x62\x82\x60\x82\x73",              // full-width CAT
        "\x82\x83\x82\x81\x82\x94",              // full-width cat
        "\x83\x41",                              // a kana whose trail is 'A'
        "\x8b\x8b\x82\xa9",                      // two characters holding 0x8B 0x82
        "x", "/", "a/b", "\t", "  ", "\x1b", "\x0b", "\x7f", "\r",
        "\x81\x40",                              // full-width blank
        "Shakespeare", "which", "w", "of the", "the\tcat",
    };
    constexpr std::uint32_t kCount = sizeof(kWords) / sizeof(kWords[0]);
    std::string text;
    const std::uint32_t words = next(14);
    for (std::uint32_t i = 0; i < words; ++i) {
      if (i > 0 && next(5) != 0) text += ' ';
      text += kWords[next(kCount)];
    }
    if (next(9) == 0) text += "   ";
    return text;
  }

 private:
  std::uint32_t state_;
};

// Mostly lines without any keyword, a few with: the fast engine moves past
// most of it and must land on the right line numbers.
std::string sparseText(TextMaker& maker, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i) {
    switch (maker.next(40)) {
      case 0: text += maker.line(); break;
      case 1: text += std::string(3000 + maker.next(3000), 'q'); break;
      case 2: text += std::string(2044 + maker.next(4), 'r'); break;
      default: text += "quiet filler words only " + std::to_string(i); break;
    }
    text += '\n';
  }
  return text;
}

std::string withZeroBytes(int oneByteReads, TextMaker& maker) {
  std::string text;
  for (int i = 0; i < oneByteReads; ++i) {
    for (int k = 0; k < 1 + static_cast<int>(maker.next(4)); ++k)
      text += maker.line() + "\n";
    text += "cat before a one-byte read\n";
    text += std::string("z\0tail\n", 7);
    text += std::string("\0zero first\n", 12);
  }
  for (int k = 0; k < 8; ++k) text += "cat after them " + maker.line() + "\n";
  return text;
}

void writeCorpus(RunFixture& f) {
  TextMaker maker(12345);
  f.write("BIN1.TXT", withZeroBytes(7, maker));
  f.write("BIN2.TXT", withZeroBytes(6, maker));
  // CR LF over several read blocks, so that pairs and lone CRs meet the
  // ends of blocks and of the look-ahead.
  std::string crlf;
  for (char c : sparseText(maker, 3000)) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  for (int i = 0; i < 60; ++i) crlf += maker.line() + "\r\n";
  f.write("CRLF.TXT", crlf + "lone\rcr cat\r\n");
  std::string dense;
  for (int i = 0; i < 400; ++i) dense += maker.line() + "\n";
  f.write("DENSE.TXT", dense);
  f.write("EMPTY.TXT", "");
  f.write("NOLF.TXT", "the cat\nof\nthe dog\nx");
  f.write("PROG.EXE", "cat in an excluded file\n");
  // More than one read block, so that the look-ahead meets block ends.
  f.write("SPARSE.TXT", sparseText(maker, 9000));
  // Many small files after one another, each with its few hits somewhere
  // else: what the look-ahead learnt about one file must not carry over.
  for (int n = 0; n < 24; ++n) {
    std::string small;
    for (int i = 0; i < 300; ++i)
      small += maker.next(60) == 0 ? maker.line() + "\n" : "quiet filler words only\n";
    f.write("SMALL" + std::to_string(10 + n) + ".TXT", small);
  }
  std::string tail;
  for (int i = 0; i < 30; ++i) tail += "tail line\n";
  f.write("TAIL.TXT", "cat at the start\n" + tail + "cat at the end");
}

// Every key an option set below changes, with its value when unset.
const std::map<std::string, std::string>& defaults() {
  static const std::map<std::string, std::string> values = {
      {"IgnoreCase", "0"}, {"KW1Both", "0"}, {"KW1Mae", "0"},
      {"KW1Ato", "0"}, {"KW1Apo", "0"}, {"KW1Hyph", "0"}, {"KW2Both", "0"},
      {"KW2Ato", "0"}, {"Mae", "0"}, {"Bummatsu", "0"}, {"NotSearch", "0"},
      {"AndSearch", "1"}, {"LineNumber", "0"}, {"CRLF", "0"}, {"NoCRLF", "0"},
      {"CtrlCode", "0"}, {"DelSpace1", "0"}, {"DelSpace3", "0"},
      {"Separator", "1"}, {"SepMatched", "0"}, {"NoSeparator", "0"},
      {"TagAsIs", "0"}, {"TagFName", "0"}, {"TagForm", "0"}, {"Count", "0"},
      {"CountMatched", "0"}, {"Xsize", "80"}, {"IgnoreKeta", "0"},
      {"Offset", "0"}, {"OffsetLeft", "0"}, {"OffsetRight", "1"},
      {"MaxLine16", "65535"}, {"Exclude", "0"}, {"ByteMatch", "0"},
  };
  return values;
}

struct OptionSet {
  const char* name;
  Settings settings;
};

const std::vector<OptionSet>& optionSets() {
  static const std::vector<OptionSet> sets = {
      {"defaults", {}},
      {"whole words", {{"KW1Both", "1"}, {"Count", "1"}}},
      {"front only, apostrophe and hyphen", {{"KW1Mae", "1"}, {"KW1Apo", "1"}, {"KW1Hyph", "1"}}},
      {"back only", {{"KW1Ato", "1"}}},
      {"ignore case", {{"IgnoreCase", "1"}, {"KW1Both", "1"}}},
      {"no line ends, collapsed blanks", {{"NoCRLF", "1"}, {"DelSpace3", "1"}}},
      {"blank line ends, control bytes, leading blanks",
       {{"CRLF", "1"}, {"CtrlCode", "1"}, {"DelSpace1", "1"}}},
      {"ignored columns", {{"IgnoreKeta", "3"}, {"Xsize", "40"}}},
      {"tags as names, no numbers, counts",
       {{"TagFName", "1"}, {"LineNumber", "1"}, {"Count", "1"}}},
      {"tags as listed, compiler form, counts of matched files",
       {{"TagAsIs", "1"}, {"TagForm", "1"}, {"Count", "1"}, {"CountMatched", "1"}}},
      {"separator before the first hit", {{"SepMatched", "1"}, {"Offset", "-20"}}},
      {"no separator, wide, offset left",
       {{"NoSeparator", "1"}, {"Xsize", "256"}, {"Offset", "30"}, {"OffsetLeft", "1"}}},
      {"line cap inside a file", {{"MaxLine16", "7"}, {"Count", "1"}}},
      {"line cap at the first line", {{"MaxLine16", "0"}}},
      {"line cap lifted, excluded extensions",
       {{"MaxLine16", "-1"}, {"Exclude", "1"}, {"Count", "1"}}},
      {"keyword 2 before, NOT, sentence", {{"Mae", "1"}, {"NotSearch", "1"}, {"Bummatsu", "1"}}},
      {"keyword 2 after, whole word", {{"KW2Both", "1"}, {"Bummatsu", "1"}}},
      {"the old byte rule", {{"ByteMatch", "1"}}},
      {"the old byte rule, folded, keyword 2 before",
       {{"ByteMatch", "1"}, {"IgnoreCase", "1"}, {"Mae", "1"}}},
  };
  return sets;
}

struct KeywordSet {
  const char* name;
  std::vector<std::string> keyword1;
  std::vector<std::string> keyword2;
  bool patterns = false;  // both keywords are regular expressions
};

const std::vector<KeywordSet>& keywordSets() {
  static const std::vector<KeywordSet> sets = {
      {"word", {"cat"}, {}},
      {"word with keyword 2", {"cat"}, {"dog"}},
      {"phrase", {"of the"}, {}},
      {"group", {"dog", "cat", "well"}, {"the", "big"}},
      {"double-byte word", {"\x93\xfa\x96\x7b\x8c\xea"}, {}},
      {"katakana word", {"\x83\x74\x83\x40\x83\x43\x83\x8b"}, {"cat"}},
      {"full-width word", {"\x82\x62\x82\x81\x82\x94"}, {}},
      {"mixed case word", {"Cat"}, {"DOG"}},
      {"second byte of a character", {"A"}, {}},
      {"kanji straddling two characters", {"\x8b\x82"}, {"A"}},
      {"frequent byte", {"x"}, {}},
      {"word ending in the marker", {"the/"}, {}},
      {"leading blank", {" cat"}, {}},
      {"marker alone", {"/"}, {}},
      {"long word", {"Shakespeare"}, {"which"}},
      // Patterns: the candidate scan looks for "c" of the first and reads
      // every line for the second; 日本 (0x93 0xfa 0x96 0x7b) then one
      // character.
      {"pattern with a literal", {"c[ao]ts?"}, {"d.g|th\\w+"}, true},
      {"pattern without a literal", {"[cCdD][ao][tg]\\b"}, {"b[a-z]g"}, true},
      {"double-byte pattern", {"\x93\xfa\x96\x7b."}, {"[0-9]+"}, true},
  };
  return sets;
}

enum class Kind { Kwic, Positional, Kwoc };

struct RunResult {
  std::vector<std::string> lines;
  RunOutcome outcome{};
  std::int32_t totalHits = 0;
  std::uint32_t filesOpened = 0;
  std::size_t readErrors = 0;
  bool lineCapReached = false;
  std::size_t openFailures = 0;
};

class EngineEquality {
 public:
  explicit EngineEquality(RunFixture& f) : f_(f) {}

  void apply(const OptionSet& set) {
    for (const auto& [key, value] : defaults()) f_.set("Options", key, value);
    for (const auto& [key, value] : set.settings) f_.set("Options", key, value);
  }

  RunResult run(Kind kind, const KeywordSet& keywords, int variant,
                const EngineOptions& engine) {
    CollectingSink sink;
    RunReport report;
    if (kind == Kind::Kwoc) {
      KwocRunInput input;
      input.targets.targetSpecification = "D:\\*.*";
      input.keyword1 = keywords.keyword1.front();
      input.keyword2 = keywords.keyword2.empty() ? "" : keywords.keyword2.front();
      input.keyword1List = keywords.keyword1;
      input.keyword2List = keywords.keyword2;
      input.options = f_.options();
      input.options.regex.Keyword1 = input.options.regex.Keyword2 = keywords.patterns;
      input.options.kwoc.AndSearch = variant % 3 == 0;
      input.options.kwoc.NotSearch = variant % 3 == 1;
      input.options.kwoc.OrSearch = variant % 3 == 2;
      input.before = variant % 6;
      input.after = (variant * 5 + 2) % 7;  // 6 stands for a stored value beyond 5
      input.keywordOrder = variant % 2 == 1;
      input.perFileSeparator = variant % 4 == 0;
      input.engine = engine;
      report = RunKwocSearch(input, f_.env(), sink, f_.control);
    } else {
      KwicRunInput input;
      input.targets.targetSpecification = "D:\\*.*";
      input.keyword1 = keywords.keyword1.front();
      input.keyword2 = keywords.keyword2.empty() ? "" : keywords.keyword2.front();
      input.keyword1List = keywords.keyword1;
      input.options = f_.options();
      input.options.regex.Keyword1 = input.options.regex.Keyword2 = keywords.patterns;
      std::vector<std::string> keyword2 = keywords.keyword2;
      if (kind == Kind::Kwic && input.options.Mae == 1 && !keywords.patterns)
        for (std::string& word : keyword2) text::ReverseText(word);
      input.keyword2List = std::move(keyword2);
      if (kind == Kind::Positional) {
        input.positionMode = true;
        for (int k = 0; k < 11; ++k) input.positions[k] = (k + variant) % 3 == 0;
        input.stopAtSentenceEnd = variant % 2 == 0;
        input.options.AndSearch = variant % 4 != 1;
      }
      input.engine = engine;
      report = RunKwicSearch(input, f_.env(), sink, f_.control);
    }
    return {sink.lines, report.outcome(), report.totalHits, report.filesOpened,
            report.readErrors.size(), report.lineCapReached,
            report.openFailures.size()};
  }

 private:
  RunFixture& f_;
};

void expectSame(const RunResult& reference, const RunResult& fast) {
  EXPECT_EQ(fast.outcome, reference.outcome);
  EXPECT_EQ(fast.totalHits, reference.totalHits);
  // After the line cap refused a line the line-by-line engine may still
  // open the next file before it stops; only then may the counts differ.
  EXPECT_EQ(fast.lineCapReached, reference.lineCapReached);
  if (!reference.lineCapReached) {
    EXPECT_EQ(fast.filesOpened, reference.filesOpened);
    EXPECT_EQ(fast.openFailures, reference.openFailures);
  }
  EXPECT_EQ(fast.readErrors, reference.readErrors);
  ASSERT_EQ(fast.lines.size(), reference.lines.size());
  for (std::size_t i = 0; i < reference.lines.size(); ++i)
    ASSERT_EQ(fast.lines[i], reference.lines[i]) << "line " << i;
}

void compareOverTheTable(RunFixture& f) {
  EngineEquality engines(f);
  EngineOptions reference;
  reference.reference = true;
  EngineOptions oneThread;
  oneThread.threads = 1;
  EngineOptions threads;
  threads.threads = 3;
  int variant = 0;
  for (const OptionSet& set : optionSets()) {
    engines.apply(set);
    for (const KeywordSet& keywords : keywordSets()) {
      for (Kind kind : {Kind::Kwic, Kind::Positional, Kind::Kwoc}) {
        ++variant;
        SCOPED_TRACE(std::string(set.name) + " / " + keywords.name + " / kind " +
                     std::to_string(static_cast<int>(kind)) + " / variant " +
                     std::to_string(variant));
        const RunResult expected = engines.run(kind, keywords, variant, reference);
        expectSame(expected, engines.run(kind, keywords, variant, oneThread));
        expectSame(expected, engines.run(kind, keywords, variant, threads));
      }
    }
  }
}

TEST(EngineEquality, TheFastEngineGivesTheLineByLineBytesOnTheFixtureCorpus) {
  RunFixture f;
  writeCorpus(f);
  compareOverTheTable(f);
}

TEST(EngineEquality, TheFastEngineGivesTheLineByLineBytesOnRealCorpora) {
  const char* folder = std::getenv("MZRW_REAL_CORPORA");
  if (!folder || !*folder) GTEST_SKIP() << "MZRW_REAL_CORPORA is not set";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_directory()) continue;
    SCOPED_TRACE(entry.path().string());
    RunFixture f;
    f.drives.setRoot(4, entry.path().string());
    compareOverTheTable(f);
  }
}

// A piece of a long line that ends right at the end of the read buffer:
// telling whether it may give bytes back refills the buffer, which moves
// the piece. The look for keyword 1 must see the piece where it now is, not
// the bytes read over its old place.
TEST(EngineEquality, APieceEndingAtTheEndOfTheReadBufferIsLookedAtWhereItMoved) {
  RunFixture f;
  constexpr std::size_t kFirstRead =
      platform::TextReader::kBlockSize + platform::TextReader::kMaxPiece + 1;
  const std::size_t pieceAt = kFirstRead - LineReader::kPieceBytes;
  std::string text;
  for (int i = 0; text.size() < pieceAt; ++i) text += "quiet filler words only " + std::to_string(i) + "\n";
  // Make the filler end exactly where the piece must begin.
  text.resize(pieceAt - 1);
  text += '\n';
  text += "cat" + std::string(3000, 'q') + "\n";
  while (text.size() < 3 * kFirstRead) text += "quiet filler words only\n";
  f.write("LONG.TXT", text);
  EngineEquality engines(f);
  engines.apply({"defaults", {}});
  EngineOptions reference;
  reference.reference = true;
  EngineOptions fast;
  fast.threads = 1;
  const KeywordSet cat{"word", {"cat"}, {}};
  const RunResult expected = engines.run(Kind::Kwic, cat, 1, reference);
  ASSERT_EQ(expected.totalHits, 1);
  expectSame(expected, engines.run(Kind::Kwic, cat, 1, fast));
}

}  // namespace
}  // namespace mzrw::search
