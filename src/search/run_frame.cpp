#include "search/run_frame.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>
#include <optional>

#include "platform/dos_path.h"
#include "platform/text_reader.h"
#include "search/concordance_line.h"
#include "search/exclusion_table.h"
#include "search/file_pool.h"
#include "search/run_control.h"
#include "search/run_parameters.h"
#include "search/run_targets.h"
#include "search/search_sink.h"
#include "search/target_files.h"
#include "search/thread_budget.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

// MaxLine16 as a signed 32-bit decimal taken as unsigned: "-1" lifts the
// cap.
std::uint32_t parseLineCap(std::string_view text) {
  return static_cast<std::uint32_t>(settings::leadingDecimal(text));
}

// Writes straight to the result and counts the file's hits.
class FrameOutput : public LineOutput {
 public:
  FrameOutput(RunFrame& frame, TargetFile& file) : frame_(frame), file_(file) {}
  void add(std::string& line, LineKind kind) override {
    frame_.add(line, kind);
    if (kind == LineKind::Hit) ++file_.hits;
  }

 private:
  RunFrame& frame_;
  TargetFile& file_;
};

// A worker's run control: the merge ends the worker's file when the run
// ends early; it never pumps.
class WorkerControl : public RunControl {
 public:
  explicit WorkerControl(const std::atomic<bool>& cancel) : cancel_(cancel) {}
  void PumpOneMessage() override {
    if (cancel_.load(std::memory_order_relaxed)) StopRequested = true;
  }

 private:
  const std::atomic<bool>& cancel_;
};

// What follows every captured line in FileResult::text.
constexpr std::string_view kLineEnd = "\r\n";

// A file's captured lines as the sink takes them.
class ResultLines : public SearchLineBatch {
 public:
  explicit ResultLines(FileResult& result) : result_(result) {}
  std::size_t size() const override { return result_.entries.size(); }
  std::string_view line(std::size_t i) const override { return result_.line(result_.entries[i]); }
  LineKind kind(std::size_t i) const override { return result_.entries[i].kind; }
  std::string takeText(std::size_t count) override {
    std::string text = std::move(result_.text);
    result_.text.clear();
    if (count == 0) return {};
    const FileEntry& last = result_.entries[count - 1];
    text.resize(last.offset + last.length + kLineEnd.size());
    return text;
  }

 private:
  FileResult& result_;
};

// A large result goes to the set whole: without the room its buffer grew
// by, which would stay unused there. Copied on the worker, not by the merge.
void fitForHandOver(FileResult& result) {
  std::string& text = result.text;
  if (text.size() >= 64 * 1024 && text.capacity() - text.size() > text.size() / 16)
    text.shrink_to_fit();
}

// The file-name part or the whole path, with control bytes shown as "?" so
// that a name cannot break a result line in two and forge a hit.
std::string targetTag(const SearchOptions& options, std::string_view path) {
  std::string tag(options.TagFName == 1 ? fileNamePart(path) : path);
  text::MaskControlBytes(tag);
  return tag;
}

// Where a target opens; one that does not resolve fails as one that does not
// open.
void resolveTarget(const platform::DriveTable& drives, FileTask& task,
                   platform::DirectoryCache& folders) {
  if (!task.nativePath.empty()) return;  // found where the listing read it
  platform::NativePathResult native =
      platform::toNative(drives, task.path, folders);
  if (native.ok) {
    task.nativePath = std::move(native.nativePath);
  } else {
    task.openError = std::move(native.error);
  }
}

// The files the workers may run ahead of the merge and the bytes of results
// each thread's share of them may hold.
constexpr std::size_t kWindowFilesPerThread = 64;
constexpr std::size_t kMaxWindowFiles = 1024;
constexpr std::uint64_t kWindowBytesPerThread = std::uint64_t{8} << 20;

}  // namespace

std::optional<RunReport> refusedPatterns(const std::vector<std::string>& keyword1List,
                                         const std::vector<std::string>& keyword2List,
                                         const SearchOptions& options) {
  auto fault = findPatternFault(keyword1List, options.regex.Keyword1 == 1, keyword2List,
                                options.regex.Keyword2 == 1, options.IgnoreCase == 1);
  if (!fault) return std::nullopt;
  RunReport report;
  report.patternFault = std::move(fault);
  return report;
}

