/*
 * Narrows the concordance shown to the lines that pass a keyword test and puts them into
 * Extracted. The range refine asks an add-on library about each line, the position refine a
 * matcher built here; both supply their test as a callback to one shared loop. A run first checks
 * that it may start, then marks the view busy, then gathers lines aside and commits them at the
 * end. The other functions load, normalise and store the dialog's choices and turn them into the
 * mode numbers, keyword lists and keyword lengths the tests take.
 */
#include "document/refine.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "document/addon_loader.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/task_report.h"
#include "search/keyword_pattern.h"
#include "search/concordance_line.h"
#include "search/keyword_lists.h"
#include "search/run_control.h"
#include "search/run_parameters.h"
#include "search/search_options.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::document {

namespace {

constexpr std::string_view kOptionsSection = "ExtractionOptions";
constexpr std::string_view kPositionSection = "PositionedZuviv";

// Only the value 1 counts as set; a stored 2 or -1 reads as false.
bool readFlag(const settings::Profile& profile, std::string_view section,
              std::string_view key, int defaultValue) {
  return profile.GetProfileInt(section, key, defaultValue) == 1;
}

// Each refine keeps its own Word and Group choice, so loading and storing must both get the
// section from here.
std::string_view keywordSection(RefineKind kind) {
  return kind == RefineKind::Range ? "Setting" : "ExtractionOption";
}

std::string_view withoutLineEnd(std::string_view line) {
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  return line;
}

bool isConcordanceKind(ResultKind kind) {
  return kind == ResultKind::SearchResult || kind == ResultKind::Extracted ||
         kind == ResultKind::Sorted;
}

// Clamps instead of wrapping, since the add-on takes 16-bit arguments: 40000 becomes 32767, not a
// negative number.
std::int16_t toShort(int value) {
  if (value > INT16_MAX) return INT16_MAX;
  if (value < INT16_MIN) return INT16_MIN;
  return static_cast<std::int16_t>(value);
}

// Steps shared by both refines once the view is busy: copy the shown set,
// replace Extracted by the lines the test keeps, and show it.
// The view is busy and its title says so for as long as a refine runs,
// however it ends.
class RefineTask {
 public:
  RefineTask(CMzrwDoc& doc, DocumentState& state, std::string_view title)
      : doc_(doc), state_(state) {
    state_.viewBusy = true;
    doc_.SetTitleSuffix(title);
  }
  // Undoes the constructor's steps in reverse, so the view stays busy until its title is back.
  ~RefineTask() {
    doc_.RestoreTitle();
    state_.viewBusy = false;
  }
  RefineTask(const RefineTask&) = delete;
  RefineTask& operator=(const RefineTask&) = delete;

