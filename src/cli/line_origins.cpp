/*
 * Works out, for each line of a result list, what kind of line it is and which file it belongs to.
 * The constructor does all the work: it classifies the search result from the recorded marks, or
 * from the text of the lines when the marks don't cover the list, and carries those entries over
 * to a refined or sorted list by matching equal lines. Entries hold an index into one shared file
 * table, filled through fileIndex, and at() turns that index into a pointer for the caller.
 */
#include "cli/line_origins.h"

#include <span>
#include <utility>

#include "cli/line_text.h"
#include "document/concordance_sort.h"
#include "document/hit_location.h"
#include "search/concordance_line.h"
#include "text/sjis.h"

namespace mzrw::cli {
namespace {

using search::LineKind;

}  // namespace

LineOrigins::LineOrigins(const document::CMzrwDoc& doc, document::ResultKind shown,
                         int prefixFormat, const platform::DriveTable& drives,
                         std::string standardInput)
    : prefixFormat_(prefixFormat), drives_(drives), standardInput_(std::move(standardInput)) {
  // Must come before any entry is built, since fileIndex compares upper-cased paths with this one.
  text::UpperAsciiLetters(standardInput_);
  const document::CExStringList& search = doc.results(document::ResultKind::SearchResult);
  const document::SearchLineMarks& marks = doc.searchLineMarks();
  std::vector<Entry> searched =
      marks.cover(search.GetCount()) ? fromMarks(search, marks) : fromLines(search);
  if (shown == document::ResultKind::SearchResult) {
    entries_ = std::move(searched);
    return;
  }
  const document::CExStringList& set = doc.results(shown);
  entries_ = fromLines(set);
  // A refined or sorted line is a copy of a search result line. The k-th
  // copy of a text stands for its k-th line there: a refine keeps the
  // order, and a sort keeps the first of equal lines.
  std::unordered_map<std::string_view, std::uint32_t> next;
  // Links equal lines in list order. Walking backwards leaves the first index in next: for a text
  // at 2, 5 and 7, next ends at 2, after[2] is 5, after[5] is 7 and after[7] stays UINT32_MAX, the
  // end of the chain.
  std::vector<std::uint32_t> after(search.GetCount(), UINT32_MAX);
  for (std::size_t i = search.GetCount(); i-- > 0;) {
    if (searched[i].kind == LineKind::Separator) continue;
    const std::string_view line = search.at(i);
    const auto [it, added] = next.try_emplace(line, static_cast<std::uint32_t>(i));
    if (!added) {
      after[i] = it->second;
      it->second = static_cast<std::uint32_t>(i);
    }
  }
  for (std::size_t j = 0; j < set.GetCount(); ++j) {
    const auto it = next.find(std::string_view(set.at(j)));
    // A line with no search line left to claim keeps the entry that fromLines gave it.
    if (it == next.end() || it->second == UINT32_MAX) continue;
    entries_[j] = searched[it->second];
    it->second = after[it->second];
  }
}

// The file pointer leads into files_, so the result must not outlive this object. An index past
// the end gives a default origin.
LineOrigin LineOrigins::at(std::size_t index) const {
  if (index >= entries_.size()) return {};
  const Entry& entry = entries_[index];
  LineOrigin origin;
  origin.kind = entry.kind;
  origin.kindNoted = entry.kindNoted;
  if (entry.file >= 0) origin.file = &files_[static_cast<std::size_t>(entry.file)];
  return origin;
}

// Returns -1 for a blank path. Keys keep their case, so two spellings of one path get separate
// entries.
std::int32_t LineOrigins::fileIndex(std::string_view dosPath) {
  dosPath = trimmed(dosPath);
  if (dosPath.empty()) return -1;
  const std::string key(dosPath);
  if (const auto it = fileIndices_.find(key); it != fileIndices_.end()) return it->second;
  std::string upper = key;
  text::UpperAsciiLetters(upper);
  // Standard input was read from a private copy: its path means nothing to
  // the reader of the rows.
  files_.push_back(!standardInput_.empty() && upper == standardInput_
                       ? std::string("-")
                       : document::hitFile(drives_, dosPath));
  const auto index = static_cast<std::int32_t>(files_.size() - 1);
  fileIndices_.emplace(key, index);
  return index;
}

std::vector<LineOrigins::Entry> LineOrigins::fromMarks(
    const document::CExStringList& set, const document::SearchLineMarks& marks) {
  std::vector<Entry> entries(set.GetCount());
  std::string_view lastPath;
  std::int32_t lastFile = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    entry.kind = marks.kindOf(i);
    entry.kindNoted = true;
    const std::string_view path = marks.pathOf(i);
    // Compares addresses, not text, to skip the lookup while neighbouring lines share one stored
    // path; equal text stored elsewhere still finds the same index through fileIndices_.
    if (path.data() != lastPath.data() || path.size() != lastPath.size()) {
      lastPath = path;
      lastFile = fileIndex(path);
    }
    entry.file = lastFile;
  }
  return entries;
}

std::vector<LineOrigins::Entry> LineOrigins::fromLines(const document::CExStringList& set) {
  std::vector<Entry> entries(set.GetCount());
  std::int32_t current = -1;  // the file of the last separator
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    const std::string_view stored = set.line(i);
    const std::string_view line = withoutLineEnd(stored);
    if (search::isSeparatorLine(line)) {
      current = fileIndex(search::separatorTag(line));
      entry.kind = LineKind::Separator;
      entry.file = current;
      continue;
    }
    // Set before the count check, so a count line also belongs to the last separator's file.
    entry.file = current;
    // Count lines carry no prefix; lines without prefixes cannot be told
    // from them by their form.
    if (line.empty() || (prefixFormat_ != 1 &&
                         document::textPartOf(line, prefixFormat_).size() == line.size())) {
      entry.kind = LineKind::Count;
      continue;
    }
    // A tag in the line's own prefix outranks the separator, for this line only; current stays as
    // it was.
    if (auto hit = document::locateHit(stored, prefixFormat_);
        hit && !trimmed(hit->tag).empty())
      entry.file = fileIndex(hit->tag);
  }
  return entries;
}

}  // namespace mzrw::cli
