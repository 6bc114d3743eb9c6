/*
 * Keeps groups of dependent int flags in SearchOptions consistent and moves the record between
 * memory and the settings profile. The rules name their flags through pointers to members, so one
 * routine serves both keywords and a key string can be turned into the flag it stands for. On
 * opening, loadOptionDialogKeys fills the records and settleOptionBoxesOnOpening repairs stored
 * combinations. A click then goes through applyOptionBoxClick, which expects the flag to be
 * toggled already, and saveOptionDialogKeys copies the result back and writes it.
 */
#include "search/option_boxes.h"

#include <array>
#include <cassert>

#include "search/choice_boxes.h"

#include "settings/profile.h"

namespace mzrw::search {

namespace {

using O = SearchOptions;
using Member = int O::*;

// Pointers to members rather than values, so that the same rules work on either keyword's six
// flags in whichever record they are given.
struct KeywordBoxes {
  Member both, front, back, alnum, hyph, apo;
};
constexpr KeywordBoxes kKeyword1{&O::KW1Both, &O::KW1Mae, &O::KW1Ato,
                                 &O::KW1Alnum, &O::KW1Hyph, &O::KW1Apo};
constexpr KeywordBoxes kKeyword2{&O::KW2Both, &O::KW2Mae, &O::KW2Ato,
                                 &O::KW2Alnum, &O::KW2Hyph, &O::KW2Apo};

// The five boxes of the file-name choice with the boxes each one clears.
struct FileNameRule {
  Member box;
  // A rule with fewer than five boxes to clear fills up with nullptr, which applyFileNameClick
  // skips.
  Member clears[5];
};
// TagForm has no row of its own: applyFileNameClick handles it before it looks here.
constexpr FileNameRule kFileNameRules[] = {
    {&O::Separator, {&O::TagAsIs, &O::TagFName, &O::NoSeparator, &O::SepMatched, &O::TagForm}},
    {&O::SepMatched, {&O::TagAsIs, &O::TagFName, &O::NoSeparator, &O::Separator, &O::TagForm}},
    {&O::NoSeparator, {&O::TagAsIs, &O::TagFName, &O::Separator, &O::SepMatched, &O::TagForm}},
    // The compiler-style tag form goes with the tag as typed, so those two
    // leave it alone.
    {&O::TagAsIs, {&O::Separator, &O::TagFName, &O::NoSeparator, &O::SepMatched, nullptr}},
    {&O::TagFName, {&O::Separator, &O::TagAsIs, &O::NoSeparator, &O::SepMatched, nullptr}},
};

struct BoxKey {
  const char* key;
  Member member;
};
// A text key such as Xsize is absent, so optionBoxMember returns nullptr for it and
// applyOptionBoxClick ignores it.
constexpr BoxKey kBoxKeys[] = {
    {"KW1Both", &O::KW1Both},       {"KW1Mae", &O::KW1Mae},
    {"KW1Ato", &O::KW1Ato},         {"KW1Alnum", &O::KW1Alnum},
    {"KW1Hyph", &O::KW1Hyph},       {"KW1Apo", &O::KW1Apo},
    {"KW2Both", &O::KW2Both},       {"KW2Mae", &O::KW2Mae},
    {"KW2Ato", &O::KW2Ato},         {"KW2Alnum", &O::KW2Alnum},
    {"KW2Hyph", &O::KW2Hyph},       {"KW2Apo", &O::KW2Apo},
    {"IgnoreCase", &O::IgnoreCase}, {"LineNumber", &O::LineNumber},
    {"CRLF", &O::CRLF},             {"NoCRLF", &O::NoCRLF},
    {"Count", &O::Count},           {"CountMatched", &O::CountMatched},
    {"Beep", &O::Beep},             {"Separator", &O::Separator},
    {"SepMatched", &O::SepMatched}, {"NoSeparator", &O::NoSeparator},
    {"TagAsIs", &O::TagAsIs},       {"TagFName", &O::TagFName},
    {"TagForm", &O::TagForm},       {"DelSpace1", &O::DelSpace1},
    {"DelSpace3", &O::DelSpace3},   {"CtrlCode", &O::CtrlCode},
    {"NoDialog", &O::NoDialog},     {"OffsetLeft", &O::OffsetLeft},
    {"OffsetRight", &O::OffsetRight}, {"Subdir", &O::Subdir},
    {"Exclude", &O::Exclude},       {"ByteMatch", &O::ByteMatch},
    {"WordModel", &O::WordModel},   {"WordForm", &O::WordForm},
    {"SkipSymbols", &O::SkipSymbols},
};

// The order OK writes section Options in.
constexpr const char* kDialogWriteOrder[] = {
    "Subdir",     "Mae",       "Bummatsu",    "IgnoreCase",  "KW1Alnum",
    "KW1Apo",     "KW1Hyph",   "KW1Mae",      "KW1Ato",      "KW1Both",
    "KW2Alnum",   "KW2Apo",    "KW2Hyph",     "KW2Mae",      "KW2Ato",
    "KW2Both",    "LineNumber", "DelSpace1",  "DelSpace3",   "CRLF",
    "NoCRLF",     "Count",     "CountMatched", "CtrlCode",   "Separator",
    "SepMatched", "NoSeparator", "TagAsIs",   "TagFName",    "Beep",
    "OffsetRight", "OffsetLeft", "Xsize",     "IgnoreKeta",  "AndSearch",
    "OrSearch",   "NoDialog",  "Offset",      "TagForm",     "Exclude",
    "MaxLine16",  "ByteMatch", "InputEncoding", "WordModel", "WordForm",
    "SkipSymbols",
};

// Exactly 1 counts as on; another nonzero value from the settings file reads as off.
bool isOn(const O& o, Member m) { return o.*m == 1; }

bool anyPosition(const O& o, const KeywordBoxes& k) {
  return isOn(o, k.both) || isOn(o, k.front) || isOn(o, k.back);
}

void clearDelimiters(O& o, const KeywordBoxes& k) {
  o.*k.alnum = 0;
  o.*k.hyph = 0;
  o.*k.apo = 0;
}

// True when `m` is one of the keyword's boxes (and the rule was applied).
bool applyKeywordClick(O& o, const KeywordBoxes& k, Member m) {
  // applyBoundaryBoxClick gets plain values and an index, so this order must agree with the one it
  // assumes for the six boxes.
  const Member members[kBoundaryBoxCount] = {k.both, k.front, k.back, k.alnum, k.hyph, k.apo};
  std::array<int, kBoundaryBoxCount> boxes{};
  // One past the last index means that m has not been found.
  std::size_t clicked = kBoundaryBoxCount;
  for (std::size_t i = 0; i < kBoundaryBoxCount; ++i) {
    boxes[i] = o.*members[i];
    if (members[i] == m) clicked = i;
  }
  // Leaving before the write-back keeps the record unchanged and lets the caller try the next
  // group.
  if (clicked == kBoundaryBoxCount) return false;
  applyBoundaryBoxClick(boxes, clicked);
  for (std::size_t i = 0; i < kBoundaryBoxCount; ++i) o.*members[i] = boxes[i];
  return true;
}

// Separator itself is not tested: callers take a false result as the sign to switch it on as the
// fallback.
bool anyTagOrOtherSeparator(const O& o) {
  return isOn(o, &O::TagAsIs) || isOn(o, &O::TagFName) ||
         isOn(o, &O::NoSeparator) || isOn(o, &O::SepMatched);
}

bool applyFileNameClick(O& o, Member m) {
  // Switching TagForm on also switches TagAsIs on and clears the other four; switching it off
  // leaves the rest as they are.
  if (m == &O::TagForm) {
    if (isOn(o, m)) {
      o.TagAsIs = 1;
      o.Separator = o.TagFName = o.NoSeparator = o.SepMatched = 0;
    }
    return true;
  }
  for (const FileNameRule& rule : kFileNameRules) {
    if (rule.box != m) continue;
    if (isOn(o, m)) {
      for (Member cleared : rule.clears) {
        if (cleared != nullptr) o.*cleared = 0;
      }
    }
    // Runs for a box switched off too, so that one way of showing names remains. If TagAsIs goes
    // from 1 to 0 with the others at 0, the test finds none and Separator becomes 1. Unticking
    // Separator on its own likewise puts it straight back to 1.
    if (!anyTagOrOtherSeparator(o)) o.Separator = 1;
    return true;
  }
  return false;
}

// A position brings the alnum delimiter with it, while hyph and apo keep their stored values;
// without a position all three go to 0.
void settleKeyword(O& o, const KeywordBoxes& k) {
  if (anyPosition(o, k)) {
    o.*k.alnum = 1;
  } else {
    clearDelimiters(o, k);
  }
}

// A missing key reads as its default, whatever the record held before.
void readKey(const settings::Profile& profile, const OptionKey& k, O& o) {
  static const O defaults;
  // A null intMember means that the key holds text and textMember is the one to use.
  if (k.intMember != nullptr) {
    o.*k.intMember = profile.GetProfileInt(kOptionsSection, k.key, defaults.*k.intMember);
    return;
  }
  o.*k.textMember =
      profile.GetProfileString(kOptionsSection, k.key, defaults.*k.textMember);
}

// The key must be in optionKeys(). With asserts compiled out, an unknown key yields the first
// entry.
const OptionKey& optionKey(std::string_view key) {
  for (const OptionKey& k : optionKeys()) {
    if (key == k.key) return k;
  }
  assert(false && "not a key of section Options");
  return optionKeys().front();
}

}  // namespace

// The result is a pointer to member, applied to a record as o.*m; compare it with nullptr first.
int SearchOptions::*optionBoxMember(std::string_view key) {
  for (const BoxKey& b : kBoxKeys) {
    if (key == b.key) return b.member;
  }
  return nullptr;
}

void settleOptionBoxesOnOpening(SearchOptions& o) {
  settleKeyword(o, kKeyword1);
  settleKeyword(o, kKeyword2);

  if (!anyTagOrOtherSeparator(o)) {
    o.Separator = 1;
  } else {
    // In order of preference: the first flag found on stays and those after it are cleared. With
    // TagFName, NoSeparator and Separator all at 1, TagFName stays and the other two become 0.
    const Member order[] = {&O::TagFName, &O::TagAsIs, &O::NoSeparator, &O::Separator};
    bool kept = false;
    for (Member m : order) {
      if (!isOn(o, m)) continue;
      if (kept) o.*m = 0;
      kept = true;
    }
  }

  // The right side wins in both cases: with neither on it is switched on, and with both on the
  // left is cleared.
  if (!isOn(o, &O::OffsetLeft) && !isOn(o, &O::OffsetRight)) o.OffsetRight = 1;
  if (isOn(o, &O::OffsetLeft) && isOn(o, &O::OffsetRight)) o.OffsetLeft = 0;
}

// The groups share no member, so the first helper that recognises the box ends the work.
void applyOptionBoxClick(SearchOptions& o, std::string_view key) {
  const Member m = optionBoxMember(key);
  if (m == nullptr) return;
  if (applyKeywordClick(o, kKeyword1, m)) return;
  if (applyKeywordClick(o, kKeyword2, m)) return;
  if (applyFileNameClick(o, m)) return;
  // Switching a side off can leave both at 0, which settleOptionBoxesOnOpening later turns into
  // right.
  if (m == &O::OffsetLeft && isOn(o, m)) o.OffsetRight = 0;
  if (m == &O::OffsetRight && isOn(o, m)) o.OffsetLeft = 0;
  // Counting matches implies counting: CountMatched switches Count on, and a Count unticked while
  // CountMatched is 1 is set back to 1.
  if (m == &O::CountMatched && isOn(o, m)) o.Count = 1;
  if (m == &O::Count && isOn(o, &O::CountMatched)) o.Count = 1;
  // The two line-end boxes exclude each other, but both may be off.
  if (m == &O::CRLF && isOn(o, m)) o.NoCRLF = 0;
  if (m == &O::NoCRLF && isOn(o, m)) o.CRLF = 0;
}

void loadOptionDialogKeys(const settings::Profile& profile,
                          SearchOptions& options, SearchOptions& fields) {
  for (const OptionKey& k : optionKeys()) {
    const std::string_view key = k.key;
    if (key == "CountMatched" || key == "Exclude" || key == "MaxLine16") continue;
    readKey(profile, k, options);
  }
  // The copy replaces the whole record, so the two keys that go to the dialog's record alone must
  // be read after it.
  fields = options;
  readKey(profile, optionKey("Exclude"), fields);
  readKey(profile, optionKey("MaxLine16"), fields);
}

void saveOptionDialogKeys(settings::Profile& profile, SearchOptions& options,
                          const SearchOptions& fields) {
  // Exclude and MaxLine16 keep their old values in options, yet the loop below still stores them,
  // since it takes its values from fields.
  for (const OptionKey& k : optionKeys()) {
    const std::string_view key = k.key;
    if (key == "Exclude" || key == "MaxLine16") continue;
    if (k.intMember != nullptr) {
      options.*k.intMember = fields.*k.intMember;
    } else {
      options.*k.textMember = fields.*k.textMember;
    }
  }

  for (const char* key : kDialogWriteOrder) {
    // Each name in kDialogWriteOrder has to exist in optionKeys(), or the assert in optionKey
    // fires.
    const OptionKey& k = optionKey(key);
    if (k.intMember != nullptr) {
      profile.WriteProfileInt(kOptionsSection, k.key, fields.*k.intMember);
    } else {
      profile.WriteProfileString(kOptionsSection, k.key, fields.*k.textMember);
    }
  }
}

}  // namespace mzrw::search
