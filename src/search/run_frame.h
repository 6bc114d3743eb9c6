// What the KWIC and KWOC runs share: collecting the targets, opening each
// one, the line loop, the per-file count and total lines, the line cap and
// the stop. The runs add their own line test and output through hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos_path.h"
#include "platform/text_reader.h"
#include "search/engine_options.h"
#include "search/file_search.h"
#include "search/kwic_run.h"
#include "search/line_search.h"
#include "search/line_reader.h"
#include "search/line_window.h"
#include "search/run_outcome.h"

namespace mzrw::search {

struct RunHooks {
  // KWOC takes every path with its ASCII letters upper-cased.
  bool upperCasePaths = false;
  bool kwoc = false;
  // For the candidate scan of the fast engine.
  std::vector<std::string> keyword1;
  // A line search of its own for every thread.
  std::function<std::unique_ptr<LineSearch>()> makeSearch;
};

// A report that refuses the run when a keyword pattern of the lists does not
// compile; nothing when every pattern does (or none is a pattern).
std::optional<RunReport> refusedPatterns(const std::vector<std::string>& keyword1List,
                                         const std::vector<std::string>& keyword2List,
                                         const SearchOptions& options);

// How the line reader cleans lines for the options of a run.
LineReaderOptions readerOptions(const SearchOptions& options,
                                const RunParameters& parameters, bool kwoc);

class RunFrame {
 public:
  RunFrame(const RunEnvironment& env, SearchSink& sink, RunControl& control,
           const SearchOptions& options);

  const std::vector<std::string>& targets() const { return targets_; }

  // Collects the targets, derives the run parameters and sets the line cap.
  // False when the directory could not be listed: the run then has no
  // target at all and goes straight to finish().
  bool begin(const SearchTargets& targets, std::string_view keyword1,
             std::string_view keyword2);
  const RunParameters& parameters() const { return report_.parameters; }

  // Through the sink, which may append to `line` (a reused buffer keeps the
  // copy the sink stores the only allocation); a refused line stops the run
  // after the current step.
  void add(std::string& line, LineKind kind = LineKind::Count);
  void add(std::string&& line, LineKind kind = LineKind::Count) { add(line, kind); }

  void run(const LineReaderOptions& readerOptions, const RunHooks& hooks,
           const EngineOptions& engine);

  LineWindow& window() { return window_; }
  LineReader& reader() { return reader_; }
  RunReport& report() { return report_; }
  RunReport finish(const SearchTargets& targets);

 private:
  bool collect(const SearchTargets& targets);
  void applyLineCap();
  void keepPart(const SearchTargets& targets);
  bool readFile(TargetFile& file, LineSearch& search);
  void runReference(const LineReaderOptions& readerOptions,
                    const RunHooks& hooks);
  void runEngine(const LineReaderOptions& readerOptions, const RunHooks& hooks,
                 unsigned threads);
  // Takes one file's result into the output; false when the run ends.
  bool merge(const FileTask& task, FileResult& result, bool pumpPerStep);
  void noteEncoding(const std::string& path, const platform::ReadEncoding& how);

  const RunEnvironment& env_;
  SearchSink& sink_;
  RunControl& control_;
  const SearchOptions& options_;
  std::vector<std::string> targets_;
  std::vector<bool> walkedOther_;  // TargetCollection::walkedOther
  std::vector<std::string> nativePaths_;  // RunTargets::nativePaths
  bool part_ = false;
  int partCarry_ = 0;
  std::uint64_t suspiciousSeen_ = 0;  // by the fast engine
  platform::TextReader file_;  // reopened for every target
  platform::DirectoryCache folders_;
  LineWindow window_;
  LineReader reader_;
  RunReport report_;
  std::string_view path_;  // the target whose lines are added now
  int suspicious_ = 0;  // the run's suspicious-line counter, in the merge
};

}  // namespace mzrw::search
