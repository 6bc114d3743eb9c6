// Sort and collocation count over one million synthetic concordance lines.
// Also writes the lines to a file for comparison with other sorters when
// MZRW_BENCH_LINES_OUT names one.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "document/collocation.h"
#include "document/concordance_sort.h"
#include "text/sjis.h"

namespace {

using namespace mzrw::document;

// Makes a million concordance lines once and times key extraction, sorting and collocation
// counting over them. The benchmarks share the lines read-only and put results into vectors of
// their own, so the order they run in does not change their input. Whichever asks for the lines
// first makes them before its timed loop starts. Line maker and parameters must agree on the
// column of keyword 1, since the operations are told that offset and do not get the keyword
// itself.
constexpr int kLineCount = 1'000'000;
constexpr std::size_t kKeywordColumn = 30;  // 0-based offset in the text part

std::string randomWord(std::mt19937& random) {
  static const char* const kSyllables[] = {"ka", "to", "re", "mi", "su", "no",
                                           "la", "ne", "po", "ri", "de", "ya"};
  std::uniform_int_distribution<int> syllable(0, 11);
  std::uniform_int_distribution<int> length(1, 4);
  std::string word;
  for (int i = length(random); i > 0; --i) word += kSyllables[syllable(random)];
  // About one word in twelve gets a capital. Every syllable starts with a lower-case ASCII letter,
  // so taking 32 away is enough: 'k' (107) becomes 'K' (75).
  if (syllable(random) == 0) word[0] = static_cast<char>(word[0] - 32);
  return word;
}

// Words drawn with a skewed frequency, as in running text.
class Vocabulary {
 public:
  explicit Vocabulary(std::mt19937& random) {
    for (int i = 0; i < 20000; ++i) words_.push_back(randomWord(random));
    words_.push_back("\x83\x4c\x81\x5b\x83\x8f\x81\x5b\x83\x68");  // キーワード
  }
  const std::string& pick(std::mt19937& random) const {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const double x = u(random);
    // Cubing moves the draws towards the front of the list: x = 0.5 gives 0.125, so half of all
    // picks come from the first eighth of the words. As x stays below 1, the index cannot pass the
    // last word.
    return words_[static_cast<std::size_t>(x * x * x * (words_.size() - 1))];
  }

 private:
  std::vector<std::string> words_;
};

std::string filler(std::mt19937& random, const Vocabulary& words,
                   std::size_t width) {
  std::string text;
  // Whole words are added until the width is reached, so the text may be longer than asked for,
  // never shorter. It ends with a space, which parts the left context from the keyword.
  while (text.size() < width) {
    text += words.pick(random);
    text += ' ';
  }
  return text;
}

// KWIC lines of format "%7ld | %s": keyword 1 at a fixed column, context on
// both sides, a separator line before every 200 hits.
std::vector<std::string> makeLines() {
  // The fixed seed makes the same lines on every run of one build, so its figures can be compared.
  std::mt19937 random(12345);
  const Vocabulary words(random);
  std::vector<std::string> lines;
  // Room for the million hits and their 5,000 separator lines, so the vector does not move while
  // it grows.
  lines.reserve(kLineCount + kLineCount / 200 + 1);
  for (int i = 0; i < kLineCount; ++i) {
    if (i % 200 == 0) {
      lines.push_back("-----[ C:\\CORPUS\\TEXT" + std::to_string(i / 200) +
                      ".TXT ]-----\r\n");
    }
    std::string before = filler(random, words, kKeywordColumn);
    // Keeps the last 30 bytes, cutting on the left, so the keyword starts at exactly
    // kKeywordColumn. The text from filler has at least 30 bytes, so the subtraction cannot wrap.
    before = before.substr(before.size() - kKeywordColumn);
    char prefix[16];
    // Numbers run from 1 to 5000 and fit the seven places, so every prefix is 10 characters long
    // and fits the buffer with its ending zero.
    std::snprintf(prefix, sizeof prefix, "%7d | ", i % 5000 + 1);
    lines.push_back(prefix + before + "keyword " + filler(random, words, 40) +
                    "\r\n");
  }
  return lines;
}

const std::vector<std::string>& corpus() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> made = makeLines();
    // Runs inside the initializer of the static, so the file is written once at most and outside
    // the timed loops. Separator lines are written too.
    if (const char* out = std::getenv("MZRW_BENCH_LINES_OUT")) {
      if (std::FILE* f = std::fopen(out, "wb")) {
        for (const std::string& line : made) {
          std::fwrite(line.data(), 1, line.size(), f);
        }
        std::fclose(f);
      }
    }
    return made;
  }();
  return lines;
}

SortParams sortParams(int mode) {
  SortParams params;
  params.mode = mode;
  params.kw1Offset = kKeywordColumn;
  params.limit = parseSortLimit("-1");
  return params;
}

void BM_KeyExtraction(benchmark::State& state) {
  const auto& lines = corpus();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const std::string& line : lines) {
      // Adding up the sizes gives each extracted word a use, so the compiler cannot drop the call.
      bytes += wordOfLine(line, 1, false, kKeywordColumn, 0).size();
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_KeyExtraction)->Unit(benchmark::kMillisecond);

void BM_SortLines(benchmark::State& state) {
  const auto& lines = corpus();
  SortParams params = sortParams(static_cast<int>(state.range(0)));
  params.european = state.range(1) != 0;
  for (auto _ : state) {
    // A new vector each pass, so the time includes filling it from empty and freeing it.
    std::vector<std::string> sorted;
    SortResults(lines, sorted, params);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * lines.size());
}
// The first pair is the base; the other two each change one setting, the mode or the european
// rule.
BENCHMARK(BM_SortLines)
    ->ArgNames({"mode", "european"})
    ->Args({1, 0})
    ->Args({-1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// Input already in order: the shape an unbalanced tree handles worst.
void BM_SortOrderedLines(benchmark::State& state) {
  const SortParams params = sortParams(1);
  std::vector<std::string> ordered;
  // Sorted once with the same parameters, untimed, so the loop below gets input already in its
  // final order.
  SortResults(corpus(), ordered, params);
  for (auto _ : state) {
    std::vector<std::string> sorted;
    SortResults(ordered, sorted, params);
    benchmark::DoNotOptimize(sorted.data());
  }
  state.SetItemsProcessed(state.iterations() * ordered.size());
}
BENCHMARK(BM_SortOrderedLines)->Unit(benchmark::kMillisecond);

void BM_CountCollocations(benchmark::State& state) {
  const auto& lines = corpus();
  CollocationParams params;
  params.mode = 1;
  params.kw1Offset = kKeywordColumn;
  // Both switches follow the one argument, so the second figure is the cost of frequency order and
  // percentages together.
  params.freqOrder = state.range(0) != 0;
  params.percent = state.range(0) != 0;
  for (auto _ : state) {
    std::vector<std::string> report = CountCollocations(lines, params);
    benchmark::DoNotOptimize(report.data());
  }
  state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(BM_CountCollocations)
    ->ArgName("freqOrder")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
