/*
 * Tests lines for keyword matches and writes each match as a block of lines. RunKwocSearch checks
 * the patterns, begins a RunFrame, hands it a factory for KwocRun objects and returns the report
 * of its finish. A KwocRun tests the window's middle line and, on a match, writes a separator if
 * one is due, then the context and the line itself. takeKwocOptions belongs before the run,
 * because the context counts, the keyword order and the separator choice are read from the input.
 */
#include "search/kwoc_run.h"

#include <algorithm>
#include <memory>

#include "search/concordance_line.h"
#include "search/kwoc_matcher.h"
#include "search/line_search.h"
#include "search/pattern_literal.h"
#include "search/run_control.h"
#include "search/run_frame.h"
#include "search/run_parameters.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

// The window holds five lines on either side of the tested line.
constexpr int kMaxContext = 5;

KwocConfig kwocConfig(const KwocRunInput& input, const RunParameters& p) {
  KwocConfig config;
  config.keyword1 = input.keyword1List;
  config.keyword2 = input.keyword2List;
  config.ignoreCase = input.options.IgnoreCase == 1;
  config.kw1Mode = p.kw1BoundaryMode;
  config.kw2Mode = p.kw2BoundaryMode;
  config.keywordOrder = input.keywordOrder;
  config.andFlag = input.options.kwoc.AndSearch == 1;
  config.notFlag = input.options.kwoc.NotSearch == 1;
  config.orFlag = input.options.kwoc.OrSearch == 1;
  config.byteMatch = input.options.ByteMatch == 1;
  config.keyword1Pattern = input.options.regex.Keyword1 == 1;
  config.keyword2Pattern = input.options.regex.Keyword2 == 1;
  return config;
}

class KwocRun : public LineSearch {
 public:
  // Context counts are clamped to what the window holds: 7 becomes 5 and -1 becomes 0.
  KwocRun(const KwocRunInput& input, const RunParameters& p)
      : input_(input),
        params_(p),
        matcher_(kwocConfig(input, p)),
        before_(std::clamp(input.before, 0, kMaxContext)),
        after_(std::clamp(input.after, 0, kMaxContext)) {
    output_.reserve(LineWindow::kSlotCapacity + 64);
  }

  void fileOpened(TargetFile& file, LineOutput&) override {
    // With context lines every block needs its own separator, so one per file applies only when
    // both clamped counts are 0.
    file.separatorPending =
        input_.perFileSeparator && before_ == 0 && after_ == 0;
  }

  void searchLine(TargetFile& file, const LineWindow& window,
                  std::uint32_t lineNumber, LineOutput& out) override {
    // The matcher folds and joins its own copy, so the slots written out later keep their case.
    if (!matcher_.matchLine(window.slot(LineReader::kSearchedSlot),
                            window.slot(LineReader::kSearchedSlot + 1)))
      return;
    writeBlock(file, window, static_cast<std::int32_t>(lineNumber), out);
  }

 private:
  void writeBlock(TargetFile& file, const LineWindow& window,
                  std::int32_t number, LineOutput& out) {
    if (input_.options.NoSeparator != 1 &&
        (!input_.perFileSeparator || before_ != 0 || after_ != 0 ||
         file.separatorPending)) {
      // This changes the file's own tag, so the line prefixes that follow carry the changed
      // letters too.
      text::UpperFullWidthLetters(file.tag);
      std::string line = separatorLine(file.tag);
      out.add(line, LineKind::Separator);
    }
    file.separatorPending = false;

    const int before = std::min(before_, number - 1);
    for (int k = before; k >= 1; --k)
      writeLine(file, window, -k, number - k, LineKind::Before, out);
    writeLine(file, window, 0, number, LineKind::Hit, out);
    int after = after_;
    // A match that runs over the line end needs the next line to be shown whole, so a count of 0
    // becomes 1; 5 stays, as the window ends there. The flag is that of the last matchLine call.
    if (matcher_.lineEndFlag() && after < kMaxContext) ++after;
    for (int k = 1; k <= after; ++k)
      writeLine(file, window, k, number + k, LineKind::After, out);
  }

  void writeLine(const TargetFile& file, const LineWindow& window,
                 int slotOffset, std::int32_t number, LineKind kind,
                 LineOutput& out) {
    output_.clear();
    appendPrefix(output_, params_.prefixFormat, params_.tagWidth, file.tag,
                 number);
    output_ += window.slot(LineReader::kSearchedSlot + slotOffset);
    out.add(output_, kind);
  }

  // Both references must outlive this object.
  const KwocRunInput& input_;
  const RunParameters& params_;
  KwocMatcher matcher_;
  const int before_;
  const int after_;
  std::string output_;
};

}  // namespace

void takeKwocOptions(KwocRunInput& input, const settings::Profile& profile) {
  input.before = leadingNumber16(input.options.kwoc.ContextMae);
  input.after = leadingNumber16(input.options.kwoc.ContextAto);
  input.keywordOrder = input.options.kwoc.KWOrder == 1;
  input.perFileSeparator =
      profile.GetProfileInt("KWOCOptions", "SepMatched", 0) == 1;
}

RunReport RunKwocSearch(const KwocRunInput& input, const RunEnvironment& env,
                        SearchSink& sink, RunControl& control) {
  // A stop request left from an earlier run would end this one at its first read.
  control.StopRequested = false;
  if (auto report = refusedPatterns(input.keyword1List, input.keyword2List, input.options))
    return *report;
  RunFrame frame(env, sink, control, input.options);
  if (!frame.begin(input.targets, input.keyword1, input.keyword2))
    return frame.finish(input.targets);
  const RunParameters& params = frame.parameters();

  RunHooks hooks;
  hooks.upperCasePaths = true;
  hooks.kwoc = true;
  // Only keyword 1 is handed over: OR and NOT accept lines without keyword 2, but no line matches
  // without keyword 1.
  hooks.keyword1 = candidateWords(input.keyword1List, input.options.regex.Keyword1 == 1);
  hooks.makeSearch = [&input, &params] {
    // Each call builds its own matcher, whose flag and buffers cannot be shared between threads.
    return std::make_unique<KwocRun>(input, params);
  };
  frame.run(readerOptions(input.options, params, true), hooks, input.engine);
  return frame.finish(input.targets);
}

}  // namespace mzrw::search
