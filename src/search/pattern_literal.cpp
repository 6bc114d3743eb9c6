#include "search/pattern_literal.h"

#include <cstring>
#include <vector>

#include "text/sjis.h"

namespace mzrw::search {

namespace {

// Escapes of one letter that stand for a class or an assertion and take no
// argument: they end a run and change nothing else.
constexpr std::string_view kSimpleEscapes = "dDwWsSbBhHAzZGnrtfveaRXNOKyY";

bool cleaningByte(unsigned char c) { return c <= 0x20 || c == 0x7F || c == '/'; }

class Scanner {
 public:
  explicit Scanner(std::string_view pattern) : p_(pattern) {}

  // False when the pattern holds something the scan cannot reason about.
  bool run() {
    while (i_ < p_.size()) {
      const auto c = static_cast<unsigned char>(p_[i_]);
      if (text::isLeadByte(c) && i_ + 1 < p_.size()) {
        literal(2);
        continue;
      }
      switch (c) {
        case '|': return false;
        case '\\':
          if (!escape()) return false;
          continue;
        case '[':
          endRun();
          if (!skipClass()) return false;
          continue;
        case '(':
          endRun();
          if (!skipGroup()) return false;
          continue;
        case ')': return false;
        case '*':
        case '?':
        case '+':
          quantified();
          ++i_;
          continue;
        case '{':
          quantified();
          while (i_ < p_.size() && p_[i_] != '}') ++i_;
          ++i_;
          continue;
        case '.':
        case '^':
        case '$':
          endRun();
          ++i_;
          continue;
        default: literal(1); continue;
      }
    }
    endRun();
    return true;
  }

  const std::string& best() const { return best_; }

 private:
  void literal(std::size_t width) {
    widths_.push_back(width);
    run_.append(p_.substr(i_, width));
    i_ += width;
  }

  // The atom before a quantifier may be absent or repeated: it leaves the
  // run, and what follows it is no longer next to what came before.
  void quantified() {
    if (!widths_.empty()) {
      run_.resize(run_.size() - widths_.back());
      widths_.pop_back();
    }
    endRun();
  }

  void endRun() {
    // Only the pieces between cleaning bytes are found in the raw text.
    std::size_t start = 0;
    for (std::size_t k = 0; k <= run_.size(); ++k) {
      if (k < run_.size() && !cleaningByte(static_cast<unsigned char>(run_[k]))) continue;
      if (k - start > best_.size()) best_ = run_.substr(start, k - start);
      start = k + 1;
    }
    run_.clear();
    widths_.clear();
  }

  bool escape() {
    if (i_ + 1 >= p_.size()) return false;
    const auto next = static_cast<unsigned char>(p_[i_ + 1]);
    if (text::isLeadByte(next)) return false;
    if (text::isWordChar(next)) {
      if (kSimpleEscapes.find(static_cast<char>(next)) == std::string_view::npos) return false;
      endRun();
      i_ += 2;
      return true;
    }
    ++i_;
    literal(1);
    return true;
  }

  // From "[" past its "]", nested classes included.
  bool skipClass() {
    int depth = 0;
    bool first = true;
    while (i_ < p_.size()) {
      const auto c = static_cast<unsigned char>(p_[i_]);
      if (text::isLeadByte(c)) {
        i_ += 2;
      } else if (c == '\\') {
        i_ += 2;
      } else if (c == '[') {
        ++depth;
        ++i_;
        if (i_ < p_.size() && p_[i_] == '^') ++i_;
        first = true;
        continue;
      } else if (c == ']' && !first) {
        ++i_;
        if (--depth == 0) return true;
      } else {
        ++i_;
      }
      first = false;
    }
    return false;
  }

  // From "(" past its ")". An inline option such as "(?i)" changes how the
  // rest matches: give up on it.
  bool skipGroup() {
    if (i_ + 2 < p_.size() && p_[i_ + 1] == '?' &&
        std::strchr(":=!<>#", p_[i_ + 2]) == nullptr)
      return false;
    int depth = 0;
    while (i_ < p_.size()) {
      const auto c = static_cast<unsigned char>(p_[i_]);
      if (text::isLeadByte(c) || c == '\\') {
        i_ += 2;
        continue;
      }
      if (c == '[') {
        if (!skipClass()) return false;
        continue;
      }
      ++i_;
      if (c == '(') ++depth;
      if (c == ')' && --depth == 0) return true;
    }
    return false;
  }

  std::string_view p_;
  std::size_t i_ = 0;
  std::string run_;
  std::vector<std::size_t> widths_;  // of the characters of run_
  std::string best_;
};

}  // namespace

std::string requiredLiteral(std::string_view pattern) {
  Scanner scanner(pattern);
  if (!scanner.run()) return {};
  return scanner.best();
}

}  // namespace mzrw::search

namespace mzrw::search {

std::vector<std::string> candidateWords(const std::vector<std::string>& keyword1,
                                        bool patterns) {
  if (!patterns) return keyword1;
  std::vector<std::string> words;
  words.reserve(keyword1.size());
  for (const std::string& pattern : keyword1) words.push_back(requiredLiteral(pattern));
  return words;
}

}  // namespace mzrw::search