LineReaderOptions readerOptions(const SearchOptions& options,
                                const RunParameters& parameters, bool kwoc) {
  LineReaderOptions reading;
  reading.kwoc = kwoc;
  if (!kwoc) reading.lineEndMarker = options.LineEndMarker;
  reading.noCRLF = options.NoCRLF == 1;
  reading.ignoredColumns = parameters.ignoredColumns;
  reading.ctrlCode = options.CtrlCode == 1;
  reading.delSpace1 = options.DelSpace1 == 1;
  reading.delSpace3 = options.DelSpace3 == 1;
  return reading;
}

RunFrame::RunFrame(const RunEnvironment& env, SearchSink& sink,
                   RunControl& control, const SearchOptions& options)
    : env_(env),
      sink_(sink),
      control_(control),
      options_(options),
      reader_(window_, control) {}

bool RunFrame::collect(const SearchTargets& targets) {
  const bool recurse = env_.profile.GetProfileInt("Options", "Subdir", 0) == 1;
  RunTargets run;
  if (targets.part && !targets.partList.empty()) {
    std::string error;
    if (!ReadTargetList(targets.partList, run, error)) {
      run.listingFailed = true;
      run.listingError = targets.partList + ": " + error;
    }
  } else {
    run = CollectRunTargets(env_.drives, targets, recurse, control_);
  }
  targets_ = std::move(run.files);
  walkedOther_ = std::move(run.walkedOther);
  nativePaths_ = std::move(run.nativePaths);
  report_.listingFailed = run.listingFailed;
  report_.listingError = std::move(run.listingError);
  report_.responseFileOpened = run.responseFileOpened;
  report_.responseError = std::move(run.responseError);
  report_.openFailures = std::move(run.openFailures);
  report_.folderFailures = std::move(run.folderFailures);
  report_.leftOut = std::move(run.leftOut);
  report_.targets = static_cast<std::uint32_t>(targets_.size());
  return !report_.listingFailed;
}

bool RunFrame::begin(const SearchTargets& targets, std::string_view keyword1,
                     std::string_view keyword2) {
  if (!collect(targets)) return false;
  report_.parameters =
      deriveRunParameters(options_, keyword1, keyword2, targets_);
  if (targets.part) keepPart(targets);
  applyLineCap();
  return true;
}

void RunFrame::keepPart(const SearchTargets& targets) {
  part_ = true;
  partCarry_ = std::clamp(targets.partCarry, 0, LineReader::kSuspiciousLimit);
  const std::size_t first = std::min(targets.partFirst, targets_.size());
  const std::size_t end = first + std::min(targets.partCount, targets_.size() - first);
  targets_ = std::vector<std::string>(std::make_move_iterator(targets_.begin() + first),
                                      std::make_move_iterator(targets_.begin() + end));
  walkedOther_.resize(std::max(walkedOther_.size(), end), false);
  walkedOther_ = std::vector<bool>(walkedOther_.begin() + first, walkedOther_.begin() + end);
  nativePaths_.resize(std::max(nativePaths_.size(), end));
  nativePaths_ = std::vector<std::string>(std::make_move_iterator(nativePaths_.begin() + first),
                                          std::make_move_iterator(nativePaths_.begin() + end));
  report_.targets = static_cast<std::uint32_t>(targets_.size());
  report_.responseError.clear();
  report_.openFailures.clear();
  report_.folderFailures.clear();
  report_.leftOut.clear();
}

void RunFrame::applyLineCap() {
  report_.lineCap = parseLineCap(
      env_.profile.GetProfileString("Options", "MaxLine16", "65535"));
  // One line more than the whole keeps: a part holding at most the cap's
  // lines is then whole, total line included, and a longer one is cut past
  // what the merged set keeps.
  if (part_ && report_.lineCap != UINT32_MAX) ++report_.lineCap;
  sink_.setLineCap(report_.lineCap);
}

void RunFrame::add(std::string& line, LineKind kind) {
  if (sink_.AddSearchLine(line)) {
    sink_.noteSearchLine(kind, path_);
    ++report_.linesKept;
    return;
  }
  if (sink_.outOfMemory()) {
    report_.outOfMemory = true;
  } else {
    report_.lineCapReached = true;
  }
  control_.StopRequested = true;
}

