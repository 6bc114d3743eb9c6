/*
 * Finds the leftmost occurrence of keyword 1 in a line, then tests whether keyword 2 lies in range
 * beside it. The constructor folds the word lists and compiles the patterns, and both searches run
 * on either form. FindKeyword1 comes first, because it leaves its match's length in
 * keyword1Length_, from which the range after keyword 1 is measured. The keyword 2 checks search a
 * copy of the context in range_. These buffers and lengths change from call to call, so calls on
 * one Matcher must not overlap.
 */
#include "search/matcher.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace mzrw::search {

namespace {

using text::npos;

bool isDelimiter(unsigned char c) { return !text::isWordChar(c); }

// Searches `key` in `text` from `from` on; the result counts from the start
// of `text`.
std::size_t findFrom(std::string_view text, std::size_t from,
                     std::string_view key) {
  if (from > text.size()) return npos;
  const std::size_t rel = text::FindSubstring(text.substr(from), key);
  return rel == npos ? npos : from + rel;
}

std::string folded(std::string word, bool ignoreCase) {
  if (ignoreCase) text::FoldCase(word);
  return word;
}

// The first character start at or after `from`.
std::size_t characterAtOrAfter(std::string_view text, std::size_t from) {
  text::CharBoundaries starts(text);
  while (from < text.size() && !starts.at(from)) ++from;
  return from;
}

}  // namespace

// A word that does not compile is dropped without notice, so the result can be shorter than the
// list and its indexes need not agree with it.
std::vector<KeywordPattern> compilePatterns(const std::vector<std::string>& list,
                                            bool ignoreCase) {
  std::vector<KeywordPattern> patterns;
  patterns.reserve(list.size());
  for (const std::string& word : list) {
    if (auto pattern = KeywordPattern::compile(word, ignoreCase))
      patterns.push_back(std::move(*pattern));
  }
  return patterns;
}

std::optional<PatternMatch> findPatternFrom(const KeywordPattern& pattern, int mode,
                                            std::string_view text, std::size_t from) {
  if (from > text.size()) return std::nullopt;
  for (std::size_t start = characterAtOrAfter(text, from);;) {
    const std::optional<PatternMatch> m = pattern.search(text, start);
    if (!m) return std::nullopt;
    if (mode == 0 || CheckWordBoundary(mode, text, m->offset, m->length)) return m;
    // A refused match may overlap a good one, so the search goes on one character later and not
    // after the match's end.
    start = characterAtOrAfter(text, m->offset + 1);
  }
}

std::optional<PatternMatch> findPatternWord(const std::vector<KeywordPattern>& patterns,
                                            int mode, std::string_view text,
                                            std::size_t from) {
  std::optional<PatternMatch> best;
  for (const KeywordPattern& pattern : patterns) {
    const std::optional<PatternMatch> m = findPatternFrom(pattern, mode, text, from);
    if (m && (!best || m->offset < best->offset)) best = m;
  }
  return best;
}

// The last digit of `mode` names the sides that must be delimiters: 1 both, 2 before, 3 after. A
// tens digit of 1 also refuses an apostrophe after the word, 2 a hyphen, 3 either; with last digit
// 2 it changes nothing. For "don" in "don't" the byte after is the apostrophe, so mode 11 refuses
// it.
bool CheckWordBoundary(int mode, std::string_view text, std::size_t position,
                       std::size_t length) {
  if (mode == 0) return true;
  const bool beforeIsDelimiter =
      position == 0 || position > text.size() ||
      isDelimiter(static_cast<unsigned char>(text[position - 1]));
  const std::size_t afterPos = position + length;
  // An occurrence that ends the text, or runs on into the next line, is judged as if a zero byte
  // followed.
  const unsigned char after =
      afterPos < text.size() ? static_cast<unsigned char>(text[afterPos]) : 0;
  const bool afterIsDelimiter = isDelimiter(after);
  const bool apostrophe = after == '\'';
  const bool hyphen = after == '-';

  switch (mode) {
    case 1: return beforeIsDelimiter && afterIsDelimiter;
    case 2:
    case 12:
    case 22:
    case 32: return beforeIsDelimiter;
    case 3: return afterIsDelimiter;
    case 11: return beforeIsDelimiter && afterIsDelimiter && !apostrophe;
    case 13: return afterIsDelimiter && !apostrophe;
    case 21: return beforeIsDelimiter && afterIsDelimiter && !hyphen;
    case 23: return afterIsDelimiter && !hyphen;
    case 31:
      return beforeIsDelimiter && afterIsDelimiter && !apostrophe && !hyphen;
    case 33: return afterIsDelimiter && !apostrophe && !hyphen;
    default: return false;
  }
}

