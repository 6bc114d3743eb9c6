/*
 * Runs a keyword-in-context search, in which each hit is written with the text around it and
 * keyword 1 at a fixed byte column. For every hit in the searched line, the context is assembled
 * from the window's neighbouring lines, tested for word boundaries and keyword 2, and only then
 * trimmed and written. The tests must come before the trimming, which overwrites bytes of the same
 * buffer. RunKwicSearch checks the patterns, prepares the run frame and hands it a factory for the
 * line searches.
 */
#include "search/kwic_run.h"

#include <algorithm>
#include <cassert>
#include <memory>

#include "search/concordance_line.h"
#include "search/line_search.h"
#include "search/run_parameters.h"
#include "search/matcher.h"
#include "search/pattern_literal.h"
#include "search/run_control.h"
#include "search/run_frame.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

// An option counts as set only when it equals 1; any other value leaves the feature off.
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
  config.byteMatch = input.options.ByteMatch == 1;
  config.keyword1Pattern = input.options.regex.Keyword1 == 1;
  config.keyword2Pattern = input.options.regex.Keyword2 == 1;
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
  config.byteMatch = input.options.ByteMatch == 1;
  config.words = wordModelOf(input.options);
  config.keyword2Pattern = input.options.regex.Keyword2 == 1;
  return config;
}

// Builds the context text of a hit at byte `offset` of slot 5: keyword 1
// begins at byte `column`; the lines before fill the left side (blanks when
// they run out), the lines after the right side up to the text width.
// Returns true when the first byte is the second half of a character cut in
// two: the first shown byte then begins a character of its own.
bool assembleContext(std::string& context, const LineWindow& window,
                     std::size_t offset, int column, int textWidth) {
  context.clear();
  // Bytes still missing on the left. With column 40 and a hit at offset 10, 30 are missing; a line
  // of 20 before it leaves 10, and one of 25 before that gives -15. The context then starts 15
  // bytes into that line: 10 + 20 + 10 bytes stand before keyword 1. A hit at offset 50 gives -10
  // at once, and the searched line itself is cut.
  long need = static_cast<long>(column) - static_cast<long>(offset);
  int k = LineReader::kSearchedSlot;
  if (need >= 0) {
    for (int slot = k - 1; slot >= 0 && need >= 0; --slot) {
      need -= static_cast<long>(window.slot(slot).size());
      k = slot;
    }
    // All lines before are used up, so `k` is 0 and the blanks go in front of the oldest line.
    if (need > 0) {
      context.append(static_cast<std::size_t>(need), ' ');
      need = 0;
    }
  }
  const std::string& first = window.slot(k);
  const long cut = need < 0 ? -need : 0;
  assert(static_cast<std::size_t>(cut) <= first.size());
  context.append(first, static_cast<std::size_t>(cut));
  bool firstIsTrail = false;
  if (cut > 0) {
    // The first byte is never shown: a character that begins there would show
    // its second byte alone.
    const text::DoubleByteStarts starts = text::IsDoubleByteStartPair(first, cut);
    if (starts.at && context.size() > 1) context[1] = ' ';
    firstIsTrail = starts.before;
  }
  for (int slot = k + 1; slot < LineWindow::kSlots; ++slot) {
    // Lines are added whole, so the context may pass the text width; makeTextPart cuts it.
    if (context.size() >= static_cast<std::size_t>(textWidth)) break;
    context += window.slot(slot);
  }
  return firstIsTrail;
}

// The text part: the context without its first byte, cut so that it holds at
// most text width - 2 bytes and no half character. Characters are walked from
// the first byte, or from the second when the first is a cut-off second half.
std::string_view makeTextPart(std::string& context, int textWidth,
                              bool firstIsTrail) {
  // Covers a context that starts with a whole double-byte character, as when nothing was cut from
  // the first line. Its first byte is dropped below, which would leave the second alone. If
  // assembleContext has already put a blank there, the test fails and nothing changes.
  if (!firstIsTrail && context.size() >= 2 &&
      text::isLeadByte(static_cast<unsigned char>(context[0])) &&
      text::isTrailByte(static_cast<unsigned char>(context[1])))
    context[1] = ' ';
  const long origin = firstIsTrail ? 1 : 0;
  // With a text width of 80 the context is cut to 79 bytes, and dropping the first leaves 78.
  const long cut = std::max(textWidth - 1, 0);
  const std::string_view walked = std::string_view(context).substr(
      std::min<std::size_t>(static_cast<std::size_t>(origin), context.size()));
  const text::DoubleByteStarts starts =
      text::IsDoubleByteStartPair(walked, cut - origin);
  // A character that begins on the last byte kept would lose its second half, so that byte becomes
  // a blank. At width 80 this is byte 78.
  if (!starts.at && starts.before)
    context[static_cast<std::size_t>(cut - 1)] = ' ';
  if (context.size() > static_cast<std::size_t>(cut))
    context.resize(static_cast<std::size_t>(cut));
  if (context.empty()) return {};
  // The view points into `context`, so it must be used before the next hit is assembled.
  return std::string_view(context).substr(1);
}

