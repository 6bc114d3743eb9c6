#include "search/kwic_run.h"

#include <cassert>
#include <optional>

#include "search/concordance_line.h"
#include "search/run_parameters.h"
#include "search/matcher.h"
#include "search/run_control.h"
#include "search/run_frame.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

MatchConfig matchConfig(const KwicRunInput& input, const RunParameters& p) {
  MatchConfig config;
  config.keyword1 = input.keyword1List;
  config.keyword2 = input.keyword2List;
  config.ignoreCase = input.options.IgnoreCase == 1;
  config.kw1Mode = p.kw1BoundaryMode;
  config.kw2Mode = p.kw2BoundaryMode;
  config.direction = p.range.direction;
  config.sentenceFlag = p.range.sentence;
  config.notFlag = p.range.notFlag;
  config.textWidth = p.textWidth;
  return config;
}

PositionalConfig positionalConfig(const KwicRunInput& input,
                                  const RunParameters& p) {
  PositionalConfig config;
  config.keyword2 = input.keyword2List;
  config.ignoreCase = input.options.IgnoreCase == 1;
  config.kw2Mode = p.kw2BoundaryMode;
  config.positions = input.positions;
  config.stopAtSentenceEnd = input.stopAtSentenceEnd;
  config.andSearch = input.options.AndSearch == 1;
  return config;
}

// Builds the context text of a hit at byte `offset` of slot 5: keyword 1
// begins at byte `column`; the lines before fill the left side (blanks when
// they run out), the lines after the right side up to the text width.
void assembleContext(std::string& context, const LineWindow& window,
                     std::size_t offset, int column, int textWidth) {
  context.clear();
  long need = static_cast<long>(column) - static_cast<long>(offset);
  int k = LineReader::kSearchedSlot;
  if (need >= 0) {
    for (int slot = k - 1; slot >= 0 && need >= 0; --slot) {
      need -= static_cast<long>(window.slot(slot).size());
      k = slot;
    }
    if (need > 0) {
      context.append(static_cast<std::size_t>(need), ' ');
      need = 0;
    }
  }
  const std::string& first = window.slot(k);
  std::size_t cut = need < 0 ? static_cast<std::size_t>(-need) : 0;
  assert(cut <= first.size());
  std::size_t start = context.size();
  context.append(first, cut);
  // The first byte is never shown: a character that begins there would show
  // its second byte alone.
  if (cut > 0 && text::IsDoubleByteStart(first, static_cast<long>(cut)) &&
      context.size() > 1 && start == 0)
    context[1] = ' ';
  for (int slot = k + 1; slot < LineWindow::kSlots; ++slot) {
    if (context.size() >= static_cast<std::size_t>(textWidth)) break;
    context += window.slot(slot);
  }
}

// The text part: the context without its first byte, cut so that it holds at
// most text width - 2 bytes and no half character.
std::string_view makeTextPart(std::string& context, int textWidth) {
  if (context.size() >= 2 &&
      text::isLeadByte(static_cast<unsigned char>(context[0])) &&
      text::isTrailByte(static_cast<unsigned char>(context[1])))
    context[1] = ' ';
  long cut = textWidth - 1;
  if (cut < 0) cut = 0;
  if (!text::IsDoubleByteStart(context, cut) &&
      text::IsDoubleByteStart(context, cut - 1))
    context[static_cast<std::size_t>(cut - 1)] = ' ';
  if (context.size() > static_cast<std::size_t>(cut))
    context.resize(static_cast<std::size_t>(cut));
  if (context.empty()) return {};
  return std::string_view(context).substr(1);
}

class KwicRun {
 public:
  KwicRun(const KwicRunInput& input, RunFrame& frame, const RunParameters& p)
      : input_(input),
        frame_(frame),
        params_(p),
        matcher_(matchConfig(input, p)),
        positional_(positionalConfig(input, p)),
        separatorEachFile_(input.options.NoSeparator == 0 &&
                           input.options.SepMatched == 0 &&
                           input.options.TagAsIs == 0 &&
                           input.options.TagFName == 0) {
    context_.reserve(5096);
    folded_.reserve(LineWindow::kSlotCapacity);
    output_.reserve(512);
  }

  void fileOpened(TargetFile& file) {
    if (separatorEachFile_) {
      std::string tag = file.tag;
      upperFullWidthLetters(tag);
      frame_.add(separatorLine(tag));
    }
    file.separatorPending = input_.options.SepMatched == 1;
  }

  void searchLine(TargetFile& file) {
    const LineWindow& window = frame_.window();
    std::string_view line = window.slot(LineReader::kSearchedSlot);
    if (input_.options.IgnoreCase == 1) {
      folded_.assign(line);
      text::FoldCase(folded_);
      line = folded_;
    }
    std::string_view next = window.slot(LineReader::kSearchedSlot + 1);
    const int column = params_.kw1Column;
    for (std::size_t hit = matcher_.FindKeyword1(line, 0, next);
         hit != text::npos; hit = matcher_.FindKeyword1(line, hit + 1, next)) {
      assembleContext(context_, window, hit, column, params_.textWidth);
      if (keep()) writeHit(file);
    }
  }

 private:
  bool keep() {
    const auto column = static_cast<std::size_t>(params_.kw1Column);
    if (params_.kw1BoundaryMode != 0 &&
        !CheckWordBoundary(params_.kw1BoundaryMode, context_, column,
                           matcher_.keyword1Length()))
      return false;
    if (input_.keyword2.empty()) return true;
    if (input_.positionMode)
      return positional_.CheckKeyword2AtPositions(context_, column);
    return matcher_.CheckKeyword2(context_, column);
  }

  void writeHit(TargetFile& file) {
    if (file.separatorPending) {
      frame_.add(separatorLine(file.tag));
      file.separatorPending = false;
    }
    output_.clear();
    appendPrefix(output_, params_.prefixFormat, params_.tagWidth, file.tag,
                 static_cast<std::int32_t>(frame_.reader().searchedLineNumber()));
    output_ += makeTextPart(context_, params_.textWidth);
    frame_.add(output_);
    ++file.hits;
  }

  const KwicRunInput& input_;
  RunFrame& frame_;
  const RunParameters& params_;
  Matcher matcher_;
  PositionalMatcher positional_;
  const bool separatorEachFile_;
  std::string context_;
  std::string folded_;
  std::string output_;
};

}  // namespace

RunReport RunKwicSearch(const KwicRunInput& input, const RunEnvironment& env,
                        SearchSink& sink, RunControl& control) {
  control.StopRequested = false;
  RunFrame frame(env, sink, control, input.options);
  if (!frame.begin(input.targets, input.keyword1, input.keyword2))
    return frame.finish(input.targets);
  const RunParameters& params = frame.parameters();

  KwicRun run(input, frame, params);

  RunHooks hooks;
  hooks.fileOpened = [&run](TargetFile& file) { run.fileOpened(file); };
  hooks.searchLine = [&run](TargetFile& file) { run.searchLine(file); };
  frame.run(readerOptions(input.options, params, false), hooks);
  return frame.finish(input.targets);
}

}  // namespace mzrw::search