void RunFrame::run(const LineReaderOptions& readerOptions,
                   const RunHooks& hooks, const EngineOptions& engine) {
  control_.progress = RunProgress{};
  control_.progress.filesTotal = report_.targets;
  // Memory running out anywhere in the run ends it with that outcome; the
  // lines the result set holds so far stay.
  try {
    if (engine.reference) {
      runReference(readerOptions, hooks);
    } else {
      runEngine(readerOptions, hooks,
                threadsWithinAddressLimit(effectiveThreads(engine.threads)));
    }
  } catch (const std::bad_alloc&) {
    report_.outOfMemory = true;
    if (file_.isOpen()) file_.close();
    return;
  }
  if (report_.outOfMemory) return;
  path_ = {};
  if (report_.stopped) return;
  if (part_) {
    std::string line = totalLine(report_.totalHits);
    // A part that met no such line reads the same from any count and
    // passes it on unchanged: its total line says nothing of it.
    const int carry = engine.reference ? reader_.suspiciousLines() : suspicious_;
    const std::uint64_t seen = engine.reference ? reader_.suspiciousSeen() : suspiciousSeen_;
    if (seen != 0)
      line += " (carry " + std::to_string(partCarry_) + " " + std::to_string(carry) + ")";
    add(line);
  } else if (options_.Count == 1 && (options_.CountMatched == 0 || report_.totalHits != 0)) {
    add(totalLine(report_.totalHits));
  }
}

void RunFrame::runReference(const LineReaderOptions& readerOptions,
                            const RunHooks& hooks) {
  file_.setInputEncoding(inputEncodingSetting(env_.profile));
  ExclusionTable exclusions = ExclusionTable::fromProfile(env_.profile);
  reader_.setOptions(readerOptions);
  reader_.beginRun();
  reader_.setSuspiciousLines(partCarry_);
  std::unique_ptr<LineSearch> search = hooks.makeSearch();

  for (std::size_t index = 0; index < targets_.size(); ++index) {
    TargetFile file;
    file.path = targets_[index];
    file.quietIfUnopened = index < walkedOther_.size() && walkedOther_[index];
    if (hooks.upperCasePaths) text::UpperAsciiLetters(file.path);
    bool finished = true;
    bool excluded = env_.profile.GetProfileInt("Options", "Exclude", 0) == 1 &&
                    exclusions.isExcluded(file.path);
    if (!excluded) finished = readFile(file, *search);
    ++control_.progress.filesDone;
    control_.refreshView();
    if (!finished) break;
  }
}

bool RunFrame::readFile(TargetFile& file, LineSearch& search) {
  file.tag = targetTag(options_, file.path);
  platform::NativePathResult native =
      platform::toNative(env_.drives, file.path, folders_);
  std::string reason;
  if (!native.ok) {
    reason = std::move(native.error);
  } else if (file_.open(native.nativePath, &reason)) {
    reason.clear();
  }
  if (!file_.isOpen()) {
    if (!file.quietIfUnopened)
      report_.openFailures.push_back({file.path, std::move(reason)});
    return true;
  }

  ++report_.filesOpened;
  path_ = file.path;
  FrameOutput out(*this, file);
  search.fileOpened(file, out);
  reader_.beginFile(file_);

  std::int32_t hitsAtRefresh = 0;
  for (;;) {
    LineStep step = reader_.readNextLine();
    if (step == LineStep::StopRequested) {
      report_.stopped = true;
      report_.totalHits += file.hits;
      noteEncoding(file.path, file_.readEncoding());
      file_.close();
      return false;
    }
    if (step != LineStep::LineReady) break;
    if (reader_.searchable()) {
      search.searchLine(file, window_, reader_.searchedLineNumber(), out);
      control_.progress.hits =
          static_cast<std::uint32_t>(report_.totalHits + file.hits);
    }
    if (reader_.refreshDue() && file.hits != hitsAtRefresh) {
      hitsAtRefresh = file.hits;
      control_.refreshView();
    }
    window_.shift();
  }

  if (!file_.error().empty())
    report_.readErrors.push_back({file.path, file_.error()});
  noteEncoding(file.path, file_.readEncoding());
  if (options_.Count == 1 && (options_.CountMatched == 0 || file.hits != 0))
    add(fileCountLine(file.tag, file.hits));
  report_.totalHits += file.hits;
  file_.close();
  return true;
}

