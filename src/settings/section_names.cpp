/*
 * Compares names against a fixed table of sections and picks the nearest candidate for a mistyped
 * one. The exact and the near comparison both fold a to z onto A to Z, so case never counts as a
 * difference. Callers see the constant table through a span, and nearestName takes its candidates
 * as an argument, so it works on other lists too. No state is kept, so calls need no order.
 */
#include "settings/section_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace mzrw::settings {

namespace {

char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Edits (insert, delete, replace, swap of neighbours) that turn `a` into `b`.
std::size_t editDistance(std::string_view a, std::string_view b) {
  // Three rows of the distance table are enough, since a swap looks back two rows and the other
  // edits one. Cell j of row i is the cost of turning the first i characters of `a` into the first
  // j of `b`.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = foldAscii(a[i - 1]) == foldAscii(b[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // A swap costs one edit instead of two replacements: "Fnot" is 1 away from "Font".
      if (i > 1 && j > 1 && foldAscii(a[i - 1]) == foldAscii(b[j - 2]) &&
          foldAscii(a[i - 2]) == foldAscii(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // After the rotation row i is in `previous`, so the result is read there, and an empty `a`
    // gives b.size().
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

constexpr std::array<std::string_view, 58> kSections = {
    "Options", "KWOCOptions", "PositionedKwic", "Exclude", "Setting", "Regex",
    "History", "FileHistory", "ResFileHistory", "Extraction", "WordGroup",
    "WordGroupNames", "ExtractionOptions", "ExtractionOption", "PositionedZuviv",
    "Sort", "Colloq", "CollStats", "WordList", "SpreadSheet", "SaveOptions",
    "Color", "Font",
    "DispOption", "Print", "TextEditor", "Display", "WindowSize",
    "Recent File List", "Settings", "ExecPrograms", "Drives",
    "ExecProg1", "ExecProg2", "ExecProg3", "ExecProg4", "ExecProg5",
    "ExecProg6", "ExecProg7", "ExecProg8", "ExecProg9", "ExecProg10",
    "ExecProg11", "ExecProg12", "ExecProg13", "ExecProg14", "ExecProg15",
    "ExecProg16", "ExecProg17", "ExecProg18", "ExecProg19", "ExecProg20",
    "ExecProg21", "ExecProg22", "ExecProg23", "ExecProg24", "ExecProg25",
    "ExecProg26",
};

}  // namespace

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

std::span<const std::string_view> knownSections() {
  return kSections;
}

bool isKnownSection(std::string_view name) {
  const auto sections = knownSections();
  return std::any_of(sections.begin(), sections.end(),
                     [name](std::string_view s) { return equalIgnoringAsciiCase(s, name); });
}

std::string_view nearestName(std::string_view name,
                             std::span<const std::string_view> candidates) {
  // A third of the name, at least one edit and at most three: more than
  // that is another word, not a slip.
  const std::size_t limit = std::clamp<std::size_t>(name.size() / 3, 1, 3);
  std::string_view best;
  std::size_t bestDistance = limit + 1;
  for (std::string_view candidate : candidates) {
    const std::size_t d = editDistance(name, candidate);
    // On a tie the earlier candidate stays: "ExecProg27" has a limit of 3 and is 1 away from both
    // "ExecProg2" and "ExecProg7", and the first listed wins. The result views the candidate's own
    // characters, so it must not outlive them.
    if (d < bestDistance) {
      best = candidate;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace mzrw::settings
