#include "search/candidate_scan.h"

#include "search/line_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace mzrw::search {
namespace {

struct AnchorCase {
  const char* name;
  std::vector<std::string> keyword1;
  bool ignoreCase;
  bool kwoc;
  std::string text;
  bool holds;
};

TEST(CandidateScanner, FindsEveryPlaceWhereACleanedLineCouldHit) {
  const AnchorCase cases[] = {
      {"the word itself", {"cat"}, false, false, "a cat sat", true},
      {"nothing like it", {"cat"}, false, false, "a dog sat", false},
      {"a phrase by its first word", {"of the"}, false, false, "one of", true},
      {"a phrase whose first word is missing", {"of the"}, false, false, "the best", false},
      {"a word cut at the line-end marker", {"end/"}, false, false, "the end", true},
      {"any word of a group", {"dog", "cat"}, false, false, "xxcatxx", true},
      {"folded ASCII", {"Cat"}, true, false, "CAT", true},
      {"folded full-width letters", {"\x82\x81"}, true, false, "\x82\x60", true},
      {"no folding without IgnoreCase", {"Cat"}, false, false, "CAT", false},
      {"KWOC carries a double-byte word over the line end",
       {"\x93\xfa\x96\x7b\x8c\xea"}, false, true, "x\x93\xfa", true},
      {"KWIC does not", {"\x93\xfa\x96\x7b\x8c\xea"}, false, false, "x\x93\xfa", false},
      {"an anchor at the very end", {"Shakespeare"}, false, false,
       std::string(100, 'k') + "Shakespeare", true},
      {"an anchor cut off by the end", {"Shakespeare"}, false, false,
       std::string(100, 'k') + "Shakespear", false},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<CandidateScanner> scanner =
        CandidateScanner::make(c.keyword1, c.ignoreCase, c.kwoc);
    ASSERT_TRUE(scanner.has_value());
    EXPECT_EQ(scanner->contains(c.text), c.holds);
    EXPECT_EQ(scanner->find(c.text, 0) != CandidateScanner::npos, c.holds);
  }
}

// Each vector form finds the first anchor where the byte walk finds it: in
// texts of every length up to a few steps, full of the anchor's probe bytes
// in pairs that do not complete it, with the anchor at the start, the end,
// cut off by the end, or nowhere, folded or not.
TEST(CandidateScanner, EveryVectorFormFindsTheFirstAnchorTheWalkFinds) {
  struct Word {
    std::vector<std::string> keyword1;
    bool ignoreCase;
    std::string near;  // probe bytes in a pair, not the anchor
    std::string anchor;
  };
  const Word words[] = {
      {{"Shakespeare"}, false, "Sk.Shak S..kShakespear", "Shakespeare"},
      {{"shakespeare"}, true, "sHAK SHAKESPEAr", "ShAkEsPeArE"},
      {{"\x83\x74\x83\x40"}, false, "\x83\x74\x83\x83\x40", "\x83\x74\x83\x40"},
  };
  for (const Word& w : words) {
    for (std::size_t length = 0; length < 200; length += 3) {
      std::string filler;
      while (filler.size() < length) filler += w.near;
      filler.resize(length);
      const std::string texts[] = {filler, w.anchor + filler, filler + w.anchor,
                                   filler + w.anchor.substr(0, w.anchor.size() - 1),
                                   filler + w.anchor + filler};
      for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        limitVectorWidth(VectorWidth::Scalar);
        auto walk = CandidateScanner::make(w.keyword1, w.ignoreCase, false);
        const std::size_t walked = walk->find(text, 0);
        for (const VectorWidth width : {VectorWidth::Avx2, VectorWidth::Avx512}) {
          limitVectorWidth(width);
          if (vectorWidth() != width) continue;  // the processor lacks it
          auto scanner = CandidateScanner::make(w.keyword1, w.ignoreCase, false);
          EXPECT_EQ(scanner->find(text, 0), walked) << static_cast<int>(width);
          EXPECT_EQ(scanner->contains(text), walked != CandidateScanner::npos);
        }
      }
    }
  }
  limitVectorWidth(VectorWidth::Avx512);
}

TEST(CandidateScanner, AWordBeginningWithABlankOrTheMarkerLeavesEveryLineToBeRead) {
  EXPECT_FALSE(CandidateScanner::make({" cat"}, false, false).has_value());
  EXPECT_FALSE(CandidateScanner::make({"cat", "/"}, false, false).has_value());
  EXPECT_FALSE(CandidateScanner::make({"\tx"}, false, true).has_value());
}

TEST(CandidateScanner, KeepsWhatItLearntAboutTheTextAhead) {
  std::optional<CandidateScanner> scanner =
      CandidateScanner::make({"cat", "dog"}, false, false);
  ASSERT_TRUE(scanner.has_value());
  const std::string text = std::string(500, '.') + "dog" + std::string(500, '.') + "cat";
  EXPECT_EQ(scanner->find(text, 1000), 500u);
  // The same stream further on: the dog is behind, the cat ahead.
  const std::string_view rest = std::string_view(text).substr(600);
  EXPECT_EQ(scanner->find(rest, 1600), 403u);
  EXPECT_EQ(scanner->find(rest.substr(404), 2004), CandidateScanner::npos);
}

