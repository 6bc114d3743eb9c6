// A keyword given as a regular expression, matched by Oniguruma on the CP932
// bytes with its Shift-JIS encoding, so that a match begins and ends on
// characters and "." is one character, not one byte.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::search {

// Why a pattern does not compile: Oniguruma's message (ASCII) and where in
// the pattern it went wrong.
struct PatternError {
  std::string message;
  std::size_t offset = 0;     // byte of the pattern the fault lies at
  std::size_t character = 0;  // the same, in characters from 1
};

struct PatternMatch {
  std::size_t offset = 0;
  std::size_t length = 0;  // never 0: an empty match is no hit
};

class KeywordPattern {
 public:
  // Under `ignoreCase` ASCII letters match either case and full-width
  // letters are folded as FoldCase folds the text, so the pattern is meant
  // for text folded by FoldCase. The syntax is Perl's, with named groups.
  static std::optional<KeywordPattern> compile(std::string_view pattern, bool ignoreCase,
                                               PatternError* error = nullptr);

  KeywordPattern(KeywordPattern&&) noexcept;
  KeywordPattern& operator=(KeywordPattern&&) noexcept;
  ~KeywordPattern();

  // The leftmost match in `text` that begins at or after `from`, which must
  // be the start of a character; the text before `from` is still seen by
  // look-behind and "^". A match begins on a character of `text` walked
  // from its first byte. Holds a work area: not for several threads at once.
  std::optional<PatternMatch> search(std::string_view text, std::size_t from) const;

 private:
  struct Compiled;
  explicit KeywordPattern(std::unique_ptr<Compiled> compiled);
  std::unique_ptr<Compiled> compiled_;
};

// The first word of the keyword lists that does not compile, keyword 1's
// first, for the searches to refuse before any file is read.
struct KeywordPatternFault {
  int keyword = 1;  // 1 or 2
  std::string word;
  PatternError error;
};
std::optional<KeywordPatternFault> findPatternFault(const std::vector<std::string>& keyword1,
                                                    bool keyword1Pattern,
                                                    const std::vector<std::string>& keyword2,
                                                    bool keyword2Pattern, bool ignoreCase);

// The message a front end shows: "keyword 1: <message> at character N of
// the regular expression" (UTF-8).
std::string describePatternFault(const KeywordPatternFault& fault);

}  // namespace mzrw::search