 private:
  CMzrwDoc& doc_;
  DocumentState& state_;
};

// The kept lines are gathered aside and replace Extracted only when all are
// there, so memory running out (std::bad_alloc) changes nothing.
std::size_t refineShownSet(CMzrwDoc& doc, DocumentState& state,
                           const RefineRequest& request,
                           const std::function<bool(const std::string&)>& keep,
                           search::RunControl* control) {
  // The shown set may be Extracted itself, so it has to be read to its end before the commit below
  // replaces it.
  const CExStringList& shown = doc.currentResults();
  CExStringList::Builder extracted;
  constexpr std::size_t kNoSeparator = static_cast<std::size_t>(-1);
  // Index of the latest separator not yet written. A later separator overwrites it, so a group
  // without kept lines loses its heading: with separators at 0 and 5 and the first kept line at 6,
  // only separator 5 is written.
  std::size_t pendingSeparator = kNoSeparator;
  std::size_t kept = 0;
  std::string text;
  for (auto it = shown.begin(); it != shown.end(); ++it) {
    const std::string_view line = *it;
    if (control != nullptr) control->PumpOneMessage();
    if (search::isSeparatorLine(line)) {
      // When sep is set, separators are copied at once and none is ever pending, so sepMatched
      // then has no effect.
      if (request.options.sep)
        extracted.appendLine(shown, it.index());
      else
        pendingSeparator = it.index();
      continue;
    }
    // Only the test sees this reshaped text; the line added to the result is the stored one, with
    // its prefix and line end.
    text = refineLineText(line, request.prefixFormat);
    if (!keep(text)) continue;
    if (request.options.sepMatched && pendingSeparator != kNoSeparator) {
      extracted.appendLine(shown, pendingSeparator);
      // Cleared so that further kept lines of the same group do not repeat the separator.
      pendingSeparator = kNoSeparator;
    }
    extracted.appendLine(shown, it.index());
    ++kept;
  }
  // Up to here only the builder has been filled. The history, display and flag changes follow the
  // commit, so an allocation failure in the loop reaches none of them.
  doc.results(ResultKind::Extracted).commit(std::move(extracted));
  state.pushKind(ResultKind::Extracted);
  state.spreadsheetDisplay = false;
  doc.SetCurrentKind(ResultKind::Extracted);
  state.setTaskDone(TaskFlag::RefineDone);
  doc.setModified(true);
  return kept;
}

// Runs the refine over the shown set; memory running out is an outcome.
void refineInto(RefineResult& result, CMzrwDoc& doc, DocumentState& state,
                const RefineRequest& request,
                const std::function<bool(const std::string&)>& keep,
                search::RunControl* control) {
  const TaskReport report = guardTaskMemory(doc, [&] {
    result.keptLines = refineShownSet(doc, state, request, keep, control);
    return TaskReport{};
  });
  if (!report.outOfMemory()) return;
  result.outcome = RefineOutcome::OutOfMemory;
  // The count is reset so that a failed run reports no kept lines.
  result.keptLines = 0;
  result.linesHeld = report.linesHeld;
}

// Gives the reason a refine may not start, or nothing when it may. A busy state is reported ahead
// of a wrong kind of set. Both refines call this before creating their RefineTask, because that
// object sets the view's busy mark itself.
std::optional<RefineOutcome> refuse(const CMzrwDoc& doc,
                                    const DocumentState& state,
                                    const search::RunControl* control) {
  const bool searchBusy = control != nullptr && control->SearchBusy;
  if (checkNotBusy(state, searchBusy) == GuardOutcome::Busy)
    return RefineOutcome::Busy;
  if (!isConcordanceKind(doc.currentKind()))
    return RefineOutcome::NotConcordance;
  return std::nullopt;
}

}  // namespace

RefineOptions loadRefineOptions(const settings::Profile& profile) {
  const auto flag = [&](std::string_view key, int defaultValue) {
    return readFlag(profile, kOptionsSection, key, defaultValue);
  };
  RefineOptions o;
  o.both = flag("Both", 0);
  o.mae = flag("Mae", 0);
  o.ato = flag("Ato", 0);
  o.alnum = flag("Alnum", 0);
  o.hyph = flag("Hyph", 0);
  o.apo = flag("Apo", 0);
  o.reMae = flag("reMae", 0);
  o.bummatsu = flag("Bummatsu", 0);
  o.sep = flag("Sep", 0);
  o.sepMatched = flag("SepMatched", 0);
  o.ignoreCase = flag("IgnoreCase", 0);
  o.andSearch = flag("AndSearch", 1);
  o.notSearch = flag("NotSearch", 0);
  // The range refine reads NOT, the position refine AND: they must agree.
  if (o.andSearch == o.notSearch) {
    o.andSearch = true;
    o.notSearch = false;
  }
  return o;
}

int refineBoundaryMode(const RefineOptions& options) {
  return search::boundaryMode(options.both, options.mae, options.ato,
                              options.apo, options.hyph);
}