// The first word is sought in the line's tail before anything is copied, so the lines are joined
// only when it is there. That test takes `line` as given, so with ignoreCase it has to be folded
// already.
std::size_t FindPhraseAcrossLines(std::string_view line,
                                  std::string_view nextLine,
                                  std::string_view phrase,
                                  std::string_view firstWord, bool ignoreCase,
                                  std::string& scratch) {
  const std::size_t n = line.size();
  // A phrase that begins further left ends inside the line: for 20 bytes and a phrase of 8 the
  // tail starts at 12.
  const std::size_t windowStart = n > phrase.size() ? n - phrase.size() : 0;
  const std::size_t first = findFrom(line, windowStart, firstWord);
  if (first == npos) return npos;

  scratch.assign(line);
  // The line-end marker stands where the phrase has its blank: "a big/" and "cat" join to "a big
  // cat", with "big cat" at 2. The length stays the same, so offsets still fit `line`.
  if (!scratch.empty() && scratch.back() == '/') scratch.back() = ' ';
  scratch.append(nextLine);
  if (ignoreCase) text::FoldCase(scratch);

  const std::size_t found = findFrom(scratch, first, phrase);
  if (found == npos || found >= n) return npos;
  return found;
}

std::size_t FindPhraseAcrossLinesFrom(std::string_view line, std::size_t from,
                                      std::string_view nextLine,
                                      std::string_view phrase,
                                      std::string_view firstWord,
                                      bool ignoreCase, bool byteMatch,
                                      std::string& scratch) {
  text::CharBoundaries starts(line);
  // Searching on past a rejected occurrence finds the next one: the window
  // at the line's end only narrows to what lies after it.
  while (from <= line.size()) {
    const std::size_t p = search::FindPhraseAcrossLines(
        line.substr(from), nextLine, phrase, firstWord, ignoreCase, scratch);
    if (p == npos) return npos;
    if (byteMatch || starts.at(from + p)) return from + p;
    from += p + 1;
  }
  return npos;
}

Matcher::Matcher(MatchConfig config) : config_(std::move(config)) {
  keyword1_.reserve(config_.keyword1.size());
  for (const std::string& word : config_.keyword1) {
    Keyword1Word entry;
    entry.word = folded(word, config_.ignoreCase);
    const std::size_t blank = entry.word.find(' ');
    entry.phrase = blank != std::string::npos;
    if (entry.phrase) entry.firstWord = entry.word.substr(0, blank);
    keyword1_.push_back(std::move(entry));
  }
  keyword2_.reserve(config_.keyword2.size());
  for (const std::string& word : config_.keyword2)
    keyword2_.push_back(folded(word, config_.ignoreCase));
  if (config_.keyword1Pattern)
    patterns1_ = compilePatterns(config_.keyword1, config_.ignoreCase);
  if (config_.keyword2Pattern)
    patterns2_ = compilePatterns(config_.keyword2, config_.ignoreCase);
}

// Gives the smallest offset in `text` at which a keyword begins. Plain words are compared with the
// text as it comes, so with ignoreCase it has to be folded already.
std::size_t Matcher::FindKeyword1(std::string_view text, std::size_t from,
                                  std::string_view nextLine) {
  if (from > text.size()) return npos;
  if (config_.keyword1Pattern) {
    const std::optional<PatternMatch> m =
        findPatternWord(patterns1_, config_.kw1Mode, text, from);
    if (!m) return npos;
    keyword1Length_ = m->length;
    return m->offset;
  }
  const std::string_view rest = text.substr(from);
  std::size_t best = npos;
  for (const Keyword1Word& entry : keyword1_) {
    // An occurrence that fails the boundary test, or begins inside a
    // character, does not hide a later one of the same word that passes:
    // "concat cat" still has its whole "cat".
    text::CharBoundaries starts(text);
    std::size_t start = 0;
    for (;;) {
      const std::string_view part = rest.substr(start);
      std::size_t p = text::FindSubstring(part, entry.word);
      bool acrossLines = false;
      if (p == npos && entry.phrase) {
        p = search::FindPhraseAcrossLines(part, nextLine, entry.word,
                                          entry.firstWord, config_.ignoreCase,
                                          phrase_);
        acrossLines = p != npos;
      }
      if (p == npos) break;
      // Back to an offset in `text`: from 5, start 3 and p 2 give 10, and after a refusal start
      // becomes 6.
      p += from + start;
      const bool onCharacter = config_.byteMatch || starts.at(p);
      if (acrossLines && onCharacter) lineEnd_ = true;
      // One word's offsets only rise, so the rest of them cannot win either; on a tie the entry
      // listed first stays.
      if (best != npos && p >= best) break;
      if (onCharacter &&
          (config_.kw1Mode == 0 ||
           CheckWordBoundary(config_.kw1Mode, text, p, entry.word.size()))) {
        best = p;
        keyword1Length_ = entry.word.size();
        break;
      }
      start = p - from + 1;
    }
  }
  return best;
}

