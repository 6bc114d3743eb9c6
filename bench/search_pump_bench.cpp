// What the desktop program's pump costs a search: the same KWIC search over
// a generated corpus with the core's silent run control and with the
// desktop run control, which lets Qt handle events at most every 15 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <QApplication>

#include "dialogs/gui_run_control.h"
#include "document/mzrw_doc.h"
#include "platform/drive_table.h"
#include "search/kwic_run.h"
#include "search/search_options.h"
#include "settings/profile.h"

namespace {

namespace fs = std::filesystem;
using namespace mzrw;

// Times one KWIC search over generated files under two run controls, so the difference between the
// two figures is the cost of handling events. The files are written once, on first use, and
// reached as drive D: through a drive table. Every pass searches them all into a new document and
// checks the hit count, so a search that stops early is not taken for a fast one. The desktop
// control works with Qt events, so main creates the QApplication first.
constexpr int kFiles = 40;
constexpr int kLinesPerFile = 20'000;

// Japanese and English lines; one in fifty holds the keyword.
struct Corpus {
  fs::path folder = fs::temp_directory_path() / "mzrw-search-pump-bench";
  std::uint64_t bytes = 0;
  Corpus() {
    // The folder name is fixed, so files left by an earlier run are cleared before they can match
    // *.TXT and change the hit count.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string japanese =
        "\x82\xb1\x82\xea\x82\xcd\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8f\xcd\x82\xc5\x82\xb7\x81\x42";
    const std::string english = "An English line of ordinary words, long enough to read.";
    for (int f = 0; f < kFiles; ++f) {
      // Counting from 1000 gives names of one length, F1000.TXT to F1039.TXT. Binary mode writes
      // the CR LF as it stands.
      std::ofstream out(folder / ("F" + std::to_string(1000 + f) + ".TXT"), std::ios::binary);
      for (int i = 0; i < kLinesPerFile; ++i) {
        std::string line = i % 2 ? japanese : english;
        // Multiples of 50 are even, so the keyword always lands on an English line: 20,000 / 50 =
        // 400 hits a file.
        if (i % 50 == 0) line += " keyword here";
        line += "\r\n";
        bytes += line.size();
        out << line;
      }
    }
  }
  ~Corpus() { fs::remove_all(folder); }
};

Corpus& corpus() {
  static auto* instance = new Corpus;
  return *instance;
}

void runSearch(benchmark::State& state, search::RunControl& control) {
  Corpus& files = corpus();
  const settings::Profile profile = settings::Profile::fromBytes("[Options]\r\nMaxLine16=-1\r\n");
  const platform::DriveTable drives =
      platform::DriveTable::fromEntries({{"D", files.folder.string()}});
  search::KwicRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  input.keyword1 = "keyword";
  input.keyword1List = {"keyword"};
  search::loadOptions(profile, input.options);
  const search::RunEnvironment env{profile, drives};
  for (auto _ : state) {
    // A new document for each pass keeps the lines of the last one out; making and destroying it
    // is part of the time.
    document::CMzrwDoc doc;
    control.SearchBusy = true;
    const search::RunReport report = search::RunKwicSearch(input, env, doc, control);
    control.SearchBusy = false;
    // 40 files of 400 hits each make 16,000.
    if (report.totalHits != kFiles * (kLinesPerFile / 50)) state.SkipWithError("wrong hit count");
    benchmark::DoNotOptimize(doc.searchLineCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bytes));
}

void BM_SearchWithoutPump(benchmark::State& state) {
  search::RunControl control;
  runSearch(state, control);
}
// Real time, because CPU time of the main thread alone would miss waiting and any work done on
// other threads.
BENCHMARK(BM_SearchWithoutPump)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchWithDesktopPump(benchmark::State& state) {
  dialogs::GuiRunControl control;
  runSearch(state, control);
}
BENCHMARK(BM_SearchWithDesktopPump)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
