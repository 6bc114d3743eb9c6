// Refine searches: keep the concordance lines of the shown set that also hold
// the refine keyword, in a range around keyword 1 (tested by the add-on
// library) or at chosen word positions, and write them into Extracted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/positional_match.h"

namespace mzrw::search {
class RunControl;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

class CMzrwDoc;
struct DocumentState;

// Section ExtractionOptions, shared by both refines.
struct RefineOptions {
  bool both = false;   // boundary at both ends
  bool mae = false;    // at the front end only
  bool ato = false;    // at the back end only
  bool alnum = false;  // kept for the dialogs; no effect on the tests
  bool hyph = false;
  bool apo = false;
  bool reMae = false;       // range refine: look before keyword 1
  bool bummatsu = false;    // stop at the sentence end
  bool sep = false;         // keep every separator line
  bool sepMatched = false;  // keep a separator only before a kept line
  bool ignoreCase = false;
  bool andSearch = true;
  bool notSearch = false;
};

// Reads ExtractionOptions with its defaults. AND and NOT are one choice: a
// file holding both or neither reads as AND.
RefineOptions loadRefineOptions(const settings::Profile& profile);

// 0; 1 both, 2 front, 3 back (the later wins); + 10 apostrophe; + 20 hyphen.
int refineBoundaryMode(const RefineOptions& options);
// 2 before keyword 1, else 1; + 10 up to the sentence end; NOT gives 1 - v.
int refineRangeMode(const RefineOptions& options);

// Section PositionedZuviv: prev5 .. prev1, kw1pos, pos1 .. pos5.
search::PositionFlags loadPositionFlags(const settings::Profile& profile);

enum class RefineKind { Range, Position };

struct RefineKeyword {
  std::string text;  // Setting/ExtractionWord: a word or a group name
  bool word = true;
  bool group = false;
};

// The range refine keeps the word/group choice in Setting/Word and Group,
// the position refine in ExtractionOption/Word and Group.
RefineKeyword loadRefineKeyword(const settings::Profile& profile,
                                RefineKind kind);
// The check boxes of both refine dialogs as they open: the delimiter boxes
// only with a boundary box (then the first of them is on), one of AND and
// NOT (AND when both or neither), one of word and group (word when both or
// neither), and one separator choice (every separator when both or
// neither).
void normaliseRefineChoice(RefineOptions& options, RefineKeyword& keyword);

struct RefinePreset {
  RefineOptions options;
  RefineKeyword keyword;
};
// What a refine dialog of `kind` shows when it opens: the options and the
// keyword with its word/group choice read from the settings file, then
// normalised. A front end without the dialog takes these values as its OK.
RefinePreset presetRefine(const settings::Profile& profile, RefineKind kind);
// The same with the keyword and its word/group choice the caller holds.
RefinePreset presetRefine(const settings::Profile& profile, RefineKeyword keyword);

// Writes Word then Group to the section of `kind`; flushing is the caller's.
void storeRefineKeywordChoice(settings::Profile& profile, RefineKind kind,
                              const RefineKeyword& keyword);

// The words to look for: the keyword, or the members of the group it names.
// For a range refine before keyword 1 they are reversed, as the range test
// expects; position-refine words are never reversed.
std::vector<std::string> buildRefineKeywordList(
    const settings::Profile& profile, RefineKind kind,
    const RefineKeyword& keyword, const RefineOptions& options);

// The text the per-line tests see: from the blank of the first " | " on, or a
// blank and the whole line when it has no prefix, without the line end.
// Keyword 1 then begins at index kw1Column. Lines written without prefix
// (prefix format 1) are never split at a " | " of their text.
std::string refineLineText(std::string_view line, int prefixFormat);

// The per-line test of the position refine.
class PositionRefine {
 public:
  PositionRefine(int boundaryMode, const search::PositionFlags& positions,
                 std::vector<std::string> keywords, bool ignoreCase,
                 bool stopAtSentenceEnd, bool andSearch, int kw1Column,
                 bool byteMatch = false, text::WordModel words = {});

