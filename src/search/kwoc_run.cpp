#include "search/kwoc_run.h"

#include <algorithm>

#include "search/concordance_line.h"
#include "search/kwoc_matcher.h"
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
  return config;
}

class KwocRun {
 public:
  KwocRun(const KwocRunInput& input, RunFrame& frame, const RunParameters& p)
      : input_(input),
        frame_(frame),
        params_(p),
        matcher_(kwocConfig(input, p)),
        before_(std::clamp(input.before, 0, kMaxContext)),
        after_(std::clamp(input.after, 0, kMaxContext)) {
    output_.reserve(LineWindow::kSlotCapacity + 64);
  }

  void fileOpened(TargetFile& file) {
    file.separatorPending =
        input_.perFileSeparator && before_ == 0 && after_ == 0;
  }

  void searchLine(TargetFile& file) {
    const LineWindow& window = frame_.window();
    if (!matcher_.matchLine(window.slot(LineReader::kSearchedSlot),
                            window.slot(LineReader::kSearchedSlot + 1)))
      return;
    writeBlock(file);
  }

 private:
  void writeBlock(TargetFile& file) {
    const auto number =
        static_cast<std::int32_t>(frame_.reader().searchedLineNumber());
    if (input_.options.NoSeparator != 1 &&
        (!input_.perFileSeparator || before_ != 0 || after_ != 0 ||
         file.separatorPending)) {
      text::UpperFullWidthLetters(file.tag);
      frame_.add(separatorLine(file.tag));
    }
    file.separatorPending = false;

    const int before = std::min(before_, number - 1);
    for (int k = before; k >= 1; --k) writeLine(file, -k, number - k);
    writeLine(file, 0, number);
    ++file.hits;
    int after = after_;
    if (matcher_.lineEndFlag() && after < kMaxContext) ++after;
    for (int k = 1; k <= after; ++k) writeLine(file, k, number + k);
  }

  void writeLine(const TargetFile& file, int slotOffset, std::int32_t number) {
    output_.clear();
    appendPrefix(output_, params_.prefixFormat, params_.tagWidth, file.tag,
                 number);
    output_ += frame_.window().slot(LineReader::kSearchedSlot + slotOffset);
    frame_.add(output_);
  }

  const KwocRunInput& input_;
  RunFrame& frame_;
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
  control.StopRequested = false;
  RunFrame frame(env, sink, control, input.options);
  if (!frame.begin(input.targets, input.keyword1, input.keyword2))
    return frame.finish(input.targets);
  const RunParameters& params = frame.parameters();

  KwocRun run(input, frame, params);

  RunHooks hooks;
  hooks.upperCasePaths = true;
  hooks.fileOpened = [&run](TargetFile& file) { run.fileOpened(file); };
  hooks.searchLine = [&run](TargetFile& file) { run.searchLine(file); };
  frame.run(readerOptions(input.options, params, true), hooks);
  return frame.finish(input.targets);
}

}  // namespace mzrw::search