std::size_t Matcher::FindPhraseAcrossLines(std::string_view line,
                                           std::string_view nextLine,
                                           std::string_view phrase) {
  const std::string_view firstWord = phrase.substr(0, phrase.find(' '));
  const std::size_t p = search::FindPhraseAcrossLinesFrom(
      line, 0, nextLine, phrase, firstWord, config_.ignoreCase,
      config_.byteMatch, phrase_);
  if (p != npos) lineEnd_ = true;
  return p;
}

void Matcher::prepareRange(std::string_view context) {
  range_.assign(context);
  if (config_.ignoreCase) text::FoldCase(range_);
  if (config_.direction == RangeDirection::Before) text::ReverseText(range_);
}

// Whether `word` (as compared) lies in the range of the prepared context.
bool Matcher::inRange(std::string_view context, std::size_t column,
                      std::size_t walkFrom, std::string_view word) {
  const std::string_view d = range_;
  assert(column <= d.size());
  column = std::min(column, d.size());
  walkFrom = std::min(walkFrom, context.size());

  if (config_.direction == RangeDirection::After) {
    const std::size_t start = std::min(column + keyword1Length_, d.size());
    const std::size_t end =
        config_.sentenceFlag
            ? start + text::FindSentenceEnd(0, d.substr(start))
            : d.size();
    // The width counts from the start of the context, not from keyword 1: with 40 an occurrence
    // may begin at 39 but not at 40, and with 0 or less none is in range.
    const std::size_t width =
        config_.textWidth > 0 ? static_cast<std::size_t>(config_.textWidth) : 0;
    // Folding changes no lead byte, so the context as shown has the same
    // characters as the copy searched.
    text::CharBoundaries starts(context.substr(walkFrom));
    const auto onCharacter = [&](std::size_t at) {
      return config_.byteMatch || (at >= walkFrom && starts.at(at - walkFrom));
    };
    for (std::size_t q = findFrom(d, start, word); q != npos;
         q = findFrom(d, q + 1, word)) {
      if (q >= end || q >= width) return false;
      if (!onCharacter(q)) continue;
      if (config_.kw2Mode == 0 ||
          CheckWordBoundary(config_.kw2Mode, d, q, keyword2Length_))
        return true;
    }
    return false;
  }

  // Before: d is reversed, so the search runs leftwards from keyword 1.
  const std::size_t start = d.size() - column;
  // The range opens at d.size() - column: 30 bytes and column 10 give 20. The word is compared as
  // it stands with the reversed copy, so it has to come in reversed form.
  const std::size_t end =
      config_.sentenceFlag ? start + text::FindSentenceEnd(1, d.substr(start))
                           : d.size();
  // Leftwards the occurrences come at falling offsets of the context: its
  // characters are mapped once, when the first one is to be judged.
  bool mapped = false;
  for (std::size_t q = findFrom(d, start, word); q != npos;
       q = findFrom(d, q + 1, word)) {
    if (q >= end) return false;
    // The occurrence is judged on the context as shown, at its first byte
    // there.
    const std::size_t tail = d.size() - q;
    // `tail` is the context offset just past the occurrence: with 30 bytes, q 22 and length 4 it
    // is 8, and bytes 4 to 7 are covered.
    if (!config_.byteMatch) {
      if (!mapped) {
        mapCharacters(context, walkFrom);
        mapped = true;
      }
      // Reversing keeps the bytes of a character in order, so an occurrence
      // that begins or ends inside one has no mirror image in the context:
      // both of its ends must lie between characters.
      if (tail < keyword2Length_ || !charStarts_[tail - keyword2Length_] ||
          !charStarts_[tail])
        continue;
    }
    if (config_.kw2Mode == 0) return true;
    if (tail < keyword2Length_) continue;
    if (CheckWordBoundary(config_.kw2Mode, context, tail - keyword2Length_,
                          keyword2Length_))
      return true;
  }
  return false;
}