void RunFrame::runEngine(const LineReaderOptions& readerOptions,
                         const RunHooks& hooks, unsigned threads) {
  ExclusionTable exclusions = ExclusionTable::fromProfile(env_.profile);
  // A path is resolved where its file is searched, so that the system
  // calls of a lookup (several for each of many small files) run on the
  // workers too.
  std::vector<FileTask> tasks(targets_.size());
  std::vector<char> searched(targets_.size(), 0);
  for (std::size_t i = 0; i < targets_.size(); ++i) {
    FileTask& task = tasks[i];
    task.path = targets_[i];
    if (hooks.upperCasePaths) text::UpperAsciiLetters(task.path);
    if (env_.profile.GetProfileInt("Options", "Exclude", 0) == 1 &&
        exclusions.isExcluded(task.path))
      continue;
    task.tag = targetTag(options_, task.path);
    task.quietIfUnopened = i < walkedOther_.size() && walkedOther_[i];
    // A path changed after its listing (KWOC upper-cases every path) opens
    // the file that path names, which need not be the one listed.
    if (i < nativePaths_.size() && task.path == targets_[i])
      task.nativePath = std::move(nativePaths_[i]);
    searched[i] = 1;
  }
  const std::optional<CandidateScanner> scanner = CandidateScanner::make(
      hooks.keyword1, options_.IgnoreCase == 1, hooks.kwoc);
  suspicious_ = partCarry_;
  const text::InputEncodingChoice inputEncoding = inputEncodingSetting(env_.profile);

  if (threads <= 1 || tasks.size() <= 1) {
    FileSearcher searcher(readerOptions, scanner, hooks.makeSearch(), control_,
                          report_.lineCap, inputEncoding);
    FileResult result;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
      bool go = true;
      if (searched[i]) {
        resolveTarget(env_.drives, tasks[i], folders_);
        searcher.search(tasks[i], result);
        fitForHandOver(result);
        go = merge(tasks[i], result, false);
      }
      ++control_.progress.filesDone;
      control_.refreshView();
      if (!go) return;
    }
    return;
  }

  std::atomic<bool> cancel{false};
  std::vector<std::unique_ptr<WorkerControl>> controls;
  std::vector<std::unique_ptr<FileSearcher>> searchers;
  std::vector<platform::DirectoryCache> folders(threads);
  for (unsigned w = 0; w < threads; ++w) {
    controls.push_back(std::make_unique<WorkerControl>(cancel));
    searchers.push_back(std::make_unique<FileSearcher>(
        readerOptions, scanner, hooks.makeSearch(), *controls.back(),
        report_.lineCap, inputEncoding));
  }
  // A file searched ahead of the merge waits in a slot; slots are reused,
  // buffers and all, so that small files cost no allocation. The window is
  // wide enough that the merge seldom waits and workers seldom sleep, and
  // bounded in bytes, so that what waits for the merge stays a few
  // megabytes a thread however large the files are.
  PoolWindow window;
  window.files = std::min<std::size_t>(
      std::min(kWindowFilesPerThread * std::size_t{threads}, kMaxWindowFiles),
      tasks.size());
  window.bytes = std::uint64_t{threads} * kWindowBytesPerThread;
  std::vector<FileResult> results(window.files);
  FilePool pool(threads, tasks.size(), window,
                [&](unsigned worker, std::size_t i) -> std::uint64_t {
                  if (!searched[i]) return 0;
                  FileResult& result = results[i % results.size()];
                  resolveTarget(env_.drives, tasks[i], folders[worker]);
                  searchers[worker]->search(tasks[i], result);
                  fitForHandOver(result);
                  return result.heldBytes();
                });
  const auto pump = [this] { control_.PumpOneMessage(); };
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    try {
      pool.waitFor(i, pump);
    } catch (...) {
      // The workers stop too, so that the memory they hold comes back.
      cancel = true;
      pool.cancel();
      throw;
    }
    bool go = true;
    FileResult& result = results[i % results.size()];
    if (control_.StopRequested) {
      report_.stopped = true;
      go = false;
    } else if (searched[i]) {
      control_.progress.bytesRead += result.bytes;
      go = merge(tasks[i], result, true);
    }
    result.clear();
    result.shrinkIfLarge();
    pool.release(i);
    ++control_.progress.filesDone;
    control_.refreshView();
    if (!go) {
      cancel = true;
      pool.cancel();
      return;
    }
  }
}

