// What a search looks for and where, as the search dialogs leave it, and the
// keys of section Setting that keep the last inputs between runs.
#pragma once

#include <string>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

struct SearchRequest {
  std::string keyword1;  // a word, a phrase or a word-group name
  std::string keyword2;  // may be empty
  bool keyword1IsWord = true;
  bool keyword1IsGroup = false;
  bool keyword2IsWord = false;   // Setting/KW2_Tango
  bool keyword2IsGroup = false;  // Setting/KW2_Group
  std::string fileName = "*.*";
  std::string directory;          // ends with a backslash
  std::string responseFile;
  std::string responseDirectory;  // ends with a backslash
  std::string extractionWord;     // refine keyword of the last refine search

  // Derived when the dialog closes; see deriveTargets().
  std::string targetSpecification;
  std::string responsePath;

  // Directory + file name (empty without a file name) and response
  // directory + response file (empty without a response file).
  void deriveTargets();
};

inline constexpr const char* kSettingSection = "Setting";

// Keyword1, Keyword2, Filename, Directory, ResFile, ResFileDir,
// ExtractionWord, KW2_Group and KW2_Tango, read at start-up. The keyword-1
// word/group flags are left alone: they belong to the dialogs (see below).
void loadSearchSettings(const settings::Profile& profile, SearchRequest& request);

// Writes the same keys in that order (strings first, then KW2_Group and
// KW2_Tango). The caller records the histories and flushes.
void saveSearchSettings(settings::Profile& profile, const SearchRequest& request);

// The word/group check boxes of the search dialogs: Setting/Word1, Group1,
// Word2, Group2 (defaults 1, 0, 1, 0).
struct WordGroupChoice {
  int Word1 = 1;
  int Group1 = 0;
  int Word2 = 1;
  int Group2 = 0;
};
WordGroupChoice loadWordGroupChoice(const settings::Profile& profile);
// The dialogs keep one box of each pair checked, the word box being the
// fallback when the file has both or neither.
void settleWordGroupChoice(WordGroupChoice& choice);
// In the order Word1, Group1, Word2, Group2.
void saveWordGroupChoice(settings::Profile& profile, const WordGroupChoice& choice);

}  // namespace mzrw::search
