// What the look ahead costs per byte on text that holds no hit, in each
// vector form the processor runs: the look for a rare keyword's anchor with
// the count of the plain lines on the way (its whole cost beside reading),
// and counting plain lines alone. One read block of mixed English and Japanese
// lines, so the figures are those of text already in the cache.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text_reader.h"
#include "search/candidate_scan.h"
#include "search/line_reader.h"
#include "search/line_scan.h"
#include "text/codepage.h"

namespace {

using namespace mzrw;

const std::string& block() {
  static const std::string made = [] {
    const char* const kText[] = {
        "The manual of the program describes the options and the files it reads.",
        "環境変数 LANG が設定されていない場合は、既定のロケールが使われます。",
        "a short one",
        "",
        "メッセージカタログを探す順序は、オプション -A と設定ファイルで決まります。",
        "Lines of a novel run on for a while before they end, some of them longer than "
        "the others, with a name now and then.",
    };
    std::string out;
    for (int i = 0; out.size() < platform::TextReader::kBlockSize; ++i) {
      out += *text::utf8ToCp932(kText[i % 6]);
      out += '\n';
    }
    return out;
  }();
  return made;
}

bool limitTo(benchmark::State& state) {
  const auto width = static_cast<search::VectorWidth>(state.range(0));
  search::limitVectorWidth(width);
  if (search::vectorWidth() != width) {
    state.SkipWithError("the processor lacks this vector form");
    return false;
  }
  state.SetLabel(width == search::VectorWidth::Avx512 ? "AVX-512"
                 : width == search::VectorWidth::Avx2 ? "AVX2"
                                                      : "scalar");
  return true;
}

void LookAheadCountingLines(benchmark::State& state) {
  if (!limitTo(state)) return;
  auto scanner = search::CandidateScanner::make({"Shakespeare"}, false, false);
  const std::string& text = block();
  for (auto _ : state) {
    scanner->restart();
    // As the search skips: what the look did not count is counted after it.
    const auto ahead =
        scanner->findCountingLines(text, 0, search::LineReader::kPieceBytes);
    const search::PlainLines plain = search::countPlainLinesFrom(
        text.data(), text.size(), search::LineReader::kPieceBytes, ahead.counted);
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void CountPlainLines(benchmark::State& state) {
  if (!limitTo(state)) return;
  const std::string& text = block();
  for (auto _ : state) {
    const search::PlainLines plain =
        search::countPlainLines(text.data(), text.size(), search::LineReader::kPieceBytes);
    benchmark::DoNotOptimize(plain);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(LookAheadCountingLines)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(CountPlainLines)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

BENCHMARK_MAIN();
