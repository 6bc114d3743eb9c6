// The group editor and the group picker without their windows: the two
// sorted lists, the word and group-name fields, and what each button and
// double-click does to them and to sections WordGroup and WordGroupNames.
// Every change is written to the profile at once; the caller flushes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

// UTF-8 texts of the messages.
inline constexpr std::string_view kNoWordToAddMessage =
    "追加する単語が見つかりません(^_^;)\n記入していただけましたか？";
inline constexpr std::string_view kAlreadyListedMessage = "既に登録されているようです。(^_^;)";
inline constexpr std::string_view kNoWordSelectedMessage =
    "削除する単語が指定されていないようなんですが・・・(^_^;)";
inline constexpr std::string_view kNoGroupToAddMessage =
    "追加するグループ名が見つかりません(^_^;)\n記入していただけましたか？";
inline constexpr std::string_view kNoGroupSelectedMessage =
    "削除するグループが指定されていないようなんですが・・・(^_^;)";
inline constexpr std::string_view kNoGroupPickedMessage = "グループが指定されていません(^_^;)";
inline constexpr std::string_view kEmptyGroupMessage = "グループの中身がありません(^_^;)";
// OK while the word list holds words that no group would keep.
inline constexpr std::string_view kWordsWithoutGroupMessage =
    "単語を登録するグループが指定されていません(^_^;)\nグループ名を記入してください。";

// Why the settings file cannot hold `name` as a group name (it is a key of
// section WordGroup and a piece of a run of WordGroupNames), or nothing when
// it can. Blanks around the name are not counted: they are never stored.
std::optional<std::string> groupNameProblem(std::string_view name);
// The same for a word of a group.
std::optional<std::string> wordProblem(std::string_view word);

// Both list boxes sort ignoring ASCII case and find entries the same way.
void insertSorted(std::vector<std::string>& list, std::string word);
std::optional<std::size_t> findIgnoringCase(const std::vector<std::string>& list,
                                            std::string_view word);

struct EditorOutcome {
  std::string message;      // UTF-8; empty: none
  bool showFields = false;  // the edits show the two fields again
  bool focusWord = false;   // the focus goes to the word edit
  bool done = false;        // OK: everything shown is stored; close
};

class WordGroupEditor {
 public:
  // Opening: every name of every run of WordGroupNames, each once.
  explicit WordGroupEditor(settings::Profile& profile);

  const std::vector<std::string>& words() const { return words_; }
  const std::vector<std::string>& names() const { return names_; }
  const std::string& wordField() const { return word_; }
  // The current group; empty for none.
  const std::string& groupField() const { return group_; }

  // The buttons that take both edits first get their texts (CP932). A
  // typed group name that names another listed group switches to it, so
  // that its stored words are shown and nothing is written over them.
  EditorOutcome addWord(std::string_view typedWord, std::string_view typedGroup);
  EditorOutcome deleteWord(std::optional<std::size_t> selected);
  // The new group is listed and becomes the current group. The words of the
  // list are its words and are stored with it; an empty list shows what the
  // name still holds from before.
  EditorOutcome addGroup(std::string_view typedWord, std::string_view typedGroup);
  // Deleting the current group leaves no current group and an empty word
  // list; the group's words stay stored under its name.
  EditorOutcome deleteGroup(std::optional<std::size_t> selected);
  // A double-click on a group name: the current group's words are stored,
  // then `name` becomes current with its stored words.
  EditorOutcome switchGroup(std::string_view name);
  // OK takes both edits as the word button does (a word still in the word
  // field joins the list), then stores the names and the current group's
  // words. Refused, with a message, while listed words have no group.
  EditorOutcome confirm(std::string_view typedWord, std::string_view typedGroup);

 private:
  // Stores the word list under the current group, listing the group when a
  // typed name made it current without being added.
  void storeCurrentGroup();
  void storeNames();
  // The typed group name (blanks trimmed) becomes the current group.
  void takeGroupField(std::string_view group);
  // The stored words of `name`, sorted.
  std::vector<std::string> storedWords(std::string_view name) const;

  settings::Profile& profile_;
  std::vector<std::string> words_;
  std::vector<std::string> names_;
  std::string word_;
  std::string group_;
};

class WordGroupPicker {
 public:
  // Opening: every name of every run, and the words of `preset`.
  WordGroupPicker(const settings::Profile& profile, std::string preset);

  const std::vector<std::string>& words() const { return words_; }
  const std::vector<std::string>& names() const { return names_; }
  const std::string& groupField() const { return group_; }

  // A double-click on a group name.
  void pick(std::string_view name);
  // OK with the edit's text: a name typed over the picked one is picked
  // first, so that the name handed back is always the group whose words
  // are shown. A message when no group is named or it holds no words;
  // otherwise the picked name is the typed text and the result is empty.
  std::optional<std::string> confirm(std::string_view typed);

 private:
  const settings::Profile& profile_;
  std::vector<std::string> words_;
  std::vector<std::string> names_;
  std::string group_;
};

}  // namespace mzrw::search