// Packs three choices into one number: 1 or 2 for reMae, plus 10 for bummatsu, then 1 minus the
// sum for NOT. The plain modes 1, 2, 11 and 12 thus become 0, -1, -10 and -11, so a mode of 0 or
// less means NOT and no two choices share a number.
int refineRangeMode(const RefineOptions& options) {
  int mode = options.reMae ? 2 : 1;
  if (options.bummatsu) mode += 10;
  if (options.notSearch) mode = 1 - mode;
  return mode;
}

search::PositionFlags loadPositionFlags(const settings::Profile& profile) {
  return search::positionFlags(
      search::loadPositionedKwic(profile, kPositionSection));
}

RefineKeyword loadRefineKeyword(const settings::Profile& profile,
                                RefineKind kind) {
  RefineKeyword keyword;
  // The keyword text is shared by both kinds of refine; only the two flags below depend on the
  // kind.
  keyword.text = profile.GetProfileString("Setting", "ExtractionWord", "");
  keyword.word = readFlag(profile, keywordSection(kind), "Word", 1);
  keyword.group = readFlag(profile, keywordSection(kind), "Group", 0);
  return keyword;
}

// Settles combinations the dialog cannot show. In each exclusive pair, AND with NOT, word with
// group, sep with sepMatched, both set or both clear falls back to the first. The character
// options depend on the boundary choice: with no side chosen all three are cleared, otherwise
// alnum is forced on while hyph and apo keep their values.
void normaliseRefineChoice(RefineOptions& options, RefineKeyword& keyword) {
  RefineOptions& o = options;
  if (!o.both && !o.mae && !o.ato) {
    o.alnum = o.hyph = o.apo = false;
  } else {
    o.alnum = true;
  }
  if (o.andSearch == o.notSearch) {
    o.andSearch = true;
    o.notSearch = false;
  }
  if (keyword.word == keyword.group) {
    keyword.word = true;
    keyword.group = false;
  }
  if (o.sep == o.sepMatched) {
    o.sep = true;
    o.sepMatched = false;
  }
}

RefinePreset presetRefine(const settings::Profile& profile, RefineKind kind) {
  return presetRefine(profile, loadRefineKeyword(profile, kind));
}

RefinePreset presetRefine(const settings::Profile& profile, RefineKeyword keyword) {
  RefinePreset preset{loadRefineOptions(profile), std::move(keyword)};
  // The position refine's dialog has no box for reMae: it keeps the stored
  // value, which its test never reads.
  normaliseRefineChoice(preset.options, preset.keyword);
  return preset;
}

// Lists the forms keyword 1 may take. An absent `group` acts like true: the word group is tried,
// and keyword 1 itself stands in when the group gives nothing. With false the group is not read at
// all. The list therefore holds at least one entry.
std::vector<std::string> keyword1Words(const settings::Profile& profile,
                                       std::string_view keyword1,
                                       std::optional<bool> group) {
  std::vector<std::string> words;
  if (group.value_or(true)) words = search::readWordGroup(profile, keyword1);
  if (words.empty()) words.emplace_back(keyword1);
  return words;
}

namespace {

int patternLengthAt(std::string_view text, std::size_t column,
                    const std::vector<std::string>& patterns, int fallback) {
  std::string folded(text);
  // The column and the match offset are used on this folded copy, so folding has to leave byte
  // offsets as they are.
  text::FoldCase(folded);
  std::size_t longest = 0;
  for (const std::string& source : patterns) {
    const auto pattern = search::KeywordPattern::compile(source, true);
    // A pattern that does not compile is passed over and the others still count.
    if (!pattern) continue;
    const auto m = pattern->search(folded, column);
    // The search may find a match further right; only one starting exactly at the column is the
    // keyword.
    if (m && m->offset == column) longest = std::max(longest, m->length);
  }
  return longest == 0 ? fallback : static_cast<int>(longest);
}

}  // namespace

