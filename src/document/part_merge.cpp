#include "document/part_merge.h"

#include <charconv>
#include <string_view>

#include "search/concordance_line.h"
#include "text/codepage.h"

namespace mzrw::document {
namespace {

constexpr std::string_view kTotalHead = "Total : ";

constexpr std::string_view kCarryHead = " (carry ";

struct PartTotal {
  std::int64_t hits = 0;
  // Absent: the part met no line that looks binary, so it reads alike from
  // any count and passes it on.
  std::optional<int> carryIn;
  int carryOut = 0;
};

// Reads a number at the front of `text` and drops it.
bool takeNumber(std::string_view& text, std::int64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < 0) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// A part's closing line: "Total : N", or "Total : N (carry IN OUT)".
std::optional<PartTotal> partTotal(std::string_view line) {
  if (!line.ends_with("\r\n")) return std::nullopt;
  line.remove_suffix(2);
  if (!line.starts_with(kTotalHead)) return std::nullopt;
  line.remove_prefix(kTotalHead.size());
  PartTotal total;
  if (!takeNumber(line, total.hits)) return std::nullopt;
  if (line.empty()) return total;
  if (!line.starts_with(kCarryHead) || !line.ends_with(")")) return std::nullopt;
  line.remove_prefix(kCarryHead.size());
  line.remove_suffix(1);
  std::int64_t in = 0, out = 0;
  if (!takeNumber(line, in) || !line.starts_with(" ")) return std::nullopt;
  line.remove_prefix(1);
  if (!takeNumber(line, out) || !line.empty() || in > 10 || out > 10) return std::nullopt;
  total.carryIn = static_cast<int>(in);
  total.carryOut = static_cast<int>(out);
  return total;
}

std::string quoted(const std::string& cp932) {
  return "\"" + text::cp932ToUtf8(cp932) + "\"";
}

// The first field in which two parts' search states differ, as "what: this,
// not that", or empty. The search type of a part without hits is none.
std::string difference(const SavedSearchState& part, const SavedSearchState& first) {
  if (part.keyword1 != first.keyword1)
    return "keyword 1 is " + quoted(part.keyword1) + ", not " + quoted(first.keyword1);
  if (part.keyword2 != first.keyword2)
    return "keyword 2 is " + quoted(part.keyword2) + ", not " + quoted(first.keyword2);
  if (part.searchType != 0 && first.searchType != 0 && part.searchType != first.searchType) {
    auto name = [](std::int16_t type) { return type == 2 ? "KWOC" : "KWIC"; };
    return std::string("the search is ") + name(part.searchType) + ", not " +
           name(first.searchType);
  }
  if (part.prefixFormat != first.prefixFormat)
    return "the line prefix (line numbers, file names) is format " +
           std::to_string(part.prefixFormat) + ", not " + std::to_string(first.prefixFormat);
  if (part.kw1Column != first.kw1Column)
    return "the keyword-1 column is " + std::to_string(part.kw1Column) + ", not " +
           std::to_string(first.kw1Column) + " (line width, offset or targets differ)";
  if (part.viewState != first.viewState)
    return "it holds other work than the results of a search (refine, sort, ...)";
  return {};
}

}  // namespace

PartMerger::PartMerger(CMzrwDoc& into, PartMergeOptions options)
    : into_(into), options_(options) {
  into_.ClearResults();
}

bool PartMerger::addLine(std::string_view line) {
  CExStringList& set = into_.results(ResultKind::SearchResult);
  if (set.GetCount() >= options_.lineCap) {
    summary_.lineCapReached = true;
    return false;
  }
  set.AddTail(line);
  return true;
}

std::string PartMerger::add(const std::string& name, const CMzrwDoc& part) {
  const SavedSearchState& state = part.searchInfo();
  if (summary_.parts != 0) {
    if (std::string why = difference(state, first_); !why.empty())
      return name + ": no part of the search of " + firstName_ + ": " + why;
  }
  const CExStringList& lines = part.results(ResultKind::SearchResult);
  const std::size_t count = lines.GetCount();
  // A part is run with a cap one line above the whole's: one that holds no
  // more than the whole's cap is whole and ends in its total.
  const bool whole = options_.lineCap == UINT32_MAX || count <= options_.lineCap;
  std::optional<PartTotal> total;
  if (whole && count != 0) total = partTotal(lines.at(count - 1));
  if (whole && !total)
    return name + ": no part of a search (a part run with --part ends in its total line)";
  // One run counts the lines that look binary from file to file; a part
  // that began from another count than the part before left may hold other
  // lines. Past the cap nothing of it is kept.
  if (total && total->carryIn && !cut_ && !summary_.lineCapReached &&
      *total->carryIn != carry_)
    return name + ": began with " + std::to_string(*total->carryIn) +
           " lines that look binary counted, but the part before ends with " +
           std::to_string(carry_) + ": search it again with --part-carry " +
           std::to_string(carry_);
  if (summary_.parts == 0) {
    first_ = state;
    firstName_ = name;
  }
  if (state.searchType != 0) searchType_ = state.searchType;
  ++summary_.parts;
  if (total) {
    summary_.totalHits += total->hits;
    if (total->carryIn) carry_ = total->carryOut;
  }
  if (!whole) cut_ = true;
  const std::size_t content = whole ? count - 1 : count;
  for (std::size_t i = 0; i < content && !summary_.lineCapReached; ++i) {
    if (!addLine(lines.at(i))) break;
  }
  return {};
}

PartMergeSummary PartMerger::finish() {
  if (cut_) {
    // Lines beyond the cap came from a cut part: the cap stopped the run.
    summary_.lineCapReached = true;
    if (summary_.totalHits == 0) summary_.totalHits = 1;
  } else if (!summary_.lineCapReached && options_.count &&
             (!options_.countMatched || summary_.totalHits != 0)) {
    addLine(search::totalLine(static_cast<std::int32_t>(summary_.totalHits)) + "\r\n");
  }
  SavedSearchState state = first_;
  state.searchType = searchType_;
  into_.setSearchInfoState(state);
  into_.setFormatVersion(5);
  into_.setSearchLineCount(
      static_cast<std::uint32_t>(into_.results(ResultKind::SearchResult).GetCount()));
  into_.SetCurrentKind(ResultKind::SearchResult);
  return summary_;
}

}  // namespace mzrw::document
