/*
 * Keeps the inputs of the search dialogs in section Setting: keywords, files, directories and the
 * word or group choices. Loading and saving use the same keys, so a request can be stored and read
 * back. The full target paths are not stored; deriveTargets builds them from the names and
 * directories, and has to be called after either changes. Word and group pairs are loaded raw and
 * settled by a separate step.
 */
#include "search/search_request.h"

#include "settings/profile.h"

namespace mzrw::search {

// Joins the parts with nothing between them, so a directory must bring its own closing separator:
// "TEXT\" and "A.TXT" give "TEXT\A.TXT", but "TEXT" gives "TEXTA.TXT". An empty name clears the
// path even when the directory is set.
void SearchRequest::deriveTargets() {
  targetSpecification = fileName.empty() ? std::string() : directory + fileName;
  responsePath =
      responseFile.empty() ? std::string() : responseDirectory + responseFile;
}

void loadSearchSettings(const settings::Profile& profile,
                        SearchRequest& request) {
  // Absent keys fall back to a fresh request, so values from an earlier load do not survive. The
  // derived paths are not touched here.
  const SearchRequest defaults;
  const auto text = [&profile](const char* key, const std::string& fallback) {
    return profile.GetProfileString(kSettingSection, key, fallback);
  };
  request.keyword1 = text("Keyword1", defaults.keyword1);
  request.keyword2 = text("Keyword2", defaults.keyword2);
  request.fileName = text("Filename", defaults.fileName);
  request.directory = text("Directory", defaults.directory);
  request.responseFile = text("ResFile", defaults.responseFile);
  request.responseDirectory = text("ResFileDir", defaults.responseDirectory);
  request.extractionWord = text("ExtractionWord", defaults.extractionWord);
  // Any number but 0 turns these two on, unlike the options that are on only at 1. A stored 2
  // reads as true and is saved back as 1.
  request.keyword2IsGroup =
      profile.GetProfileInt(kSettingSection, "KW2_Group", 0) != 0;
  request.keyword2IsWord =
      profile.GetProfileInt(kSettingSection, "KW2_Tango", 0) != 0;
}

void saveSearchSettings(settings::Profile& profile,
                        const SearchRequest& request) {
  profile.WriteProfileString(kSettingSection, "Keyword1", request.keyword1);
  profile.WriteProfileString(kSettingSection, "Keyword2", request.keyword2);
  profile.WriteProfileString(kSettingSection, "Filename", request.fileName);
  profile.WriteProfileString(kSettingSection, "Directory", request.directory);
  profile.WriteProfileString(kSettingSection, "ResFile", request.responseFile);
  profile.WriteProfileString(kSettingSection, "ResFileDir",
                             request.responseDirectory);
  profile.WriteProfileString(kSettingSection, "ExtractionWord",
                             request.extractionWord);
  profile.WriteProfileInt(kSettingSection, "KW2_Group",
                          request.keyword2IsGroup ? 1 : 0);
  profile.WriteProfileInt(kSettingSection, "KW2_Tango",
                          request.keyword2IsWord ? 1 : 0);
}

// Returns the pairs as stored, so both halves can be on or off together until
// settleWordGroupChoice has run.
WordGroupChoice loadWordGroupChoice(const settings::Profile& profile) {
  WordGroupChoice choice;
  choice.Word1 = profile.GetProfileInt(kSettingSection, "Word1", choice.Word1);
  choice.Group1 = profile.GetProfileInt(kSettingSection, "Group1", choice.Group1);
  choice.Word2 = profile.GetProfileInt(kSettingSection, "Word2", choice.Word2);
  choice.Group2 = profile.GetProfileInt(kSettingSection, "Group2", choice.Group2);
  return choice;
}

void saveWordGroupChoice(settings::Profile& profile,
                         const WordGroupChoice& choice) {
  profile.WriteProfileInt(kSettingSection, "Word1", choice.Word1);
  profile.WriteProfileInt(kSettingSection, "Group1", choice.Group1);
  profile.WriteProfileInt(kSettingSection, "Word2", choice.Word2);
  profile.WriteProfileInt(kSettingSection, "Group2", choice.Group2);
}

void settleWordGroupChoice(WordGroupChoice& choice) {
  // An equal pair falls back to the word: 0, 0 and 1, 1 both become 1, 0. A pair that differs,
  // such as 0, 1 for a group, is kept.
  auto settle = [](int& word, int& group) {
    if (word != group) return;
    word = 1;
    group = 0;
  };
  settle(choice.Word1, choice.Group1);
  settle(choice.Word2, choice.Group2);
}

}  // namespace mzrw::search
