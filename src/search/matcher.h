// Keyword matching for the KWIC searches: where keyword 1 occurs in a
// processed line, whether an occurrence is a whole word, and whether keyword 2
// stands in the range before or after it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/keyword_pattern.h"
#include "text/sjis.h"

namespace mzrw::search {

enum class RangeDirection { None, After, Before };

// Filled once per run from the request and the options.
struct MatchConfig {
  std::vector<std::string> keyword1;
  // As the caller stores them: reversed with ReverseText when the direction
  // is Before.
  std::vector<std::string> keyword2;
  bool ignoreCase = false;
  int kw1Mode = 0;  // boundary modes: 0-3, + 10 apostrophe, + 20 hyphen
  int kw2Mode = 0;
  RangeDirection direction = RangeDirection::None;
  bool sentenceFlag = false;  // the keyword-2 range ends at a sentence end
  bool notFlag = false;       // keyword 2 must be absent
  int textWidth = 0;          // keyword 2 after keyword 1 must begin before it
  // The old rule: an occurrence may begin on any byte, the second byte of a
  // double-byte character included. Otherwise it begins on a character.
  bool byteMatch = false;
  // The words of keyword 1 or 2 are regular expressions (keyword 2 then
  // never reversed); the hit's extent is the match. Patterns must compile.
  bool keyword1Pattern = false;
  bool keyword2Pattern = false;
};

// Compiles each word of `list` as a keyword pattern; a word that does not
// compile is left out (the front ends refuse it before a run).
std::vector<KeywordPattern> compilePatterns(const std::vector<std::string>& list,
                                            bool ignoreCase);

// The first match of `pattern` in `text` at or after `from` (moved on to a
// character start) that passes boundary mode `mode`.
std::optional<PatternMatch> findPatternFrom(const KeywordPattern& pattern, int mode,
                                            std::string_view text, std::size_t from);

// The first match of any of `patterns` in `text` at or after `from` (moved on
// to a character start) that passes boundary mode `mode`; later matches of a
// pattern are tried when one fails. On a tie the earlier pattern wins.
std::optional<PatternMatch> findPatternWord(const std::vector<KeywordPattern>& patterns,
                                            int mode, std::string_view text,
                                            std::size_t from);

// Tests the byte before `position` and the byte at position + length of
// `text`; outside the text counts as a delimiter. Mode 0 always passes;
// modes 10, 20, 30 (and any unknown mode) always fail.
bool CheckWordBoundary(int mode, std::string_view text, std::size_t position,
                       std::size_t length);

// A phrase that may begin near the end of `line` and run on into `nextLine`.
// `phrase` and `firstWord` are given as compared (folded when ignoring case);
// the window at the end of the line is the phrase's length. A "/" ending the
// line becomes a blank before the next line is joined on. Returns the offset
// in `line`, or npos. `scratch` is reused to avoid allocating.
std::size_t FindPhraseAcrossLines(std::string_view line,
                                  std::string_view nextLine,
                                  std::string_view phrase,
                                  std::string_view firstWord, bool ignoreCase,
                                  std::string& scratch);

// FindPhraseAcrossLines on line.substr(from), counting from the start of
// `line`; unless `byteMatch`, only an occurrence that begins on a character
// of `line` counts, and the first such one is found.
std::size_t FindPhraseAcrossLinesFrom(std::string_view line, std::size_t from,
                                      std::string_view nextLine,
                                      std::string_view phrase,
                                      std::string_view firstWord,
                                      bool ignoreCase, bool byteMatch,
                                      std::string& scratch);

// One per run. Not thread-safe: holds the state of the current hit and work
// buffers reused from call to call.
class Matcher {
 public:
  explicit Matcher(MatchConfig config);

  const MatchConfig& config() const { return config_; }

  // Leftmost occurrence at or after `from` of any keyword-1 word in `text`
  // (already folded by the caller when ignoring case) that passes keyword 1's
  // boundary mode; on a tie the earlier list word wins. `nextLine` is the
  // following line of the window, for phrases running over the line end.
  // Sets keyword1Length() on a hit. Returns npos when there is none.
  std::size_t FindKeyword1(std::string_view text, std::size_t from,
                           std::string_view nextLine);

  // Keep (true) or drop the hit whose keyword 1 begins at byte `column` of
  // the unfolded `context`. Call only when keyword 2 is not empty. The
  // characters of the context are walked from byte `walkFrom` (1 when its
  // first byte is the second half of a character cut off).
  bool CheckKeyword2(std::string_view context, std::size_t column,
                     std::size_t walkFrom = 0);

  // Pass or fail for one keyword-2 word, given as the list stores it.
  bool FindKeyword2InRange(std::string_view context, std::size_t column,
                           std::string_view word);

  // The keyword-1 length the range after keyword 1 starts behind, for a
  // caller that knows where keyword 1 stands.
  void setKeyword1Length(std::size_t length) { keyword1Length_ = length; }

  // FindPhraseAcrossLines with this run's case folding; sets the line-end
  // flag on a hit. The phrase's first word is the text before its first
  // blank.
  std::size_t FindPhraseAcrossLines(std::string_view line,
                                    std::string_view nextLine,
                                    std::string_view phrase);

  std::size_t keyword1Length() const { return keyword1Length_; }
  std::size_t keyword2Length() const { return keyword2Length_; }
  bool lineEndFlag() const { return lineEnd_; }
  void clearLineEndFlag() { lineEnd_ = false; }

 private:
  struct Keyword1Word {
    std::string word;       // folded when ignoring case
    std::string firstWord;  // of a phrase
    bool phrase = false;
  };

  void prepareRange(std::string_view context);
  bool inRange(std::string_view context, std::size_t column,
               std::size_t walkFrom, std::string_view word);
  void mapCharacters(std::string_view context, std::size_t walkFrom);
  bool patternInRange(std::string_view context, std::size_t column,
                      std::size_t walkFrom, const KeywordPattern& pattern);

  MatchConfig config_;
  std::vector<Keyword1Word> keyword1_;
  std::vector<std::string> keyword2_;  // folded when ignoring case
  std::vector<KeywordPattern> patterns1_;
  std::vector<KeywordPattern> patterns2_;

  std::size_t keyword1Length_ = 0;
  std::size_t keyword2Length_ = 0;
  bool lineEnd_ = false;

  std::string range_;   // the context as searched for keyword 2
  std::string phrase_;  // line joined with the next one
  std::string word_;    // a keyword-2 word folded for a direct call
  std::vector<bool> charStarts_;  // of the context, for the range before
};

}  // namespace mzrw::search