  // 0 keeps the line, 1 drops it. `text` as refineLineText gives it;
  // keyword 1 is `kw1Length` bytes there (0: unknown).
  int PositionMatch(std::string_view text, std::size_t kw1Length = 0) const;

 private:
  search::PositionalMatcher matcher_;
  std::size_t column_;
};

// The words keyword 1 of a search stands for: the members of the group it
// names when it was given as a group, else the keyword itself. When that is
// unknown (a search restored from a work file) a group of its name counts.
std::vector<std::string> keyword1Words(const settings::Profile& profile,
                                       std::string_view keyword1,
                                       std::optional<bool> group);

// The byte length of keyword 1 in one refine text (as refineLineText gives
// it): the longest of `words` that stands at `column`, compared as it is or
// with ASCII and full-width letters folded; `fallback` when none does. A
// group's words differ in length, and the range after keyword 1 must start
// behind the word that was found. The longest wins because a shorter word
// that is the start of a longer one ("go", "goes") only stands there when
// no word boundary was asked for. With `patterns` the words are keyword
// patterns, and a match that begins at `column` (letters folded) stands there.
int keyword1LengthAt(std::string_view text, std::size_t column,
                     const std::vector<std::string>& words, int fallback,
                     bool patterns = false);

struct RefineRequest {
  RefineOptions options;
  std::vector<std::string> keywords;  // from buildRefineKeywordList
  int kw1Column = 1;                  // the view's keyword-1 column
  int kw1Length = 0;                  // byte length of keyword 1 as typed
  // What keyword 1 may be in a line (keyword1Words); empty: always
  // kw1Length.
  std::vector<std::string> keyword1Words;
  bool keyword1Patterns = false;  // the words are regular expressions
  int prefixFormat = 0;
  search::PositionFlags positions{};  // position refine only
  // Options/ByteMatch: the refine keyword may begin on the second byte of a
  // double-byte character, as searches did before.
  bool byteMatch = false;
  // Options/WordModel and its companions: the position refine's words.
  text::WordModel words;
};

enum class RefineOutcome {
  Done,
  Busy,               // a search or a task of this view runs: nothing changed
  NotConcordance,     // the shown set is no concordance set: nothing changed
  AddonMissing,       // the add-on cannot be loaded: nothing changed
  AddonEntryMissing,  // the add-on has no entry point: nothing changed
  OutOfMemory,        // memory ran out: nothing changed
};

struct RefineResult {
  RefineOutcome outcome = RefineOutcome::Done;
  std::size_t keptLines = 0;  // concordance lines written, separators aside
  std::string error;          // the loader's reason for an add-on failure
  std::uint64_t linesHeld = 0;  // with OutOfMemory: the document's lines
};

// Title texts while a refine runs (UTF-8).
inline constexpr std::string_view kRangeRefineTitle = "検索中";
inline constexpr std::string_view kPositionRefineTitle = "絞込み検索中";

// Both refines run on the set shown (SearchResult, Extracted or Sorted) and
// replace Extracted with the kept lines, separators handled by Sep and
// SepMatched; then Extracted is shown, the refine-done flag is set and the
// document is modified. The view is busy and its title decorated meanwhile.
// Pumps `control` (may be null) once per line; `control` also tells whether a
// search runs.
//
// The range refine loads the add-on from `addonDirectory` (the program's
// folder when empty) for the duration of the refine.
RefineResult RunRangeRefine(CMzrwDoc& doc, DocumentState& state,
                            const RefineRequest& request,
                            const std::string& addonDirectory,
                            search::RunControl* control);
RefineResult RunPositionRefine(CMzrwDoc& doc, DocumentState& state,
                               const RefineRequest& request,
                               search::RunControl* control);

}  // namespace mzrw::document
