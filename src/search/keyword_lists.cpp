/*
 * Reads and writes word groups and group names as values whose pieces are separated by "|", and
 * builds the keyword lists of a search from them. The writers and appendPieces depend on each
 * other: a leading "|" makes an empty piece, which the reader drops, so it can shield a first word
 * that begins with a blank. Group names are spread over numbered keys, and the first empty key
 * ends the list.
 */
#include "search/keyword_lists.h"

#include <string>

#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

constexpr char kGroupSection[] = "WordGroup";
constexpr char kNamesSection[] = "WordGroupNames";
// This is tested after a name has been added, so a run ends with the name that takes it past 200
// bytes. No name is split between two keys.
constexpr std::size_t kNameRunLength = 200;

// Splits at "|" characters only: 0x7C is also the second byte of double-byte
// characters such as 'ポ', which must stay whole.
void appendPieces(std::vector<std::string>& out, std::string_view value) {
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < value.size()) {
    if (value[i] == '|') {
      // Empty pieces are dropped: "|a||b|" gives a and b.
      if (i > start) out.emplace_back(value.substr(start, i - start));
      start = ++i;
      continue;
    }
    const bool lead = text::isLeadByte(static_cast<unsigned char>(value[i]));
    // A lead byte as the last byte of the value has no partner, so the step is one byte and `i`
    // does not pass the end.
    i += (lead && i + 1 < value.size()) ? 2 : 1;
  }
  if (value.size() > start) out.emplace_back(value.substr(start));
}

bool beginsWithBlank(std::string_view s) {
  return !s.empty() && (s.front() == ' ' || s.front() == '\t');
}

// The keys run Name, Name1, Name2 and so on; index 0 carries no number.
std::string nameRunKey(int index) {
  return index == 0 ? std::string("Name") : "Name" + std::to_string(index);
}

}  // namespace

std::vector<std::string> readWordGroup(const settings::Profile& profile,
                                       std::string_view name) {
  std::vector<std::string> words;
  appendPieces(words, profile.GetProfileString(kGroupSection, name));
  return words;
}

std::vector<std::string> readWordGroupNames(const settings::Profile& profile) {
  std::vector<std::string> names;
  for (int i = 0;; ++i) {
    std::string run = profile.GetProfileString(kNamesSection, nameRunKey(i));
    if (run.empty()) break;
    appendPieces(names, run);
  }
  return names;
}

void writeWordGroupNames(settings::Profile& profile,
                         const std::vector<std::string>& names) {
  int key = 0;
  std::string run;
  for (const std::string& name : names) {
    if (run.empty() && beginsWithBlank(name)) run += '|';
    run += name;
    run += '|';
    if (run.size() > kNameRunLength) {
      profile.WriteProfileString(kNamesSection, nameRunKey(key++), run);
      run.clear();
    }
  }
  // Afterwards `key` is the first index not written. For an empty list it is still 0, so the check
  // below looks at "Name" itself.
  if (!run.empty()) profile.WriteProfileString(kNamesSection, nameRunKey(key++), run);
  // Runs left over from a longer list would be read again: blank them. The
  // reader stops at the first empty run, so one blank key is enough.
  if (!profile.GetProfileString(kNamesSection, nameRunKey(key)).empty())
    profile.WriteProfileString(kNamesSection, nameRunKey(key), "");
}

std::string joinWordGroup(const std::vector<std::string>& words) {
  std::string value;
  if (!words.empty() && beginsWithBlank(words.front())) value += '|';
  for (const std::string& word : words) {
    value += word;
    value += '|';
  }
  return value;
}

bool writeWordGroup(settings::Profile& profile, std::string_view name,
                    const std::vector<std::string>& words) {
  return profile.WriteProfileString(kGroupSection, name, joinWordGroup(words));
}

void SetSearchKeywords(std::vector<std::string>& list, KeywordKind kind,
                       std::string_view text, const settings::Profile& profile,
                       bool reverseKeyword2) {
  list.clear();
  switch (kind) {
    case KeywordKind::Keyword1Group:
      list = readWordGroup(profile, text);
      // The keyword 1 cases return here and so never reach the reversal below, which is for
      // keyword 2 alone.
      return;
    case KeywordKind::Keyword1Word:
      // An empty keyword 1 still gives a list of one empty word, whereas an empty keyword 2 gives
      // an empty list.
      list.emplace_back(text);
      return;
    case KeywordKind::Keyword2Group:
      list = readWordGroup(profile, text);
      break;
    case KeywordKind::Keyword2Word:
      if (!text.empty()) list.emplace_back(text);
      break;
  }
  if (!reverseKeyword2) return;
  for (std::string& word : list) text::ReverseText(word);
}

}  // namespace mzrw::search
