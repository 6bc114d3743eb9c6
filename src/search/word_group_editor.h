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

  // The buttons that take both edits first get their texts (CP932).
  EditorOutcome addWord(std::string_view typedWord, std::string_view typedGroup);
  EditorOutcome deleteWord(std::optional<std::size_t> selected);
  // The new group is listed and, when the word list held words, stored with
  // them; then no group is current, so that nothing can write an empty list
  // over the words just stored.
  EditorOutcome addGroup(std::string_view typedWord, std::string_view typedGroup);
  EditorOutcome deleteGroup(std::optional<std::size_t> selected);
  // A double-click on a group name: the current group's words are stored,
  // then `name` becomes current with its stored words.
  EditorOutcome switchGroup(std::string_view name);
  // OK: the names, then the current group's words.
  void confirm();

 private:
  // Stores the word list under the current group, listing the group when a
  // typed name made it current without being added.
  void storeCurrentGroup();
  void storeNames();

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
  // OK with the edit's text: a message when no group with words was picked
  // (typing alone does not pick one); otherwise the picked name is the
  // typed text and the result is empty.
  std::optional<std::string> confirm(std::string_view typed);

 private:
  const settings::Profile& profile_;
  std::vector<std::string> words_;
  std::vector<std::string> names_;
  std::string group_;
};

}  // namespace mzrw::search
