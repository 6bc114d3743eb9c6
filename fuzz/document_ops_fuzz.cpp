// The operations on result lines (sort, collocation count, spreadsheet
// conversion, position refine) on lines made of the input, with options
// from its first bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "document/collocation.h"
#include "document/concordance_sort.h"
#include "document/document_state.h"
#include "document/line_span.h"
#include "document/mzrw_doc.h"
#include "document/refine.h"
#include "document/spreadsheet.h"

namespace d = mzrw::document;

namespace {

// Runs four operations on the same lines and aborts when a result breaks a rule: sorted, converted
// and extracted lines may not outnumber the lines put in, and every line of a result, the
// collocation report included, must end with CR LF. The options are drawn first and the bytes left
// over become the lines. The order and ranges of the draws decide what an input means, so changing
// them gives saved inputs another meaning.
void checkLineEnds(mzrw::document::LineSpan lines) {
  for (std::string_view line : lines) {
    if (!line.ends_with("\r\n")) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int mode = in.ConsumeIntegralInRange(-6, 6);
  const auto flags = in.ConsumeIntegral<std::uint16_t>();
  // Drawn apart from the line lengths, so the offset often lies beyond the end of a line, as every
  // operation must bear.
  const auto kw1Offset = in.ConsumeIntegralInRange<std::size_t>(0, 320);
  const int kw1Column = in.ConsumeIntegralInRange(-4, 320);
  const int kw1Length = in.ConsumeIntegralInRange(0, 12);
  const int prefixFormats[] = {0, 1, 10, 11, 20};
  const int prefixFormat = prefixFormats[in.ConsumeIntegralInRange(0, 4)];
  const int sheetMode = in.ConsumeIntegralInRange(-1, 5);
  const auto limit = in.ConsumeIntegral<std::uint8_t>();
  const auto places = in.ConsumeIntegral<std::uint16_t>();
  const std::string keyword = in.ConsumeRandomLengthString(10);
  // Takes all that is left, so it must stay the last draw.
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  // Reads bits 0 to 15. Sort and collocation share bits 0 and 1, so both run under the same
  // european and sentence rules.
  auto flag = [flags](int bit) { return ((flags >> bit) & 1u) != 0; };

  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    // The last piece counts as a line even without a line feed: "a\nb" gives "a" and "b". Empty
    // lines are kept, and a CR before the LF stays in the text, so that line ends with CR CR LF.
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) lf = bytes.size();
    lines.push_back(bytes.substr(start, lf - start) + "\r\n");
    start = lf + 1;
  }

  d::SortParams sort;
  sort.european = flag(0);
  sort.mode = mode;
  sort.sentenceFinal = flag(1);
  sort.kw1Offset = kw1Offset;
  sort.ascending = flag(2);
  // Either the largest 32-bit value or 0 to 255, so limits below the number of lines, and 0, are
  // tried as well.
  sort.limit = flag(3) ? 0xFFFFFFFFu : limit;
  std::vector<std::string> sorted;
  d::SortResults(lines, sorted, sort);
  if (sorted.size() > lines.size()) std::abort();
  checkLineEnds(sorted);

  d::CollocationParams colloc;
  colloc.european = flag(0);
  colloc.mode = mode;
  colloc.sentenceFinal = flag(1);
  colloc.kw1Offset = kw1Offset;
  colloc.freqOrder = flag(4);
  colloc.percent = flag(5);
  const std::vector<std::string> report = d::CountCollocations(lines, colloc);
  checkLineEnds(report);

  const std::vector<std::string> rows = d::convertLinesToSpreadsheet(
      lines, d::spreadsheetModeFromInt(sheetMode), kw1Column, prefixFormat,
      flag(6), nullptr);
  if (rows.size() > lines.size()) std::abort();
  checkLineEnds(rows);

  d::CMzrwDoc doc;
  for (const std::string& line : lines) {
    // Takes off the CR LF added above, as the document is given bare text here. It is a copy
    // because AddSearchLine takes a string it may change, and lines is still needed.
    std::string text = line.substr(0, line.size() - 2);
    doc.AddSearchLine(text);
  }
  d::DocumentState state;
  d::RefineRequest request;
  request.options.both = flag(7);
  request.options.mae = flag(8);
  request.options.ato = flag(9);
  request.options.hyph = flag(10);
  request.options.apo = flag(11);
  request.options.bummatsu = flag(12);
  request.options.sep = flag(13);
  request.options.sepMatched = flag(14);
  request.options.ignoreCase = flag(15);
  // The top bit of places chooses AND or NOT, so exactly one of the two is set.
  request.options.andSearch = (places & 0x8000u) == 0;
  request.options.notSearch = !request.options.andSearch;
  // An empty keyword leaves the list empty, so the refine is also tried with no keyword at all.
  if (!keyword.empty()) request.keywords.push_back(keyword);
  request.kw1Column = kw1Column;
  request.kw1Length = kw1Length;
  request.prefixFormat = prefixFormat;
  for (std::size_t i = 0; i < request.positions.size(); ++i)
    request.positions[i] = (places >> i) & 1u;
  const d::RefineResult refined = d::RunPositionRefine(doc, state, request, nullptr);
  // Any other outcome is accepted as it is; the extracted lines are checked only after a finished
  // refine.
  if (refined.outcome == d::RefineOutcome::Done) {
    const d::CExStringList& extracted = doc.results(d::ResultKind::Extracted);
    if (extracted.size() > lines.size()) std::abort();
    checkLineEnds(extracted);
  }
  return 0;
}