TEST(CandidateScanner, ForgetsTheTextAheadWhenANewFileBegins) {
  std::optional<CandidateScanner> scanner =
      CandidateScanner::make({"cat"}, false, false);
  ASSERT_TRUE(scanner.has_value());
  const std::string first = std::string(5000, '.') + "cat";
  EXPECT_EQ(scanner->find(first, 0), 5000u);
  EXPECT_EQ(scanner->find(std::string_view(first).substr(4000), 4000), 1000u);
  scanner->restart();
  const std::string second = std::string(4500, '.') + "cat";
  EXPECT_EQ(scanner->find(std::string_view(second).substr(4200), 4200), 300u);
}

// The lines counted while looking are plain lines as countPlainLines counts
// them, and the look finds what find finds: anchors at every place of the
// 64-byte steps, zero bytes and lines too long for a piece before and after
// them, folded probes, a group of words (which looks without counting).
TEST(CandidateScanner, CountsThePlainLinesOnTheWayToTheFirstAnchor) {
  constexpr std::size_t kMaxLine = 2046;
  struct Text {
    std::string name;
    std::vector<std::string> keyword1;
    bool ignoreCase;
    std::string text;
  };
  std::vector<Text> texts;
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "a short line " + std::to_string(i) + "\n";
  for (std::size_t at = 0; at < 140; at += 3) {
    texts.push_back({"anchor at " + std::to_string(at), {"Shakespeare"}, false,
                     lines.substr(0, 900 + at) + "Shakespeare\n" + lines});
  }
  texts.push_back({"no anchor", {"Shakespeare"}, false, lines});
  texts.push_back({"anchor cut off at the end", {"Shakespeare"}, false, lines + "Shakespear"});
  texts.push_back({"zero byte before the anchor", {"cat"}, false,
                   lines + std::string("x\0y\n", 4) + lines + "cat\n"});
  texts.push_back({"zero byte after the anchor", {"cat"}, false,
                   lines + "cat\n" + std::string("\0\n", 2) + lines});
  for (std::size_t length : {2044, 2045, 2046, 2047, 5000}) {
    texts.push_back({"a line of " + std::to_string(length), {"cat"}, false,
                     lines + std::string(length, 'q') + "\n" + lines + "cat\n"});
  }
  std::map<std::string, std::size_t> countedAtLeast;  // lines before a long one
  // Lines just within and just beyond a piece, starting at every place of
  // the steps that look for them.
  for (std::size_t length : {2045, 2046, 2047}) {
    for (std::size_t at = 0; at < 256; at += length == 2047 ? 1 : 7) {
      const std::string before = lines.substr(0, 1000 + at) + "\n";
      const std::string name =
          "a line of " + std::to_string(length) + " after " + std::to_string(at);
      texts.push_back({name, {"cat"}, false,
                       before + std::string(length - 1, 'q') + "\n" + lines + "cat\n"});
      countedAtLeast[name] = static_cast<std::size_t>(
          std::count(before.begin(), before.end(), '\n'));
    }
  }
  texts.push_back({"folded", {"Cat"}, true, lines + "xCAT\n" + lines});
  texts.push_back({"folded full-width", {"\x82\x81\x82\x82"}, true,
                   lines + "\x82\x60\x82\x61\n" + lines});
  texts.push_back({"group", {"dog", "cat"}, false, lines + "cat\n"});

  for (const VectorWidth width :
       {VectorWidth::Scalar, VectorWidth::Avx2, VectorWidth::Avx512}) {
    limitVectorWidth(width);
    if (vectorWidth() != width) continue;  // the processor lacks it
    SCOPED_TRACE(static_cast<int>(width));
    for (const Text& t : texts) {
      SCOPED_TRACE(t.name);
      auto fresh = CandidateScanner::make(t.keyword1, t.ignoreCase, false);
      auto counting = CandidateScanner::make(t.keyword1, t.ignoreCase, false);
      ASSERT_TRUE(fresh && counting);
      const CandidateScanner::Ahead ahead = counting->findCountingLines(t.text, 0, kMaxLine);
      EXPECT_EQ(ahead.candidate, fresh->find(t.text, 0));
      limitVectorWidth(VectorWidth::Scalar);  // the line-by-line walk
      const PlainLines exact = countPlainLines(t.text.data(), ahead.counted.end, kMaxLine);
      limitVectorWidth(width);
      EXPECT_EQ(exact.lines, ahead.counted.lines);
      EXPECT_EQ(exact.end, ahead.counted.end);
      if (ahead.candidate != CandidateScanner::npos) {
        EXPECT_LE(ahead.counted.end, ahead.candidate);
      }
      if (haveAvx2() && t.keyword1.size() == 1 && t.name.rfind("anchor at", 0) == 0) {
        EXPECT_GE(ahead.counted.lines, 50u);  // counted in the same look
      }
      if (haveAvx2() && countedAtLeast.count(t.name)) {
        EXPECT_GE(ahead.counted.lines, countedAtLeast[t.name]);
      }
      // What it learnt serves find on the stream further on.
      if (ahead.candidate != CandidateScanner::npos && ahead.candidate > 10) {
        EXPECT_EQ(counting->find(std::string_view(t.text).substr(10), 10),
                  ahead.candidate - 10);
      }
    }
  }
  limitVectorWidth(VectorWidth::Avx512);
}

}  // namespace
}  // namespace mzrw::search