// Holds references to the input and the parameters, which must outlive it, while the matchers and
// buffers are its own. The context buffer and its flag describe one hit at a time and are
// overwritten by the next.
class KwicRun : public LineSearch {
 public:
  KwicRun(const KwicRunInput& input, const RunParameters& p)
      : input_(input),
        params_(p),
        matcher_(matchConfig(input, p)),
        positional_(positionalConfig(input, p)),
        separatorEachFile_(input.options.NoSeparator == 0 &&
                           input.options.SepMatched == 0 &&
                           input.options.TagAsIs == 0 &&
                           input.options.TagFName == 0) {
    context_.reserve(5096);
    folded_.reserve(LineWindow::kSlotCapacity);
  }

  void fileOpened(TargetFile& file, LineOutput& out) override {
    if (separatorEachFile_) {
      // A copy is changed, so that the prefixes of the hit lines still show the tag as it was.
      std::string tag = file.tag;
      text::UpperFullWidthLetters(tag);
      std::string line = separatorLine(tag);
      out.add(line, LineKind::Separator);
    }
    // Set anew for each file; writeHit clears it at the first hit kept, so a file without hits
    // gets no separator.
    file.separatorPending = input_.options.SepMatched == 1;
  }

  void searchLine(TargetFile& file, const LineWindow& window,
                  std::uint32_t lineNumber, LineOutput& out) override {
    std::string_view line = window.slot(LineReader::kSearchedSlot);
    if (input_.options.IgnoreCase == 1) {
      // Only the copy is folded, and the context shows the original letters. Offsets found in the
      // copy are used on the window's line, so folding must not move any byte.
      folded_.assign(line);
      text::FoldCase(folded_);
      line = folded_;
    }
    std::string_view next = window.slot(LineReader::kSearchedSlot + 1);
    const int column = params_.kw1Column;
    // The search goes on one byte after the start of the hit, not after its end, so overlapping
    // occurrences are not jumped over.
    for (std::size_t hit = matcher_.FindKeyword1(line, 0, next);
         hit != text::npos; hit = matcher_.FindKeyword1(line, hit + 1, next)) {
      firstIsTrail_ =
          assembleContext(context_, window, hit, column, params_.textWidth);
      if (keep()) writeHit(file, lineNumber, out);
    }
  }

 private:
  // Tests the context rather than the line, so that words reaching into neighbouring lines are
  // seen whole. An empty keyword 2 accepts the hit once the boundary test has passed.
  bool keep() {
    const auto column = static_cast<std::size_t>(params_.kw1Column);
    if (params_.kw1BoundaryMode != 0 &&
        !CheckWordBoundary(params_.kw1BoundaryMode, context_, column,
                           matcher_.keyword1Length()))
      return false;
    if (input_.keyword2.empty()) return true;
    if (input_.positionMode)
      return positional_.CheckKeyword2AtPositions(context_, column,
                                                  matcher_.keyword1Length());
    return matcher_.CheckKeyword2(context_, column, firstIsTrail_ ? 1 : 0);
  }

  void writeHit(TargetFile& file, std::uint32_t lineNumber, LineOutput& out) {
    if (file.separatorPending) {
      std::string line = separatorLine(file.tag);
      out.add(line, LineKind::Separator);
      file.separatorPending = false;
    }
    std::string& line = out.begin();
    appendPrefix(line, params_.prefixFormat, params_.tagWidth, file.tag,
                 static_cast<std::int32_t>(lineNumber));
    line += makeTextPart(context_, params_.textWidth, firstIsTrail_);
    out.end(LineKind::Hit);
  }

  const KwicRunInput& input_;
  const RunParameters& params_;
  Matcher matcher_;
  PositionalMatcher positional_;
  const bool separatorEachFile_;
  std::string context_;
  bool firstIsTrail_ = false;
  std::string folded_;
};

}  // namespace

RunReport RunKwicSearch(const KwicRunInput& input, const RunEnvironment& env,
                        SearchSink& sink, RunControl& control) {
  control.StopRequested = false;
  if (auto report = refusedPatterns(input.keyword1List, input.keyword2List, input.options))
    return *report;
  RunFrame frame(env, sink, control, input.options);
  // When the frame cannot begin, finish still makes the report and no file is searched.
  if (!frame.begin(input.targets, input.keyword1, input.keyword2))
    return frame.finish(input.targets);
  const RunParameters& params = frame.parameters();

  RunHooks hooks;
  hooks.keyword1 = candidateWords(input.keyword1List, input.options.regex.Keyword1 == 1);
  // Each call builds a separate KwicRun, so searches share no matcher or buffer. The captures are
  // references, so `frame`, which holds the parameters, must live until the run is over.
  hooks.makeSearch = [&input, &params] {
    return std::make_unique<KwicRun>(input, params);
  };
  frame.run(readerOptions(input.options, params, false), hooks, input.engine);
  return frame.finish(input.targets);
}

}  // namespace mzrw::search
