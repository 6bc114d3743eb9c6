// The line test of the KWOC search: keyword 1 in the line, combined with
// keyword 2 by AND, OR or NOT, optionally in keyword order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/keyword_pattern.h"

namespace mzrw::search {

struct KwocConfig {
  std::vector<std::string> keyword1;
  std::vector<std::string> keyword2;  // never reversed
  bool ignoreCase = false;
  int kw1Mode = 0;
  int kw2Mode = 0;
  bool keywordOrder = false;  // keyword 2 must follow keyword 1
  // Exactly one is normally set; they are tested in the order OR, AND, NOT.
  bool andFlag = false;
  bool notFlag = false;
  bool orFlag = false;
  // The old rule for phrases and words carried over the line end: they may
  // begin on the second byte of a double-byte character.
  bool byteMatch = false;
  // The words are regular expressions, matched inside the line only.
  bool keyword1Pattern = false;
  bool keyword2Pattern = false;
};

// One per run. Not thread-safe: holds the line-end flag and work buffers.
class KwocMatcher {
 public:
  explicit KwocMatcher(KwocConfig config);

  const KwocConfig& config() const { return config_; }

  // `working` is the current line, folded by the caller when ignoring case;
  // the next line may be appended to it (more than once). `nextLine` is the
  // following line of the window as read.
  bool MatchKwocLine(std::string& working, std::string_view nextLine);

  // Copies `line` into the matcher's own working copy, folds it when
  // ignoring case and runs MatchKwocLine on it.
  bool matchLine(std::string_view line, std::string_view nextLine);

  // Set when the tested occurrence ran over the end of the line.
  bool lineEndFlag() const { return lineEnd_; }
  std::size_t keyword1Length() const { return keyword1Length_; }

 private:
  struct Word {
    std::string word;       // folded when ignoring case
    std::string firstWord;  // empty when hasFirstWord is false
    bool hasFirstWord = false;
  };

  // The first occurrence of `k1` that passes keyword 1's word test, or npos;
  // joins the next line on when the occurrence runs over the line end.
  std::size_t findKeyword1(std::string& working, std::string_view nextLine,
                           const Word& k1);
  // The phrase rule on line.substr(from); the offset counts from the start
  // of `line`.
  std::size_t findPhrase(std::string_view line, std::size_t from,
                         std::string_view nextLine, const Word& word);
  void appendNextLine(std::string& working, std::string_view nextLine);
  bool matchPatternLine(std::string_view working);

  KwocConfig config_;
  std::vector<Word> keyword1_;
  std::vector<Word> keyword2_;
  std::vector<KeywordPattern> patterns1_;
  std::vector<KeywordPattern> patterns2_;
  std::size_t keyword1Length_ = 0;
  bool lineEnd_ = false;
  std::string working_;
  std::string scratch_;
};

}  // namespace mzrw::search
