// One paint of a result view over a set of 1,000,000 concordance lines, at
// the top, in the middle and at the end, offscreen. Only the lines in sight
// may cost anything, wherever they are.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "view/result_document.h"
#include "view/result_view.h"

namespace {

using namespace mzrw::view;

// Builds one document of a million lines, shows a view over it off the screen and times painting
// into an image at three scroll positions. The document, view and image sit in one fixture made on
// first use, so the benchmarks share the same lines and each scrolls before its timed loop starts.
// The fixture holds a widget, so main must create the QApplication before any benchmark runs.
constexpr int kLineCount = 1'000'000;

// Japanese and English lines with keyword 1 highlighted at column 40.
std::shared_ptr<ResultDocument> bigDocument() {
  auto document = ResultDocument::create();
  document->core().setLineCap(kLineCount);
  const std::string japanese =
      "\x82\xb1\x82\xea\x82\xcd\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8f\xcd\x82\xc5";
  std::string line;
  for (int i = 0; i < kLineCount; ++i) {
    line = "C:\\CORPUS\\TEXT" + std::to_string(i % 100) + ".TXT ";
    line += std::to_string(i);
    // The longest prefix, "C:\CORPUS\TEXT99.TXT 999999", has 27 characters, so padding to 28 never
    // cuts a number.
    line.resize(28, ' ');
    line += " | ";
    line += i % 2 ? japanese : std::string("the words before the ");
    line += "\x1b" "keyword\x1b";
    line += i % 2 ? japanese + japanese : std::string(" and the words after it, to the end");
    document->core().AddSearchLine(line);
  }
  return document;
}

struct Fixture {
  std::shared_ptr<ResultDocument> document = bigDocument();
  CMzrwscrol view{document};
  QImage image{1280, 900, QImage::Format_RGB32};
  Fixture() {
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(image.size());
    view.show();
    // Handles the events of show and resize now, so their cost stays out of the timed loops.
    QApplication::processEvents();
  }
};

Fixture& fixture() {
  // Never deleted, so the widget is not destroyed after the QApplication, which is local to main.
  static auto* instance = new Fixture;
  return *instance;
}

void paintAt(benchmark::State& state, double where) {
  Fixture& f = fixture();
  const auto line = static_cast<std::size_t>(where * (kLineCount - 1));
  f.view.scrollToLine(line);
  for (auto _ : state) {
    QPainter painter(&f.image);
    f.view.paintLines(painter, f.image.size());
    painter.end();
    benchmark::ClobberMemory();
  }
  state.counters["first_line"] = static_cast<double>(f.view.firstVisibleLine());
}

void BM_PaintTop(benchmark::State& state) { paintAt(state, 0.0); }
void BM_PaintMiddle(benchmark::State& state) { paintAt(state, 0.5); }
void BM_PaintEnd(benchmark::State& state) { paintAt(state, 1.0); }

BENCHMARK(BM_PaintTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintEnd)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QApplication, which chooses its platform then; the 0 keeps a value the
  // user has set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
