/*
 * Edits and picks word groups, which live in a settings profile as a list of names and a word list
 * for each name. The editor keeps the sorted names, one current group and that group's words in
 * memory, checks typed group names before it changes anything, and writes additions and deletions
 * back as they happen. The picker only reads: it loads the words of one group and confirms the
 * choice if there are any.
 */
#include "search/word_group_editor.h"

#include <algorithm>

#include "search/keyword_lists.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// True when `c` stands in `text` as a character of its own, not as the
// second byte of a double-byte character.
bool holdsCharacter(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return true;
    // A second byte can equal '|' (0x7C), as in the pair 0x83 0x7C, so it is skipped together with
    // its lead byte.
    if (text::isLeadByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return false;
}

bool holdsLineBreak(std::string_view text) {
  // CR and LF lie below the range of second bytes (from 0x40), so a plain byte search is enough.
  return text.find_first_of("\r\n") != std::string_view::npos;
}

bool sortsBefore(std::string_view a, std::string_view b) {
  const int folded = text::CompareFoldedAscii(a, b);
  // Names equal but for case fall through to the byte comparison, which gives them a fixed order:
  // "ABC" before "abc".
  if (folded != 0) return folded < 0;
  return a < b;
}

}  // namespace

std::optional<std::string> groupNameProblem(std::string_view name) {
  // Trimmed before the tests on the first character, so " [x" is refused like "[x". An empty name
  // passes; callers deal with it.
  name = trimBlanks(name);
  if (holdsCharacter(name, '|'))
    return "グループ名に「|」は使えません。\n設定ファイルでは「|」がグループ名どうしの区切りになるため、"
           "名前が分かれてしまいます。";
  if (holdsCharacter(name, '='))
    return "グループ名に「=」は使えません。\n設定ファイルでは最初の「=」が名前と単語の境目になるため、"
           "同じ名前で読み戻せません。";
  if (!name.empty() && name.front() == '[')
    return "「[」で始まるグループ名は使えません。\n設定ファイルでは「[」で始まる行はセクションの見出しと"
           "読まれるため、グループが失われます。";
  if (!name.empty() && name.front() == ';')
    return "「;」で始まるグループ名は使えません。\n設定ファイルでは「;」で始まる行は注釈と読まれるため、"
           "グループが失われます。";
  if (holdsLineBreak(name))
    return "グループ名に改行は使えません。\n設定ファイルの一行に収まらないためです。";
  return std::nullopt;
}

std::optional<std::string> wordProblem(std::string_view word) {
  // '=' is allowed here, unlike in a group name: only the first one on a line splits it, and that
  // one stands before the words.
  if (holdsCharacter(word, '|'))
    return "単語に「|」は使えません。\n設定ファイルでは「|」が単語どうしの区切りになるため、"
           "単語が分かれてしまいます。";
  if (holdsLineBreak(word))
    return "単語に改行は使えません。\n設定ファイルの一行に収まらないためです。";
  return std::nullopt;
}

void insertSorted(std::vector<std::string>& list, std::string word) {
  // The list must already be in sortsBefore order. Duplicates are not refused, so callers that
  // want none ask findIgnoringCase first.
  const auto at = std::upper_bound(
      list.begin(), list.end(), word,
      [](const std::string& a, const std::string& b) { return sortsBefore(a, b); });
  list.insert(at, std::move(word));
}

std::optional<std::size_t> findIgnoringCase(const std::vector<std::string>& list,
                                            std::string_view word) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (text::CompareFoldedAscii(list[i], word) == 0) return i;
  }
  return std::nullopt;
}

// --- Group editor -----------------------------------------------------------

WordGroupEditor::WordGroupEditor(settings::Profile& profile) : profile_(profile) {
  for (std::string& name : readWordGroupNames(profile_)) {
    // Of stored names that differ only in case, the first one read is kept.
    if (!findIgnoringCase(names_, name)) insertSorted(names_, std::move(name));
  }
}

void WordGroupEditor::storeNames() { writeWordGroupNames(profile_, names_); }

void WordGroupEditor::storeCurrentGroup() {
  // Without a group name there is nothing to store the words under, so they stay in memory only.
  if (group_.empty()) return;
  writeWordGroup(profile_, group_, words_);
  // The name list is rewritten only when the group is new to it.
  if (findIgnoringCase(names_, group_)) return;
  insertSorted(names_, group_);
  storeNames();
}

std::vector<std::string> WordGroupEditor::storedWords(std::string_view name) const {
  std::vector<std::string> words;
  for (std::string& word : readWordGroup(profile_, name)) insertSorted(words, std::move(word));
  return words;
}

void WordGroupEditor::takeGroupField(std::string_view group) {
  // A change of case alone is no change of group: the words and the present spelling stay.
  if (text::CompareFoldedAscii(group, group_) == 0) return;
  const std::optional<std::size_t> listed = group.empty() ? std::nullopt : findIgnoringCase(names_, group);
  // An empty field also comes this way: the group is cleared and its words stay on as words
  // without a group.
  if (!listed) {
    // A new name: the words shown become its words.
    group_ = std::string(group);
    return;
  }
  if (group_.empty()) {
    // Words listed without a group join the group named.
    std::vector<std::string> words = storedWords(names_[*listed]);
    // Stored words win over shown ones that differ only in case: stored "Cat", "fox" and shown
    // "cat", "dog" give "Cat", "dog", "fox". Nothing is written here.
    for (std::string& word : words_) {
      if (!findIgnoringCase(words, word)) insertSorted(words, std::move(word));
    }
    words_ = std::move(words);
    group_ = names_[*listed];
    return;
  }
  if (!words_.empty()) storeCurrentGroup();
  group_ = names_[*listed];
  words_ = storedWords(group_);
}

