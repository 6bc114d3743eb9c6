#include "search/kwoc_matcher.h"

#include <algorithm>
#include <utility>

#include "search/matcher.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

using text::npos;

std::size_t findCharFrom(std::string_view text, std::size_t from,
                         std::string_view key) {
  if (from > text.size()) return npos;
  const std::size_t rel = text::FindCharSubstring(text.substr(from), key);
  return rel == npos ? npos : from + rel;
}

}  // namespace

KwocMatcher::KwocMatcher(KwocConfig config) : config_(std::move(config)) {
  // A word runs over the line end when it begins with a phrase's first word
  // or with the first of several double-byte characters.
  const auto prepare = [this](const std::vector<std::string>& words) {
    std::vector<Word> prepared;
    prepared.reserve(words.size());
    for (const std::string& source : words) {
      Word entry;
      entry.word = source;
      if (config_.ignoreCase) text::FoldCase(entry.word);
      const std::size_t blank = entry.word.find(' ');
      if (blank != std::string::npos) {
        entry.firstWord = entry.word.substr(0, blank);
        entry.hasFirstWord = true;
      } else if (!entry.word.empty() &&
                 text::isLeadByte(
                     static_cast<unsigned char>(entry.word.front()))) {
        entry.firstWord = entry.word.substr(0, 2);
        entry.hasFirstWord = true;
      }
      prepared.push_back(std::move(entry));
    }
    return prepared;
  };
  keyword1_ = prepare(config_.keyword1);
  keyword2_ = prepare(config_.keyword2);
  if (config_.keyword1Pattern)
    patterns1_ = compilePatterns(config_.keyword1, config_.ignoreCase);
  if (config_.keyword2Pattern)
    patterns2_ = compilePatterns(config_.keyword2, config_.ignoreCase);
}


std::size_t KwocMatcher::findPhrase(std::string_view line, std::size_t from,
                                    std::string_view nextLine,
                                    const Word& word) {
  const std::size_t p = FindPhraseAcrossLinesFrom(
      line, from, nextLine, word.word, word.firstWord, config_.ignoreCase,
      config_.byteMatch, scratch_);
  if (p != npos) lineEnd_ = true;
  return p;
}

void KwocMatcher::appendNextLine(std::string& working,
                                 std::string_view nextLine) {
  const std::size_t oldSize = working.size();
  working.append(nextLine);
  // The working copy was folded as a whole; the joined line must be too, or
  // a keyword-2 word in it would be missed when ignoring case.
  if (config_.ignoreCase)
    text::FoldCase(working.data() + oldSize, working.size() - oldSize);
}

bool KwocMatcher::matchLine(std::string_view line, std::string_view nextLine) {
  working_.assign(line);
  if (config_.ignoreCase) text::FoldCase(working_);
  return MatchKwocLine(working_, nextLine);
}

// An occurrence that fails the word test does not hide a later one of the
// same word: "concat cat" still has its whole "cat".
std::size_t KwocMatcher::findKeyword1(std::string& working,
                                      std::string_view nextLine,
                                      const Word& k1) {
  std::size_t start = 0;
  bool joined = false;
  for (;;) {
    std::size_t p = findCharFrom(working, start, k1.word);
    if (p == npos && k1.hasFirstWord && start <= working.size())
      p = findPhrase(working, start, nextLine, k1);
    if (p == npos) return npos;

    keyword1Length_ = k1.word.size();
    // Once per word: later occurrences are looked for in the same copy.
    if (lineEnd_ && !joined) {
      appendNextLine(working, nextLine);
      joined = true;
    }
    if (config_.kw1Mode == 0 ||
        CheckWordBoundary(config_.kw1Mode, working, p, keyword1Length_))
      return p;
    // Occurrences begin on character starts; so does the next search.
    const bool wide = text::isLeadByte(static_cast<unsigned char>(working[p])) &&
                      p + 1 < working.size();
    start = p + (wide ? 2 : 1);
  }
}

bool KwocMatcher::MatchKwocLine(std::string& working,
                                std::string_view nextLine) {
  lineEnd_ = false;
  // The current line as it came in, before any next line is joined on.
  const std::size_t lineLength = working.size();

  // A pattern keyword is matched inside the line only: it never runs over
  // the line end.
  const std::size_t keyword1Count =
      config_.keyword1Pattern ? patterns1_.size() : keyword1_.size();
  const std::size_t keyword2Count =
      config_.keyword2Pattern ? patterns2_.size() : keyword2_.size();
  for (std::size_t i = 0; i < keyword1Count; ++i) {
    std::size_t p = npos;
    if (config_.keyword1Pattern) {
      const auto m = findPatternFrom(patterns1_[i], config_.kw1Mode,
                                     std::string_view(working).substr(0, lineLength), 0);
      if (m) {
        p = m->offset;
        keyword1Length_ = m->length;
      }
    } else {
      p = findKeyword1(working, nextLine, keyword1_[i]);
    }
    if (p == npos) continue;
    if (config_.orFlag) return true;
    if (keyword2Count == 0) return true;

    const std::size_t afterKeyword1 = p + keyword1Length_;
    for (std::size_t j = 0; j < keyword2Count; ++j) {
      if (config_.keyword2Pattern) {
        const auto m = findPatternFrom(patterns2_[j], config_.kw2Mode, working,
                                       config_.keywordOrder ? afterKeyword1 : 0);
        if (!m) continue;
      } else {
        const Word& k2 = keyword2_[j];
        std::size_t q = npos;
        if (!config_.keywordOrder) q = text::FindCharSubstring(working, k2.word);
        if (q == npos && k2.hasFirstWord)
          q = findPhrase(std::string_view(working).substr(0, lineLength), 0,
                         nextLine, k2);
        if (q == npos && config_.keywordOrder)
          q = findCharFrom(working, afterKeyword1, k2.word);
        if (q == npos && k2.hasFirstWord &&
            afterKeyword1 <= working.size()) {
          q = findPhrase(working, afterKeyword1, nextLine, k2);
        }
        if (q == npos) continue;

        if (lineEnd_) appendNextLine(working, nextLine);
        if (config_.kw2Mode != 0 &&
            !CheckWordBoundary(config_.kw2Mode, working, q, k2.word.size()))
          continue;
      }
      if (config_.andFlag) return true;
      if (config_.notFlag) return false;
    }
    if (config_.notFlag) return true;
  }
  return false;
}

}  // namespace mzrw::search
