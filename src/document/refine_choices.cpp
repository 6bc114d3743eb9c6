/*
 * Keeps the boxes of the two refine dialogs consistent, stores them, and turns a confirmed choice
 * into a request. A click is copied from the option members into a small int array, settled there
 * by the shared rules of the search module, and copied back. Two tables tie setting keys to
 * members and positions, so saving is a walk over a table. The request takes its options from the
 * caller, but group members and matching rules from the settings and keyword 1 from the window
 * state, so those must be current before it is built.
 */
#include "document/refine_choices.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "document/document_state.h"
#include "search/choice_boxes.h"
#include "search/search_options.h"
#include "settings/profile.h"

namespace mzrw::document {

namespace {

constexpr std::string_view kOptionsSection = "ExtractionOptions";
constexpr std::string_view kPositionSection = "PositionedZuviv";

using Flag = bool RefineOptions::*;

// Indexed by a box's distance from RefineBox::Both, so the order here must match that enum's run
// from Both to Apo.
constexpr Flag kBoundaryFlags[search::kBoundaryBoxCount] = {
    &RefineOptions::both, &RefineOptions::mae,  &RefineOptions::ato,
    &RefineOptions::alnum, &RefineOptions::hyph, &RefineOptions::apo};

// The keys OK writes, in its order; reMae only for the range refine.
struct OptionKey {
  const char* key;
  Flag flag;
};
constexpr OptionKey kOptionKeys[] = {
    {"Both", &RefineOptions::both},
    {"Mae", &RefineOptions::mae},
    {"Ato", &RefineOptions::ato},
    {"Alnum", &RefineOptions::alnum},
    {"Hyph", &RefineOptions::hyph},
    {"Apo", &RefineOptions::apo},
    {"reMae", &RefineOptions::reMae},
    {"Bummatsu", &RefineOptions::bummatsu},
    {"Sep", &RefineOptions::sep},
    {"SepMatched", &RefineOptions::sepMatched},
    {"IgnoreCase", &RefineOptions::ignoreCase},
    {"AndSearch", &RefineOptions::andSearch},
    {"NotSearch", &RefineOptions::notSearch},
};

// PositionedZuviv in the order OK writes it, with the index of each key
// in PositionFlags.
struct PositionKey {
  const char* key;
  // A signed word distance from keyword 1, not an array index; positionIndex converts it.
  int offset;
};
constexpr PositionKey kPositionKeys[] = {
    {"prev1", -1}, {"prev2", -2}, {"prev3", -3}, {"prev4", -4}, {"prev5", -5},
    {"pos1", 1},   {"pos2", 2},   {"pos3", 3},   {"pos4", 4},   {"pos5", 5},
    {"kw1pos", 0},
};

void writeOptions(settings::Profile& profile, const RefineOptions& options,
                  bool withReMae) {
  for (const OptionKey& k : kOptionKeys) {
    // Skipping the key, rather than writing 0, leaves the range dialog's stored reMae as it was.
    if (!withReMae && k.flag == &RefineOptions::reMae) continue;
    profile.WriteProfileInt(kOptionsSection, k.key, options.*k.flag ? 1 : 0);
  }
}

// The pair `first`/`second` after a click on one of them; `fallback` is
// checked when neither is left.
void applyPairClick(bool& first, bool& second, bool clickedFirst,
                    bool fallbackFirst) {
  std::array<int, 2> boxes{first ? 1 : 0, second ? 1 : 0};
  // The click has already toggled its box. With AND on and NOT just switched on the pair arrives
  // as {1, 1}, and the clicked index 1 tells the rule which one to keep.
  search::applyChoiceClick(boxes, clickedFirst ? 0 : 1, fallbackFirst ? 0 : 1);
  first = boxes[0] == 1;
  second = boxes[1] == 1;
}

void applyBoundaryClick(RefineOptions& options, std::size_t clicked) {
  std::array<int, search::kBoundaryBoxCount> boxes{};
  for (std::size_t i = 0; i < boxes.size(); ++i)
    boxes[i] = options.*kBoundaryFlags[i] ? 1 : 0;
  // The whole row is passed and copied back, since a click on one box may change others.
  search::applyBoundaryBoxClick(boxes, clicked);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    options.*kBoundaryFlags[i] = boxes[i] == 1;
}

}  // namespace

bool applyRefineBoxClick(RefineOptions& options, RefineKeyword& keyword,
                         RefineBox box) {
  switch (box) {
    case RefineBox::Both:
    case RefineBox::Mae:
    case RefineBox::Ato:
    case RefineBox::Alnum:
    case RefineBox::Hyph:
    case RefineBox::Apo:
      // Apo minus Both gives 5, the last entry of kBoundaryFlags.
      applyBoundaryClick(options, static_cast<std::size_t>(box) -
                                      static_cast<std::size_t>(RefineBox::Both));
      return false;
    case RefineBox::And:
    case RefineBox::Not:
      // AND is the fallback even when AND itself was clicked off, so it comes straight back on.
      applyPairClick(options.andSearch, options.notSearch,
                     box == RefineBox::And, true);
      return false;
    case RefineBox::Sep:
    case RefineBox::SepMatched:
      // The clicked box is its own fallback: switching Sep off with SepMatched off gives {0, 0},
      // and Sep is set again.
      applyPairClick(options.sep, options.sepMatched, box == RefineBox::Sep,
                     box == RefineBox::Sep);
      return false;
    case RefineBox::Word:
    case RefineBox::Group: {
      const bool clickedWord = box == RefineBox::Word;
      // Must be read before applyPairClick, whose fallback can switch the box back on; read
      // afterwards, a click that turned it off would be reported as turning it on.
      const bool turnedOn = clickedWord ? keyword.word : keyword.group;
      applyPairClick(keyword.word, keyword.group, clickedWord, clickedWord);
      return turnedOn;
    }
  }
  return false;
}

std::string storedRefineText(const settings::Profile& profile, bool group) {
  return profile.GetProfileString("Setting", group ? "GroupName" : "ExtractionWord", "");
}

std::optional<std::string_view> rangeRefineRefusal(const RefineKeyword& keyword) {
  if (!keyword.text.empty()) return std::nullopt;
  // Relies on the word/group choice being settled; with neither set, the list message is given.
  return keyword.word ? kNoRefineKeywordMessage : kNoRefineKeywordListMessage;
}

std::optional<std::string_view> positionRefineRefusal(
    const search::PositionFlags& positions) {
  // Keyword 1's own position counts as a choice too.
  if (std::any_of(positions.begin(), positions.end(), [](bool on) { return on; }))
    return std::nullopt;
  return kNoRefinePositionMessage;
}

void saveRangeRefineDialog(settings::Profile& profile,
                           const RefineOptions& options,
                           const RefineKeyword& keyword, int wordList) {
  profile.WriteProfileInt("Options", "WordList", wordList);
  // With the word box chosen the stored group name stays, so storedRefineText can still bring it
  // back.
  if (keyword.group) profile.WriteProfileString("Setting", "GroupName", keyword.text);
  writeOptions(profile, options, true);
}

void savePositionRefineDialog(settings::Profile& profile,
                              const RefineOptions& options,
                              const search::PositionFlags& positions) {
  for (const PositionKey& k : kPositionKeys) {
    profile.WriteProfileInt(kPositionSection, k.key,
                            positions[search::positionIndex(k.offset)] ? 1 : 0);
  }
  writeOptions(profile, options, false);
}

RefineRequest prepareRefine(DocumentState& state,
                            const settings::Profile& profile, RefineKind kind,
                            const RefineKeyword& keyword,
                            const RefineOptions& options,
                            const search::PositionFlags& positions) {
  RefineRequest request;
  request.options = options;
  request.keywords = buildRefineKeywordList(profile, kind, keyword, options);
  request.kw1Column = state.kw1Column;
  // Counts bytes, and for a group it is the length of the group's name, not of the member found in
  // a line.
  request.kw1Length = static_cast<int>(state.keyword1.size());
  request.prefixFormat = state.prefixFormat;
  request.byteMatch = search::byteMatchRule(profile);
  request.words = search::wordModelRule(profile);
  request.keyword1Patterns = state.keyword1Pattern;
  // A position refine without morphemes leaves keyword1Words empty, so kw1Length applies to every
  // line.
  if (kind == RefineKind::Range) {
    request.keyword1Words = keyword1Words(profile, state.keyword1, state.keyword1Group);
  } else {
    // Morphemes count outward from keyword 1's edges.
    if (request.words.morphemes)
      request.keyword1Words = keyword1Words(profile, state.keyword1, state.keyword1Group);
    request.positions = positions;
    // Changes the window state, not the request; a range refine leaves the earlier value.
    state.stopAtSentenceEnd = options.bummatsu;
  }
  return request;
}

}  // namespace mzrw::document
