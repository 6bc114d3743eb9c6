// What finding keyword 1 costs per line under the character rule against
// the old byte rule: every hit of a line, as the KWIC run asks for them, over
// Japanese lines with English mixed in. 求 and 汲 meet many byte-wise
// candidates inside other characters (each one walked back from), "A" the
// second bytes of katakana, "the" ASCII text only.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "search/matcher.h"
#include "text/codepage.h"

namespace {

using namespace mzrw;

const std::vector<std::string>& lines() {
  static const std::vector<std::string> made = [] {
    const char* const kText[] = {
        "システムの要求に応じてファイルを給付し、各アプリケーションが求める形式で出力する。",
        "The manual of the program describes the options and the files it reads.",
        "環境変数 LANG が設定されていない場合は、既定のロケールが使われます。",
        "メッセージカタログを探す順序は、オプション -A と設定ファイルで決まります。",
        "給与計算のデータを汲み出す前に、バックアップを取ってください。",
        "アイウエオ カキクケコ ABC the end of a line with both scripts mixed in.",
    };
    std::vector<std::string> out;
    for (int copy = 0; copy < 200; ++copy) {
      for (const char* line : kText) out.push_back(*text::utf8ToCp932(line) + "/");
    }
    return out;
  }();
  return made;
}

void FindKeyword1(benchmark::State& state, const char* utf8Keyword) {
  search::MatchConfig config;
  config.keyword1 = {*text::utf8ToCp932(utf8Keyword)};
  config.byteMatch = state.range(0) == 1;
  search::Matcher matcher(config);
  std::size_t bytes = 0;
  for (const std::string& line : lines()) bytes += line.size();
  std::size_t hits = 0;
  for (auto _ : state) {
    for (const std::string& line : lines()) {
      for (std::size_t p = matcher.FindKeyword1(line, 0, ""); p != text::npos;
           p = matcher.FindKeyword1(line, p + 1, ""))
        ++hits;
    }
    benchmark::DoNotOptimize(hits);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.SetLabel(state.range(0) == 1 ? "byte rule" : "character rule");
}

BENCHMARK_CAPTURE(FindKeyword1, motomu, "求")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(FindKeyword1, kumu, "汲")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(FindKeyword1, katakana_a, "A")->Arg(0)->Arg(1);
BENCHMARK_CAPTURE(FindKeyword1, the, "the")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