bool RunFrame::merge(const FileTask& task, FileResult& result,
                     bool pumpPerStep) {
  if (!result.opened) {
    if (!task.quietIfUnopened)
      report_.openFailures.push_back({task.path, result.openError});
    return true;
  }
  ++report_.filesOpened;
  path_ = task.path;

  // The counter the file before left decides where this file is abandoned.
  std::uint32_t lastSearched = UINT32_MAX;
  suspiciousSeen_ += result.suspicious.size();
  const auto abandonAt =
      static_cast<std::size_t>(LineReader::kSuspiciousLimit - suspicious_);
  if (result.suspicious.size() > abandonAt) {
    const std::uint32_t read = result.suspicious[abandonAt];
    lastSearched = read > LineReader::kSearchedSlot + 1
                       ? read - LineReader::kSearchedSlot - 1
                       : 0;
    suspicious_ = 0;
  } else {
    suspicious_ += static_cast<int>(result.suspicious.size());
  }

  std::int32_t hits = 0;
  bool separatorKept = false;
  std::uint32_t step = 0;
  const auto stop = [&] {
    report_.stopped = true;
    report_.totalHits += hits;
    noteEncoding(task.path, result.encoding);
    return false;
  };
  // The entries the file keeps are counted step by step, pumping and
  // looking for a stop as if each line were added then, and handed to the
  // sink together. The cap refuses the entry `room`: its step still counts
  // its hits, and the run stops at the next.
  const std::size_t room = sink_.searchLineRoom();
  std::size_t keep = 0;
  bool stopping = false;
  for (; keep < result.entries.size(); ++keep) {
    const FileEntry& e = result.entries[keep];
    if (e.line != 0 && e.line > lastSearched) break;
    if (e.line != step) {
      step = e.line;
      if (pumpPerStep) control_.PumpOneMessage();
      if (keep > room || (!result.stopped && control_.StopRequested)) {
        stopping = true;
        break;
      }
      control_.progress.hits =
          static_cast<std::uint32_t>(report_.totalHits + hits);
    }
    if (e.kind == LineKind::Hit) ++hits;
    if (e.kind == LineKind::Separator) separatorKept = true;
  }
  const std::size_t offered = std::min(keep, room);
  ResultLines lines(result);
  const std::size_t taken = offered == 0 ? 0 : sink_.AddSearchLines(lines, offered, path_);
  report_.linesKept += static_cast<std::uint32_t>(taken);
  if (taken < keep) {
    // A sink that did not say its room refused entry `taken`: its step
    // still counts its hits, the later ones do not.
    std::size_t end = taken + 1;
    while (end < keep && result.entries[end].line == result.entries[taken].line) ++end;
    hits = 0;
    for (std::size_t i = 0; i < end; ++i)
      if (result.entries[i].kind == LineKind::Hit) ++hits;
    if (sink_.outOfMemory()) {
      report_.outOfMemory = true;
    } else {
      report_.lineCapReached = true;
    }
    control_.StopRequested = true;
  }
  if (stopping || result.stopped || report_.lineCapReached || control_.StopRequested)
    return stop();

  if (!result.readError.empty())
    report_.readErrors.push_back({task.path, result.readError});
  noteEncoding(task.path, result.encoding);
  if (options_.Count == 1 && (options_.CountMatched == 0 || hits != 0))
    add(fileCountLine(separatorKept ? result.tag : task.tag, hits));
  report_.totalHits += hits;
  return true;
}

void RunFrame::noteEncoding(const std::string& path, const platform::ReadEncoding& how) {
  if (how.noteworthy()) report_.encodings.push_back({path, how});
}

RunReport RunFrame::finish(const SearchTargets& targets) {
  report_.responsePath = targets.responsePath;
  if (report_.filesOpened == 0) {
    report_.targetOpenFailed = !targets.targetSpecification.empty();
    report_.responseOpenFailed = !targets.responsePath.empty();
  }
  control_.StopRequested = false;
  control_.SearchBusy = false;
  return report_;
}

}  // namespace mzrw::search