// Finds how many bytes keyword 1 takes up at `column`, as the longest of `words` standing there,
// or `fallback` when none does. With `patterns` set the words are treated as search patterns
// instead of literal text.
int keyword1LengthAt(std::string_view text, std::size_t column,
                     const std::vector<std::string>& words, int fallback, bool patterns) {
  // Guards substr, which throws past the end. A column equal to the size is allowed and leaves an
  // empty rest, in which no word fits.
  if (column > text.size()) return fallback;
  if (patterns) return patternLengthAt(text, column, words, fallback);
  const std::string_view at = text.substr(column);
  std::size_t longest = 0;
  for (const std::string& word : words) {
    // Skips words that cannot beat the best so far, so the order of the list does not matter: for
    // "going home", the words "go" and "going" give 5 either way. An empty word is dropped here as
    // well.
    if (word.size() <= longest || at.size() < word.size()) continue;
    bool stands = at.starts_with(word);
    // An exact match needs no copies; both sides are folded only when the bytes differ.
    if (!stands) {
      std::string folded(at.substr(0, word.size()));
      std::string key = word;
      text::FoldCase(folded);
      text::FoldCase(key);
      stands = folded == key;
    }
    if (stands) longest = word.size();
  }
  return longest == 0 ? fallback : static_cast<int>(longest);
}

// Stores the two flags only; the keyword text is not written here.
void storeRefineKeywordChoice(settings::Profile& profile, RefineKind kind,
                              const RefineKeyword& keyword) {
  profile.WriteProfileInt(keywordSection(kind), "Word", keyword.word ? 1 : 0);
  profile.WriteProfileInt(keywordSection(kind), "Group", keyword.group ? 1 : 0);
}

std::vector<std::string> buildRefineKeywordList(
    const settings::Profile& profile, RefineKind kind,
    const RefineKeyword& keyword, const RefineOptions& options) {
  std::vector<std::string> list;
  // Reversal is asked for only in a range refine with reMae; the position refine ignores a stored
  // reMae.
  const bool reverse = kind == RefineKind::Range && options.reMae;
  search::SetSearchKeywords(list,
                            keyword.group ? search::KeywordKind::Keyword2Group
                                          : search::KeywordKind::Keyword2Word,
                            keyword.text, profile, reverse);
  return list;
}

// Gives the line without prefix and line end but with one byte before its text, so that a 1-based
// column can be used directly as an index: "abc" becomes " abc", and column 1 is the "a". The
// tests below rely on this and do not subtract 1 from the column.
std::string refineLineText(std::string_view line, int prefixFormat) {
  line = withoutLineEnd(line);
  const search::LinePrefix split = search::splitPrefix(line, prefixFormat);
  // With a prefix the text starts at the marker's last blank: step back one.
  if (split.text.data() != line.data())
    return std::string(split.text.data() - 1, split.text.size() + 1);
  std::string text;
  text.reserve(line.size() + 1);
  text += ' ';
  text += line;
  return text;
}

// The column is kept unshifted because the tested texts come with a leading byte; zero and
// negative columns become 0.
PositionRefine::PositionRefine(int boundaryMode,
                               const search::PositionFlags& positions,
                               std::vector<std::string> keywords,
                               bool ignoreCase, bool stopAtSentenceEnd,
                               bool andSearch, int kw1Column, bool byteMatch,
                               text::WordModel words)
    : matcher_(search::PositionalConfig{std::move(keywords), ignoreCase,
                                        boundaryMode, positions,
                                        stopAtSentenceEnd, andSearch,
                                        byteMatch, words}),
      column_(kw1Column > 0 ? static_cast<std::size_t>(kw1Column) : 0) {}

// Returns 0 for a match and 1 for none, the reverse of a bool, so callers must compare with 0, as
// they do with the add-on's result.
int PositionRefine::PositionMatch(std::string_view text, std::size_t kw1Length) const {
  return matcher_.CheckKeyword2AtPositions(text, column_, kw1Length) ? 0 : 1;
}

