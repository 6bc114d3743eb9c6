/*
 * Counts the words of the searched files, then measures the shown concordance against them. The
 * corpus must come first, as every row is computed from it; if listing fails or the count is
 * stopped, the report returns with its table empty.
 */
#include "document/collocation_stats_task.h"

#include <algorithm>

#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/searched_files.h"
#include "document/word_frequencies.h"

namespace mzrw::document {

CollStatsReport measureShownSet(const CMzrwDoc& doc, const DocumentState& state,
                                const platform::DriveTable& drives,
                                const settings::Profile& profile,
                                std::span<const search::SearchTargets> searches,
                                const CollStatsOptions& options, search::RunControl* control) {
  CollStatsReport report;
  WordFrequencies corpus(options.european, options.words.model);
  SearchedWordCount count = countSearchedWords(drives, profile, searches, corpus, control);
  report.listed = count.listed;
  report.problems = std::move(count.problems);
  report.stopped = count.stopped;
  if (!report.listed || report.stopped) return report;
  // kw1Column counts from 1, the offset from 0: column 5 gives 4. A column of 0 stays at 0 instead
  // of wrapping to a huge size.
  const auto kw1Offset = static_cast<std::size_t>(std::max<int>(state.kw1Column - 1, 0));
  CollStatsOptions reading = options;
  reading.words.keyword1 = state.keyword1;
  report.table = computeCollStats(doc.currentResults(), reading, kw1Offset,
                                  state.prefixFormat, corpus, control);
  return report;
}

}  // namespace mzrw::document