// There is one entry more than bytes, because an occurrence may end at context.size(). Offsets
// before walkFrom stay false, so inRange refuses an occurrence that begins there.
void Matcher::mapCharacters(std::string_view context, std::size_t walkFrom) {
  charStarts_.assign(context.size() + 1, false);
  text::CharBoundaries starts(context.substr(walkFrom));
  for (std::size_t at = walkFrom; at <= context.size(); ++at)
    charStarts_[at] = starts.at(at - walkFrom);
}

// A pattern is matched on the context as it stands, never reversed: after
// keyword 1 a match must begin in the range, before it a match must lie
// wholly left of keyword 1 and end inside the range.
bool Matcher::patternInRange(std::string_view context, std::size_t column,
                             std::size_t walkFrom, const KeywordPattern& pattern) {
  walkFrom = std::min(walkFrom, context.size());
  column = std::clamp(column, walkFrom, range_.size());
  const std::string_view d = std::string_view(range_).substr(walkFrom);
  // From here offsets count from walkFrom: with 30, column 45 becomes 15 and a textWidth of 100
  // becomes 70.
  const std::size_t at = column - walkFrom;
  const int mode = config_.kw2Mode;

  if (config_.direction == RangeDirection::After) {
    const std::size_t start = std::min(at + keyword1Length_, d.size());
    const std::size_t end = config_.sentenceFlag
                                ? start + text::FindSentenceEnd(0, d.substr(start))
                                : d.size();
    const std::size_t textWidth =
        config_.textWidth > 0 ? static_cast<std::size_t>(config_.textWidth) : 0;
    const std::size_t width = textWidth > walkFrom ? textWidth - walkFrom : 0;
    const std::optional<PatternMatch> hit = findPatternFrom(pattern, mode, d, start);
    // This is the leftmost match that passes the boundary test, so if it begins too far right no
    // later one fits.
    if (!hit || hit->offset >= end || hit->offset >= width) return false;
    keyword2Length_ = hit->length;
    return true;
  }

  // Before: the text left of keyword 1, walked back to the sentence end.
  const std::string_view left = d.substr(0, at);
  std::size_t floor = 0;
  if (config_.sentenceFlag) {
    std::string reversed(left);
    text::ReverseText(reversed);
    // Turns the distance from keyword 1 into an offset in `left`: 20 bytes with the sentence end
    // 12 away give 8. A match at 5 of length 4 ends at 9 and counts; one ending at 8 does not.
    floor = left.size() - std::min(left.size(), text::FindSentenceEnd(1, reversed));
  }
  for (std::size_t from = 0;;) {
    const std::optional<PatternMatch> hit = pattern.search(left, characterAtOrAfter(left, from));
    if (!hit) return false;
    keyword2Length_ = hit->length;
    // A match that ends at or before floor is passed over, since later ones may reach the range.
    // Boundaries are judged on the context, so a match touching keyword 1 sees the byte that
    // really follows it.
    if (hit->offset + hit->length > floor &&
        (mode == 0 ||
         CheckWordBoundary(mode, context.substr(walkFrom), hit->offset, hit->length)))
      return true;
    from = hit->offset + 1;
  }
}

// Given a direction, one keyword 2 with the wanted outcome is enough: in range, or with notFlag
// not in range, even if another word is. An empty list gives false either way.
bool Matcher::CheckKeyword2(std::string_view context, std::size_t column,
                            std::size_t walkFrom) {
  if (config_.direction == RangeDirection::None) return true;
  if (config_.keyword2Pattern) {
    // Patterns run on text in its own order, so prepareRange, which reverses it for Before, is not
    // used.
    range_.assign(context);
    if (config_.ignoreCase) text::FoldCase(range_);
    for (const KeywordPattern& pattern : patterns2_) {
      if (patternInRange(context, column, walkFrom, pattern) != config_.notFlag) return true;
    }
    return false;
  }
  prepareRange(context);
  for (const std::string& word : keyword2_) {
    keyword2Length_ = word.size();
    if (inRange(context, column, walkFrom, word) != config_.notFlag)
      return true;
  }
  return false;
}

// Tests one word of the caller's, as plain text even when keyword 2 is set to patterns. Without a
// direction the word counts as in range, so notFlag makes the answer false, unlike in
// CheckKeyword2.
bool Matcher::FindKeyword2InRange(std::string_view context,
                                  std::size_t column, std::string_view word) {
  if (config_.direction == RangeDirection::None) return !config_.notFlag;
  prepareRange(context);
  word_.assign(word);
  if (config_.ignoreCase) text::FoldCase(word_);
  keyword2Length_ = word_.size();
  return inRange(context, column, 0, word_) != config_.notFlag;
}

}  // namespace mzrw::search