EditorOutcome WordGroupEditor::addWord(std::string_view typedWord,
                                       std::string_view typedGroup) {
  const std::string_view group = trimBlanks(typedGroup);
  if (auto problem = groupNameProblem(group)) return {*problem, false, false};
  if (auto problem = wordProblem(typedWord)) return {*problem, false, false};
  word_ = std::string(typedWord);
  // Comes after both checks, so refused input leaves the editor as it was, but before the test for
  // an empty word, so a typed group counts even without a word.
  takeGroupField(group);
  if (word_.empty()) return {std::string(kNoWordToAddMessage), false, false};

  EditorOutcome outcome{{}, true, true};
  if (findIgnoringCase(words_, word_)) {
    outcome.message = std::string(kAlreadyListedMessage);
    word_.clear();
    return outcome;
  }
  insertSorted(words_, word_);
  word_.clear();
  storeCurrentGroup();
  return outcome;
}

EditorOutcome WordGroupEditor::deleteWord(std::optional<std::size_t> selected) {
  if (!selected || *selected >= words_.size())
    return {std::string(kNoWordSelectedMessage), false, false};
  words_.erase(words_.begin() + static_cast<std::ptrdiff_t>(*selected));
  // Stores the list even when it has just become empty, so the last word goes from the profile
  // too.
  storeCurrentGroup();
  return {};
}

EditorOutcome WordGroupEditor::addGroup(std::string_view typedWord,
                                        std::string_view typedGroup) {
  const std::string_view group = trimBlanks(typedGroup);
  if (auto problem = groupNameProblem(group)) return {*problem, false, false};
  word_ = std::string(typedWord);
  if (group.empty()) {
    // Only the name is dropped; the words shown stay and can join a group named later.
    group_.clear();
    return {std::string(kNoGroupToAddMessage), false, false};
  }

  EditorOutcome outcome{{}, true, true};
  if (findIgnoringCase(names_, group)) {
    takeGroupField(group);
    outcome.message = std::string(kAlreadyListedMessage);
    return outcome;
  }
  group_ = std::string(group);
  insertSorted(names_, group_);
  if (words_.empty()) {
    // Words may still be stored under a name missing from the list, since deleteGroup itself
    // rewrites only the names; adding such a group again brings them back.
    words_ = storedWords(group_);
  } else {
    writeWordGroup(profile_, group_, words_);
  }
  storeNames();
  return outcome;
}

EditorOutcome WordGroupEditor::deleteGroup(std::optional<std::size_t> selected) {
  EditorOutcome outcome{{}, true, false};
  if (!selected || *selected >= names_.size()) {
    outcome.message = std::string(kNoGroupSelectedMessage);
    return outcome;
  }
  // Must come before the erase, while the index still points at the chosen name. Clearing the
  // current group keeps a later storeCurrentGroup from putting the deleted name back in the list.
  if (text::CompareFoldedAscii(names_[*selected], group_) == 0) {
    group_.clear();
    words_.clear();
  }
  names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(*selected));
  storeNames();
  return outcome;
}

EditorOutcome WordGroupEditor::switchGroup(std::string_view name) {
  // An empty list needs no writing here, as deleteWord has already stored a list it emptied.
  if (!words_.empty()) storeCurrentGroup();
  group_ = std::string(name);
  words_ = storedWords(group_);
  return {{}, true, false};
}

EditorOutcome WordGroupEditor::confirm(std::string_view typedWord,
                                       std::string_view typedGroup) {
  const std::string_view group = trimBlanks(typedGroup);
  if (auto problem = groupNameProblem(group)) return {*problem, false, false};
  if (auto problem = wordProblem(typedWord)) return {*problem, false, false};
  takeGroupField(group);
  if (!typedWord.empty() && !findIgnoringCase(words_, typedWord)) {
    insertSorted(words_, std::string(typedWord));
  }
  word_.clear();
  // Words with no group cannot be stored, so the editor reports this without setting done and
  // keeps them for another try.
  if (group_.empty() && !words_.empty()) {
    return {std::string(kWordsWithoutGroupMessage), true, false};
  }
  storeNames();
  storeCurrentGroup();
  EditorOutcome outcome;
  outcome.done = true;
  return outcome;
}

// --- Group picker -----------------------------------------------------------

WordGroupPicker::WordGroupPicker(const settings::Profile& profile, std::string preset)
    : profile_(profile) {
  for (std::string& name : readWordGroupNames(profile_)) insertSorted(names_, std::move(name));
  pick(preset);
}

void WordGroupPicker::pick(std::string_view name) {
  words_.clear();
  group_ = std::string(name);
  // The name need not be in names_; whatever is stored under it is loaded.
  for (std::string& word : readWordGroup(profile_, group_)) insertSorted(words_, std::move(word));
}

std::optional<std::string> WordGroupPicker::confirm(std::string_view typed) {
  typed = trimBlanks(typed);
  // Reads the words again only if the typed name differs by more than case, so words_ belongs to
  // the typed group when it is tested for being empty.
  if (text::CompareFoldedAscii(typed, group_) != 0) pick(typed);
  if (group_.empty()) return std::string(kNoGroupPickedMessage);
  if (words_.empty()) return std::string(kEmptyGroupMessage);
  // Takes over the typed spelling, which may still differ in case from the one picked.
  group_ = std::string(typed);
  return std::nullopt;
}

}  // namespace mzrw::search
