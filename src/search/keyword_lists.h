// Keyword lists built from a typed word or a stored word group, and the
// group-name runs of the settings file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

// The kinds a search or refine command passes for keyword 1 and 2.
enum class KeywordKind {
  Keyword1Group = 1,
  Keyword2Group = 2,
  Keyword1Word = 11,
  Keyword2Word = 12,
};

// The member words of group `name`: the non-empty pieces of its value in
// section WordGroup, in stored order. An unknown group is empty.
std::vector<std::string> readWordGroup(const settings::Profile& profile,
                                       std::string_view name);

// All group names of section WordGroupNames, run after run, until the first
// missing or empty key.
std::vector<std::string> readWordGroupNames(const settings::Profile& profile);

// Rewrites section WordGroupNames in runs of a little over 200 bytes, and
// empties the keys of runs that are no longer needed so they are not read
// again.
void writeWordGroupNames(settings::Profile& profile,
                         const std::vector<std::string>& names);

// The stored form of a group's words: each followed by "|". A value whose
// first word begins with a blank gets a leading "|", since the reader drops
// the blanks around a value and skips empty pieces.
std::string joinWordGroup(const std::vector<std::string>& words);
bool writeWordGroup(settings::Profile& profile, std::string_view name,
                    const std::vector<std::string>& words);

// Fills `list` from a word or a group. A keyword-2 word is stored reversed
// when `reverseKeyword2` is set (keyword 2 searched before keyword 1 in a
// KWIC search or a range refine).
void SetSearchKeywords(std::vector<std::string>& list, KeywordKind kind,
                       std::string_view text, const settings::Profile& profile,
                       bool reverseKeyword2);

}  // namespace mzrw::search
