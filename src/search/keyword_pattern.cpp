/*
 * Compiles regular expressions with Oniguruma and finds their matches in Shift-JIS text. A pattern
 * is folded if case is ignored, compiled, and on failure compiled again in growing prefixes to
 * locate the fault. A compiled pattern owns both the regex and the region that receives match
 * positions, which is why one object cannot serve two threads at once. Searching accepts a match
 * only where a walk from the start of the text also finds a character beginning.
 */
#include "search/keyword_pattern.h"

#include <oniguruma.h>

#include <cassert>
#include <mutex>
#include <utility>

#include "text/sjis.h"

namespace mzrw::search {

namespace {

// Each compile passes through here, possibly on several threads; call_once lets one of them
// initialise the library while the others wait.
void initialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    OnigEncoding encodings[] = {ONIG_ENCODING_SJIS};
    onig_initialize(encodings, 1);
  });
}

// Full-width Ａ-Ｚ to ａ-ｚ. Oniguruma folds only ASCII in Shift-JIS, and no
// full-width letter takes part in the syntax, so folding them here gives the
// same rule as FoldCase applied to the text.
std::string foldFullWidthLetters(std::string_view pattern) {
  std::string out(pattern);
  for (std::size_t i = 0; i < out.size();) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (text::isLeadByte(c) && i + 1 < out.size()) {
      const auto second = static_cast<unsigned char>(out[i + 1]);
      // Ａ is 82 60 and ａ is 82 81, so adding 0x21 to the second byte folds the letter; Ｚ, 82 79,
      // becomes 82 9A. The length stays the same, so a fault offset in the folded pattern also
      // fits the pattern as typed.
      if (c == 0x82 && second >= 0x60 && second <= 0x79)
        out[i + 1] = static_cast<char>(second + 0x21);
      i += 2;
    } else {
      ++i;
    }
  }
  return out;
}

struct Compiled {
  regex_t* regex = nullptr;
  OnigRegion* region = nullptr;
  ~Compiled() {
    if (region != nullptr) onig_region_free(region, 1);
    if (regex != nullptr) onig_free(regex);
  }
};

// Oniguruma's result code for `pattern`; `regex` set on success.
int compileRaw(std::string_view pattern, bool ignoreCase, regex_t** regex,
               OnigErrorInfo* info) {
  const auto* begin = reinterpret_cast<const UChar*>(pattern.data());
  // Without this option a pattern such as "a*" could match nothing at the first position, and the
  // search would return a length of 0 instead of going on to a real "a".
  OnigOptionType options = ONIG_OPTION_FIND_NOT_EMPTY;
  if (ignoreCase) options |= ONIG_OPTION_IGNORECASE;
  return onig_new(regex, begin, begin + pattern.size(), options, ONIG_ENCODING_SJIS,
                  ONIG_SYNTAX_PERL_NG, info);
}

std::string messageOf(int code, OnigErrorInfo* info) {
  UChar buffer[ONIG_MAX_ERROR_MESSAGE_LEN];
  const int length = onig_error_code_to_str(buffer, code, info);
  return std::string(reinterpret_cast<const char*>(buffer),
                     length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Oniguruma names no place for most faults. The fault lies at the character
// from which on every longer start of the pattern fails with the same code:
// for "a(b" the unclosed "(", for "a)b" the ")", for "(a)(" the last "(".
std::size_t faultOffset(std::string_view pattern, bool ignoreCase, int code) {
  // End of the longest prefix that compiled or failed with another code. For "a(b" the prefix "a"
  // compiles and sets it to 1; "a(" and "a(b" fail with the code sought, so 1, the byte of "(", is
  // returned. The pattern is compiled once per character, a cost met only after a failure.
  std::size_t lastOther = 0;
  for (std::size_t end = 0; end < pattern.size();) {
    const auto c = static_cast<unsigned char>(pattern[end]);
    const std::size_t next =
        text::isLeadByte(c) && end + 1 < pattern.size() ? end + 2 : end + 1;
    regex_t* regex = nullptr;
    OnigErrorInfo info;
    const int result = compileRaw(pattern.substr(0, next), ignoreCase, &regex, &info);
    if (regex != nullptr) onig_free(regex);
    if (result != code) lastOther = next;
    end = next;
  }
  return lastOther < pattern.size() ? lastOther : pattern.size();
}

// For a fault at byte 2 of "ポ(" this gives 1, as the first character takes two bytes; compile adds
// 1 and reports character 2.
std::size_t charactersBefore(std::string_view text, std::size_t offset) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < offset; ++count) {
    const auto c = static_cast<unsigned char>(text[i]);
    i += text::isLeadByte(c) && i + 1 < text.size() ? 2 : 1;
  }
  return count;
}

}  // namespace

