// What the two refine dialogs do with their boxes, what their OK refuses
// and writes, and the request a confirmed refine runs with: one place for
// the desktop dialogs and mzrw-cli.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/refine.h"
#include "search/positional_match.h"

namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

struct DocumentState;

// The boxes both dialogs have, each standing for one member of
// RefineOptions or RefineKeyword.
enum class RefineBox {
  Both,
  Mae,
  Ato,
  Alnum,
  Hyph,
  Apo,
  And,
  Not,
  Sep,
  SepMatched,
  Word,
  Group,
};

// Applies the rule of `box` after a click has toggled it (its member holds
// the new value): one recognition position at a time with the delimiters
// following it, one of AND and NOT (AND when neither is left), one
// separator choice and one of word and group (the clicked box when neither
// is left). Boxes without a rule change nothing. True when the click turned
// the word or the group box on: the range refine dialog then shows the text
// stored for that choice.
bool applyRefineBoxClick(RefineOptions& options, RefineKeyword& keyword,
                         RefineBox box);

// The text the range refine dialog shows when its word box (Setting/
// ExtractionWord) or its group box (Setting/GroupName) is turned on.
std::string storedRefineText(const settings::Profile& profile, bool group);

// Texts of the OK checks (UTF-8).
inline constexpr std::string_view kNoRefineKeywordMessage =
    "絞込みキーワードが指定されていません。";
inline constexpr std::string_view kNoRefineKeywordListMessage =
    "絞込みキーワードリストが指定されていません。";
inline constexpr std::string_view kNoRefinePositionMessage =
    "探す位置が指定されていません！！(;_;)";

// Why OK of the range refine dialog is refused: no keyword, or no group
// name when the group box is checked.
std::optional<std::string_view> rangeRefineRefusal(const RefineKeyword& keyword);
// Why OK of the position refine dialog is refused: no position chosen. An
// empty keyword is accepted.
std::optional<std::string_view> positionRefineRefusal(
    const search::PositionFlags& positions);

// OK of the range refine dialog: Options/WordList (`wordList`, the value
// the options dialog holds), Setting/GroupName when the keyword is a group
// name, then ExtractionOptions Both .. NotSearch. The caller flushes.
void saveRangeRefineDialog(settings::Profile& profile,
                           const RefineOptions& options,
                           const RefineKeyword& keyword, int wordList);
// OK of the position refine dialog: PositionedZuviv prev1 .. prev5, pos1 ..
// pos5, kw1pos, then ExtractionOptions without reMae. The caller flushes.
void savePositionRefineDialog(settings::Profile& profile,
                              const RefineOptions& options,
                              const search::PositionFlags& positions);

// What a refine of the window `state` runs with: the keyword list, the
// window's keyword-1 column, length and prefix format, and for the range
// refine the words keyword 1 may be in a line, for the position refine the
// chosen positions. The position refine also leaves its sentence-end choice
// in the window.
RefineRequest prepareRefine(DocumentState& state,
                            const settings::Profile& profile, RefineKind kind,
                            const RefineKeyword& keyword,
                            const RefineOptions& options,
                            const search::PositionFlags& positions = {});

}  // namespace mzrw::document