RefineResult RunRangeRefine(CMzrwDoc& doc, DocumentState& state,
                            const RefineRequest& request,
                            const std::string& addonDirectory,
                            search::RunControl* control) {
  RefineResult result;
  if (const auto refused = refuse(doc, state, control)) {
    result.outcome = *refused;
    return result;
  }
  // Created after the refusal check, so a refused run never alters the title or the busy mark.
  const RefineTask task(doc, state, kRangeRefineTitle);

  // Must outlive the refine below, since the test calls into it for the lines it checks. A failed
  // load returns before the shown set is read.
  AddonLibrary addon;
  const AddonLoadOutcome loaded = addon.load(addonDirectory);
  if (loaded != AddonLoadOutcome::Loaded) {
    result.outcome = loaded == AddonLoadOutcome::LibraryMissing
                         ? RefineOutcome::AddonMissing
                         : RefineOutcome::AddonEntryMissing;
    result.error = addon.error();
    return result;
  }

  const RefineOptions& o = request.options;
  const std::int16_t rangeMode = toShort(refineRangeMode(o));
  const std::int16_t ignoreCase = o.ignoreCase ? 1 : 0;
  // The byte-match mark travels inside the boundary mode, added to it before the sum is clamped.
  const std::int16_t boundaryMode = toShort(
      refineBoundaryMode(o) + (request.byteMatch ? kAddonByteMatch : 0));
  const std::int16_t column = toShort(request.kw1Column);
  const auto keep = [&](const std::string& text) {
    // With no words listed, one fixed length serves all lines. Otherwise the length is measured on
    // each line, because the forms of keyword 1 can differ in length, and the fixed length is the
    // fallback.
    const std::int16_t length = toShort(
        request.keyword1Words.empty()
            ? request.kw1Length
            : keyword1LengthAt(text, static_cast<std::size_t>(std::max(column, std::int16_t{0})),
                               request.keyword1Words, request.kw1Length,
                               request.keyword1Patterns));
    // The first keyword for which the add-on returns 0 keeps the line, and the rest are not tried.
    // With an empty keyword list no line is kept.
    for (const std::string& word : request.keywords) {
      if (addon.Zuviv(rangeMode, ignoreCase, boundaryMode, column, length,
                      text.c_str(), word.c_str()) == 0)
        return true;
    }
    return false;
  };
  refineInto(result, doc, state, request, keep, control);
  return result;
}

RefineResult RunPositionRefine(CMzrwDoc& doc, DocumentState& state,
                               const RefineRequest& request,
                               search::RunControl* control) {
  RefineResult result;
  if (const auto refused = refuse(doc, state, control)) {
    result.outcome = *refused;
    return result;
  }
  const RefineTask task(doc, state, kPositionRefineTitle);

  const RefineOptions& o = request.options;
  // Built once for the whole run. Unlike the range refine, which asks about one keyword at a time,
  // it gets the full list together with the AND choice and decides on a line in one call.
  const PositionRefine test(refineBoundaryMode(o), request.positions,
                            request.keywords, o.ignoreCase, o.bummatsu,
                            o.andSearch, request.kw1Column, request.byteMatch,
                            request.words);
  const auto column = static_cast<std::size_t>(std::max(request.kw1Column, 0));
  const auto keep = [&](const std::string& text) {
    // The length of keyword 1 is measured only for a morpheme word model; otherwise 0 is passed.
    // The fallback is 0 here too, not the request's fixed length.
    const int length = request.words.morphemes
                           ? keyword1LengthAt(text, column, request.keyword1Words, 0,
                                              request.keyword1Patterns)
                           : 0;
    return test.PositionMatch(text, static_cast<std::size_t>(length)) == 0;
  };
  refineInto(result, doc, state, request, keep, control);
  return result;
}

}  // namespace mzrw::document