// Completes the type the header only declares, so that users of the header need not see Oniguruma.
// The destructor that frees the regex and region is inherited.
struct KeywordPattern::Compiled : mzrw::search::Compiled {};

KeywordPattern::KeywordPattern(std::unique_ptr<Compiled> compiled)
    : compiled_(std::move(compiled)) {}
// The move operations and the destructor are defined here because unique_ptr can delete Compiled
// only where the type is complete.
KeywordPattern::KeywordPattern(KeywordPattern&&) noexcept = default;
KeywordPattern& KeywordPattern::operator=(KeywordPattern&&) noexcept = default;
KeywordPattern::~KeywordPattern() = default;

std::optional<KeywordPattern> KeywordPattern::compile(std::string_view pattern,
                                                      bool ignoreCase,
                                                      PatternError* error) {
  initialiseOnce();
  const std::string source = ignoreCase ? foldFullWidthLetters(pattern) : std::string(pattern);
  auto compiled = std::make_unique<Compiled>();
  OnigErrorInfo info;
  const int code = compileRaw(source, ignoreCase, &compiled->regex, &info);
  if (code != ONIG_NORMAL) {
    // The destructor frees any pointer that is not null, so nothing may be left here after a
    // failed compile.
    compiled->regex = nullptr;
    if (error != nullptr) {
      error->message = messageOf(code, &info);
      error->offset = faultOffset(source, ignoreCase, code);
      error->character = charactersBefore(source, error->offset) + 1;
    }
    return std::nullopt;
  }
  compiled->region = onig_region_new();
  return KeywordPattern(std::move(compiled));
}

std::optional<PatternMatch> KeywordPattern::search(std::string_view text,
                                                   std::size_t from) const {
  const auto* begin = reinterpret_cast<const UChar*>(text.data());
  const auto* end = begin + text.size();
  text::CharBoundaries starts(text);
  while (from < text.size()) {
    // The text is passed from its first byte and the search only starts at `from`; passing a
    // shortened text would let "^" match at `from`.
    const int at = onig_search(compiled_->regex, begin, end, begin + from, end,
                                        compiled_->region, ONIG_OPTION_NONE);
    // A negative result is either no match or an error of the matcher; both end the search as no
    // hit.
    if (at < 0) return std::nullopt;
    const auto offset = static_cast<std::size_t>(at);
    // Shift-JIS cannot be walked backwards for sure, so Oniguruma's guess
    // at a character start is checked against the walk from the line start.
    if (starts.at(offset)) {
      const auto length =
          static_cast<std::size_t>(compiled_->region->end[0] - compiled_->region->beg[0]);
      assert(length > 0);
      return PatternMatch{offset, length};
    }
    // The rejected match began inside a character, so the search resumes at the next character
    // start after it.
    from = offset + 1;
    while (from < text.size() && !starts.at(from)) ++from;
  }
  return std::nullopt;
}

std::optional<KeywordPatternFault> findPatternFault(const std::vector<std::string>& keyword1,
                                                    bool keyword1Pattern,
                                                    const std::vector<std::string>& keyword2,
                                                    bool keyword2Pattern, bool ignoreCase) {
  // Stops at the first word that does not compile. Each compiled pattern is thrown away at once,
  // since only the fault matters here.
  const auto check = [ignoreCase](const std::vector<std::string>& list, int keyword)
      -> std::optional<KeywordPatternFault> {
    for (const std::string& word : list) {
      KeywordPatternFault fault;
      if (KeywordPattern::compile(word, ignoreCase, &fault.error)) continue;
      fault.keyword = keyword;
      fault.word = word;
      return fault;
    }
    return std::nullopt;
  };
  // A list not marked as patterns is skipped, so a plain keyword such as "a(b" is no fault.
  if (keyword1Pattern) {
    if (auto fault = check(keyword1, 1)) return fault;
  }
  if (keyword2Pattern) return check(keyword2, 2);
  return std::nullopt;
}

std::string describePatternFault(const KeywordPatternFault& fault) {
  return "keyword " + std::to_string(fault.keyword) + ": " + fault.error.message +
         " at character " + std::to_string(fault.error.character) +
         " of the regular expression";
}

}  // namespace mzrw::search
