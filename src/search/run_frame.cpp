#include "search/run_frame.h"

#include "platform/dos_path.h"
#include "platform/text_reader.h"
#include "search/concordance_line.h"
#include "search/exclusion_table.h"
#include "search/run_control.h"
#include "search/run_parameters.h"
#include "search/search_sink.h"
#include "search/target_files.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

// MaxLine16 as a signed 32-bit decimal taken as unsigned: "-1" lifts the
// cap.
std::uint32_t parseLineCap(std::string_view text) {
  return static_cast<std::uint32_t>(settings::leadingDecimal(text));
}

}  // namespace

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
  bool recurse = env_.profile.GetProfileInt("Options", "Subdir", 0) == 1;
  TargetCollection collection =
      CollectTargetFiles(env_.drives, targets.targetSpecification, recurse,
                         targets.responsePath, &control_);
  targets_ = std::move(collection.files);
  walkedOther_ = std::move(collection.walkedOther);
  report_.listingFailed = collection.outcome == CollectOutcome::ListingFailed;
  report_.listingError = collection.error;
  report_.responseFileOpened = collection.responseFileOpened;
  report_.responseError = std::move(collection.responseError);
  report_.openFailures = std::move(collection.namedFailures);
  report_.folderFailures = std::move(collection.folderFailures);
  report_.targets = static_cast<std::uint32_t>(targets_.size());
  return !report_.listingFailed;
}

bool RunFrame::begin(const SearchTargets& targets, std::string_view keyword1,
                     std::string_view keyword2) {
  if (!collect(targets)) return false;
  report_.parameters =
      deriveRunParameters(options_, keyword1, keyword2, targets_);
  applyLineCap();
  return true;
}

void RunFrame::applyLineCap() {
  report_.lineCap = parseLineCap(
      env_.profile.GetProfileString("Options", "MaxLine16", "65535"));
  sink_.setLineCap(report_.lineCap);
}

void RunFrame::add(std::string& line) {
  if (sink_.AddSearchLine(line)) return;
  report_.lineCapReached = true;
  control_.StopRequested = true;
}

void RunFrame::run(const LineReaderOptions& readerOptions,
                   const RunHooks& hooks) {
  ExclusionTable exclusions = ExclusionTable::fromProfile(env_.profile);
  reader_.setOptions(readerOptions);
  reader_.beginRun();
  control_.progress = RunProgress{};
  control_.progress.filesTotal = report_.targets;

  for (std::size_t index = 0; index < targets_.size(); ++index) {
    TargetFile file;
    file.path = targets_[index];
    file.quietIfUnopened = index < walkedOther_.size() && walkedOther_[index];
    if (hooks.upperCasePaths) text::UpperAsciiLetters(file.path);
    bool finished = true;
    bool excluded = env_.profile.GetProfileInt("Options", "Exclude", 0) == 1 &&
                    exclusions.isExcluded(file.path);
    if (!excluded) finished = readFile(file, hooks);
    ++control_.progress.filesDone;
    control_.refreshView();
    if (!finished) break;
  }

  if (!report_.stopped && options_.Count == 1 &&
      (options_.CountMatched == 0 || report_.totalHits != 0))
    add(totalLine(report_.totalHits));
}

bool RunFrame::readFile(TargetFile& file, const RunHooks& hooks) {
  file.tag = options_.TagFName == 1 ? std::string(fileNamePart(file.path))
                                    : file.path;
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
  if (hooks.fileOpened) hooks.fileOpened(file);
  reader_.beginFile(file_);

  std::int32_t hitsAtRefresh = 0;
  for (;;) {
    LineStep step = reader_.readNextLine();
    if (step == LineStep::StopRequested) {
      report_.stopped = true;
      report_.totalHits += file.hits;
      file_.close();
      return false;
    }
    if (step != LineStep::LineReady) break;
    if (reader_.searchable() && hooks.searchLine) {
      hooks.searchLine(file);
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
  if (options_.Count == 1 && (options_.CountMatched == 0 || file.hits != 0))
    add(fileCountLine(file.tag, file.hits));
  report_.totalHits += file.hits;
  file_.close();
  return true;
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
