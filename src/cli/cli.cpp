#include "cli/cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_run_control.h"
#include "cli/line_origins.h"
#include "cli/merge_command.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/plot_writer.h"
#include "cli/rows.h"
#include "cli/search_command.h"
#include "cli/setting_overrides.h"
#include "cli/statistics_commands.h"
#include "cli/steps.h"
#include "cli/streamed_output.h"
#include "cli/table_rows.h"
#include "cli/target_listing.h"
#include "document/concordance_sort.h"
#include "document/dispersion.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "document/refine.h"
#include "document/row_batches.h"
#include "document/save_text.h"
#include "document/spreadsheet.h"
#include "document/word_list.h"
#include "document/work_file.h"
#include "platform/drive_table.h"
#include "search/option_checks.h"
#include "search/search_options.h"
#include "search/run_outcome.h"
#include "settings/profile.h"
#include "text/codepage.h"
#include "text/morpheme_analyser.h"
#include "text/sjis.h"

namespace mzrw::cli {
namespace {

constexpr const char* kDrivesSection = "Drives";

// A search runs on the options as the options dialog would have stored
// them: corrected where it corrects, refused with its message where it
// refuses.
bool checkSearchOptions(settings::Profile& profile, Command command) {
  const char* section = search::kOptionsSection;
  auto refused = search::checkStoredOptions(profile);
  if (!refused && command == Command::Kwoc) {
    section = search::kKwocOptionsSection;
    refused = search::checkStoredKwocOptions(profile);
  }
  if (!refused) return true;
  printError(std::string(section) + "/" + refused->key + "=" +
             shownValue(text::cp932ToUtf8(refused->value)) + ": " + refused->message);
  return false;
}

// Empty when something is at `path`, else the reason.
std::string missingFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? std::string() : std::strerror(errno);
}

std::string workFileProblem(const std::string& path,
                            const document::WorkFileResult& result) {
  switch (result.status) {
    case document::WorkFileStatus::VersionMismatch:
      return path + ": saved as work file version " +
             std::to_string(result.version) + "; this program reads version " +
             std::to_string(document::kWorkFileVersion);
    case document::WorkFileStatus::NotAWorkFile:
      return path + ": not a work file";
    case document::WorkFileStatus::Damaged:
      return path + ": not a whole work file (" + result.error + ")";
    case document::WorkFileStatus::TooLong:
      return path + ": a line is too long for a work file";
    default:
      return path + ": " + result.error;
  }
}

bool openWorkFile(const std::string& path, document::CMzrwDoc& doc,
                  document::DocumentState& state, CliRunControl& control) {
  const document::WorkFileResult result =
      document::loadWorkFile(doc, path, &control);
  if (!result.ok()) {
    // The desktop program's message first, then which file and why.
    if (result.status == document::WorkFileStatus::VersionMismatch)
      printMessage(document::kWorkFileVersionMessage);
    printError(workFileProblem(path, result));
    return false;
  }
  if (result.trailingBytes != 0) {
    printError(path + ": " + groupedNumber(result.trailingBytes) +
               (result.trailingBytes == 1 ? " byte" : " bytes") +
               " after the end of the work file, not read");
  }
  document::restoreSearchInfo(state, doc.searchInfo());
  doc.setPathName(path);
  return true;
}

bool saveResults(const CliOptions& options, const settings::Profile& profile,
                 document::CMzrwDoc& doc, document::DocumentState& state,
                 CliRunControl& control) {
  if (!options.savePath.empty()) {
    const auto saved = document::saveText(
        doc, options.savePath, document::SaveTextOptions::read(profile), &control);
    if (!saved.ok) {
      printError(options.savePath + ": " + saved.error);
      return false;
    }
  }
  if (!options.saveWorkPath.empty()) {
    // A part without hits is still a part: its count lines and total belong
    // to the merged set.
    const bool part = options.part &&
                      !doc.results(document::ResultKind::SearchResult).IsEmpty();
    if (!part && !document::canSuspend(state, doc)) {
      printError("--save-work: there are no results of a finished search to "
                 "suspend");
      return false;
    }
    // A part keeps its kind of search without hits too, so that merge can
    // tell a KWOC part from a KWIC one.
    document::DocumentState saved = state;
    if (part && saved.searchType == document::SearchType::None)
      saved.searchType = options.command == Command::Kwoc ? document::SearchType::Kwoc
                                                          : document::SearchType::Kwic;
    document::suspendWork(saved, doc, control.SearchBusy);
    const auto stored = document::storeDocument(
        doc, options.saveWorkPath, document::SaveTextOptions::read(profile),
        &control);
    if (!stored.ok()) {
      printError(workFileProblem(options.saveWorkPath, stored));
      return false;
    }
  }
  return true;
}

// The dispersion plot of the set shown. Each hit's place is its line number
// against the lines of its file, counted again as the search counts them;
// what cannot be placed is said on standard error, the picture says it too.
bool writePlot(const CliOptions& options, const settings::Profile& profile,
               const platform::DriveTable& drives, const document::CMzrwDoc& doc,
               const document::DocumentState& state, CliRunControl& control) {
  if (options.plotPath.empty()) return true;
  const document::ResultKind kind = doc.currentKind();
  const bool concordance = kind == document::ResultKind::SearchResult ||
                           kind == document::ResultKind::Extracted ||
                           kind == document::ResultKind::Sorted;
  if (!concordance || state.searchType != document::SearchType::Kwic) {
    printError("--plot: the set shown is not a KWIC concordance");
    return false;
  }
  document::Dispersion dispersion =
      document::collectDispersion(doc.currentResults(), state.prefixFormat);
  if (dispersion.withoutLineNumbers)
    printError("--plot: the lines show no line numbers (Options/LineNumber=1); the bars "
               "give the counts only");
  if (dispersion.withoutFile > 0)
    printError("--plot: " + groupedNumber(dispersion.withoutFile) +
               (dispersion.withoutFile == 1 ? " hit names no file and is"
                                            : " hits name no file and are") +
               " left out (a sort drops the separators: give the lines "
               "tags, --set Options/TagAsIs=1)");
  control.SearchBusy = true;
  document::countFileLines(dispersion, drives, search::inputEncodingSetting(profile), &control);
  control.SearchBusy = false;
  if (control.interrupted()) {
    printError("interrupted; " + options.plotPath + " not written");
    return false;
  }
  for (const document::DispersionFile& file : dispersion.files) {
    if (file.lines == 0 && !file.problem.empty())
      printError("--plot: " + text::cp932ToUtf8(file.tag) + ": " + file.problem +
                 "; its bar ends at its last hit");
  }
  std::string error;
  if (!writePlotFile(options.plotPath, dispersion, text::cp932ToUtf8(state.keyword1), error)) {
    printError(options.plotPath + ": " + error);
    return false;
  }
  return true;
}

bool colorWanted(const CliOptions& options) {
  if (options.format != OutputFormat::Text || options.encoding != OutputEncoding::Utf8)
    return false;
  if (options.color != ColorMode::Auto) return options.color == ColorMode::Always;
  const char* noColor = std::getenv("NO_COLOR");
  return options.outputPath.empty() && ::isatty(STDOUT_FILENO) == 1 &&
         (noColor == nullptr || *noColor == '\0');
}

bool isConcordance(document::ResultKind kind) {
  return kind == document::ResultKind::SearchResult ||
         kind == document::ResultKind::Extracted || kind == document::ResultKind::Sorted;
}

// What the shown set is made of, for its rows.
struct ShownSet {
  const std::vector<std::string>* table = nullptr;  // a statistics table
  std::string standardInput;  // DOS path of standard input's copy
  // The spreadsheet rows are made as they are written, from the set
  // converted: the Spreadsheet set itself is empty.
  bool rowsUnmade = false;
  // The search result, written while the search ran; the rest goes out
  // through it too.
  StreamedOutput* streamed = nullptr;
};

template <typename Rows>
bool writeRowSet(const CliOptions& options, Rows& rows, std::size_t count,
                 std::string* error) {
  std::string head;
  rows.header(head);
  std::function<void(std::string&)> tail;
  if (options.summary) tail = [&rows](std::string& out) { rows.summary().append(out); };
  return writeGenerated(
      options.outputPath, std::move(head), count,
      [&rows](std::string& out, std::size_t i) { rows.line(out, i); }, tail, error);
}

// Rows made by batches, for writeRowSet: line(out, i) writes batch i.
template <typename Rows>
struct BatchedRows {
  Rows& rows;
  document::RowBatches<Rows>& batches;
  void header(std::string& out) const { rows.header(out); }
  void line(std::string& out, std::size_t i) { batches.append(out, i); }
  const RowSummary& summary() const { return rows.summary(); }
};

// The concordance rows of the shown set; RowWriter also colours the text.
struct ConcordanceRows {
  RowWriter& writer;
  const document::CExStringList& set;
  void header(std::string& out) const { writer.header(out); }
  void line(std::string& out, std::size_t i) { writer.line(out, i, set.line(i)); }
  const RowSummary& summary() const { return writer.summary(); }
};

RowLayout concordanceLayout(const CliOptions& options, const settings::Profile& profile,
                            const document::CMzrwDoc& doc,
                            const document::DocumentState& state) {
  RowLayout layout;
  layout.prefixFormat = state.prefixFormat;
  layout.kwoc = state.searchType == document::SearchType::Kwoc;
  if (state.searchType == document::SearchType::Kwic && !state.keyword1.empty()) {
    layout.kw1Column = state.kw1Column;
    layout.keyword1Words =
        document::keyword1Words(profile, state.keyword1, state.keyword1Group);
    layout.keyword1Patterns = state.keyword1Pattern;
    if (doc.currentKind() == document::ResultKind::Sorted &&
        options.format != OutputFormat::Text) {
      document::SortOptions sortOptions = document::confirmedSortOptions(profile);
      layout.sort = document::makeSortParams(
          sortOptions, static_cast<std::size_t>(std::max<int>(state.kw1Column - 1, 0)),
          state.prefixFormat);
      layout.sort->words.keyword1 = state.keyword1;
      document::MoreSortKeys more = document::readMoreSortKeys(profile);
      if (more.error.empty()) layout.sort->moreKeys = std::move(more.keys);
    }
  }
  return layout;
}

bool writeShownSet(const CliOptions& options, const settings::Profile& profile,
                   const platform::DriveTable& drives, const document::CMzrwDoc& doc,
                   const document::DocumentState& state, const ShownSet& shown) {
  std::string error;
  const auto failed = [&] {
    printError((options.outputPath.empty() ? std::string("standard output")
                                           : options.outputPath) +
               ": " + error);
    return false;
  };
  if (shown.table != nullptr) {
    // A statistics table is TSV already, one row per word.
    if (options.format == OutputFormat::Text)
      return writeLines(options.outputPath, *shown.table, options.encoding, &error) ||
             failed();
    TableRows rows(options.format, *shown.table);
    return writeRowSet(options, rows, shown.table->size(), &error) || failed();
  }
  if (shown.streamed != nullptr) return shown.streamed->finish(&error) || failed();
  const document::ResultKind kind = doc.currentKind();
  const document::CExStringList& set = doc.currentResults();
  if (kind == document::ResultKind::Spreadsheet && shown.rowsUnmade &&
      options.format == OutputFormat::Text) {
    // A batch of rows at a time, so that the rows are never held beside the
    // set. Coloured text has nothing to colour in a row: it is UTF-8 text.
    document::SpreadsheetLineRows::RowOutput output;
    if (options.encoding != OutputEncoding::Cp932)
      output = [encoding = options.encoding](std::string& out, std::string_view row) {
        appendOutputLine(out, row, encoding);
      };
    const document::CExStringList& source = doc.results(state.historyEntry(1));
    document::SpreadsheetLineRows rows(
        source,
        document::conversionRowMaker(state, document::loadSpreadsheetOptions(profile), profile),
        std::move(output));
    document::RowBatches<document::SpreadsheetLineRows> batches(rows, source.size(),
                                                                options.threads);
    return writeGenerated(
               options.outputPath, {}, batches.size(),
               [&batches](std::string& out, std::size_t i) { batches.append(out, i); }, {},
               &error) ||
           failed();
  }
  const bool color = colorWanted(options);
  if (options.format == OutputFormat::Text && !color)
    return writeLines(options.outputPath, set, options.encoding, &error) || failed();
  if (kind == document::ResultKind::Colloq && options.format != OutputFormat::Text) {
    CollocationRows rows(options.format, set);
    return writeRowSet(options, rows, set.GetCount(), &error) || failed();
  }
  if (kind == document::ResultKind::Spreadsheet && options.format != OutputFormat::Text) {
    // The words again from the set converted: the stored rows do not quote
    // what they hold.
    const document::ResultKind source = state.historyEntry(1);
    if (!isConcordance(source)) {
      printError("--format: the set the spreadsheet rows were made from is not "
                 "shown before them; leave out --format");
      return false;
    }
    const LineOrigins origins(doc, source, state.prefixFormat, drives, shown.standardInput);
    SpreadsheetRows rows(options.format, doc.results(source), origins, state.kw1Column,
                         state.prefixFormat,
                         document::WordReading{search::wordModelRule(profile), state.keyword1});
    document::RowBatches<SpreadsheetRows> batches(rows, doc.results(source).GetCount(),
                                                  options.threads);
    BatchedRows<SpreadsheetRows> batched{rows, batches};
    return writeRowSet(options, batched, batches.size(), &error) || failed();
  }
  if (!isConcordance(kind) && options.format != OutputFormat::Text) {
    printError("--format: the set shown has no rows; leave out --format");
    return false;
  }
  std::optional<LineOrigins> origins;
  if (options.format != OutputFormat::Text)
    origins.emplace(doc, kind, state.prefixFormat, drives, shown.standardInput);
  RowLayout layout = isConcordance(kind) ? concordanceLayout(options, profile, doc, state)
                                         : RowLayout{};  // text only
  RowWriter writer(options.format, std::move(layout), origins ? &*origins : nullptr, color);
  ConcordanceRows rows{writer, set};
  return writeRowSet(options, rows, set.GetCount(), &error) || failed();
}

// A search whose result is what the run writes, as plain text, with
// nothing in between to change the set or to fail before the write.
bool searchResultStreams(const CliOptions& options) {
  return options.steps.empty() && !options.part && options.savePath.empty() &&
         options.saveWorkPath.empty() && options.plotPath.empty() &&
         options.format == OutputFormat::Text && !colorWanted(options) &&
         outputMayStream(options.outputPath);
}

std::string lineCount(std::size_t lines) {
  return groupedNumber(lines) + (lines == 1 ? " line" : " lines");
}

// The exit status once the lines are written: a failed write turns success
// into failure. After Ctrl-C stopped the search or a step, an output file
// holds only the lines so far, and replaces what was there: say so, as a
// reader of the file alone cannot tell. The files of --save and --save-work
// are not written then: a work file or a saved text is kept and reused, and
// one that lacks lines would pass for a whole one.
int finish(const CliOptions& options, const settings::Profile& profile,
           const platform::DriveTable& drives, const document::CMzrwDoc& doc,
           const document::DocumentState& state, int status, const ShownSet& shown) {
  if (!writeShownSet(options, profile, drives, doc, state, shown)) {
    return status == kExitResults ? static_cast<int>(kExitFailure) : status;
  }
  if (status != kExitInterrupted) return status;
  const std::size_t lines =
      shown.rowsUnmade && doc.currentKind() == document::ResultKind::Spreadsheet
          ? document::spreadsheetRowCount(doc.results(state.historyEntry(1)))
          : doc.currentResults().GetCount();
  if (!options.outputPath.empty()) {
    printError("interrupted: partial output, " + options.outputPath +
               " holds the " + lineCount(lines) + " found so far");
  }
  for (const std::string& path : {options.savePath, options.saveWorkPath}) {
    if (!path.empty())
      printError("interrupted after " + lineCount(lines) + "; " + path + " not written");
  }
  return status;
}

// Says "out of memory after N lines" without asking for memory: there may
// be none left.
void reportOutOfMemory(std::uint64_t lines) {
  const std::uint64_t count = lines;
  char digits[32];
  std::size_t n = 0;
  do {
    if (n % 4 == 3) digits[n++] = ',';
    digits[n++] = static_cast<char>('0' + lines % 10);
    lines /= 10;
  } while (lines != 0);
  constexpr std::string_view kHead = "mzrw-cli: out of memory after ";
  const std::string_view tail = count == 1 ? " line\n" : " lines\n";
  char text[96];
  std::size_t at = kHead.copy(text, kHead.size());
  while (n > 0) text[at++] = digits[--n];
  at += tail.copy(text + at, tail.size());
  writeAll(STDERR_FILENO, std::string_view(text, at));
}

int runWithDocument(int argc, const char* const* argv,
                    document::CMzrwDoc& doc) {
  ParseResult parsed = parseArguments(argc, argv);
  if (parsed.status == ParseResult::Status::Help ||
      parsed.status == ParseResult::Status::Version) {
    writeAll(STDOUT_FILENO, parsed.text);
    return kExitResults;
  }
  if (parsed.status == ParseResult::Status::Error) {
    printError(parsed.text);
    printMessage(usageLine());
    return kExitFailure;
  }
  const CliOptions& options = parsed.options;

  // A settings file named on the command line must be there: a mistyped
  // name would otherwise run quietly with every default.
  if (!options.iniPath.empty()) {
    if (std::string problem = missingFile(options.iniPath); !problem.empty()) {
      printError("--ini " + options.iniPath + ": " + problem);
      printMessage(usageLine());
      return kExitFailure;
    }
  }
  settings::Profile profile =
      options.noIni ? settings::Profile()
                    : settings::Profile::load(options.iniPath.empty()
                                                  ? settings::Profile::defaultPath()
                                                  : options.iniPath);
  // A settings file that is there but cannot be read (a device, a named
  // pipe, no permission) would give a run on defaults that looks like one
  // on the user's settings.
  if (!profile.readError().empty()) {
    if (options.iniPath.empty()) {
      printError("settings file " + profile.path() + ": " + profile.readError());
    } else {
      printError("--ini " + options.iniPath + ": " + profile.readError());
      printMessage(usageLine());
    }
    return kExitFailure;
  }
  if (!applyOverrides(options.overrides, profile)) {
    printMessage(usageLine());
    return kExitFailure;
  }
  const bool morphemes = options.command == Command::Words
                             ? document::readWordListOptions(profile).words.morphemes
                             : search::wordModelRule(profile).morphemes;
  if (morphemes && !text::MorphemeAnalyser::instance().ready())
    printError("warning: " + text::MorphemeAnalyser::instance().error());
  if (options.maxLines)
    profile.WriteProfileString("Options", "MaxLine16",
                               std::to_string(*options.maxLines));
  if (options.inputEncoding)
    profile.WriteProfileString("Options", "InputEncoding", *options.inputEncoding);
  if (options.command != Command::Open && options.command != Command::Words &&
      !checkSearchOptions(profile, options.command))
    return kExitFailure;
  std::vector<std::string> driveProblems;
  const platform::DriveTable drives = platform::DriveTable::fromEntries(
      profile.sectionEntries(kDrivesSection), &driveProblems);
  for (const std::string& problem : driveProblems) {
    printError("section Drives: " + problem);
  }

  CliRunControl control;
  control.installInterruptHandler();
  // Every target not read turns results and no hit alike into status 2.
  bool targetsUnread = false;
  auto unreadStatus = [&targetsUnread](int status) {
    return targetsUnread && (status == kExitResults || status == kExitNoHit)
               ? static_cast<int>(kExitFailure)
               : status;
  };
  document::DocumentState state;

  if (options.command == Command::List) return listTargets(options, profile, drives, control);
  if (options.command == Command::Words) {
    std::vector<std::string> table;
    const int status = runWordList(options, profile, drives, control, table);
    if (table.empty()) return status;
    ShownSet words;
    words.table = &table;
    if (!writeShownSet(options, profile, drives, doc, state, words)) return kExitFailure;
    return status;
  }
  search::SearchTargets searched;
  std::vector<std::string> statsTable;
  bool haveStatsTable = false;
  ShownSet shown;
  std::optional<StreamedOutput> streamed;

  if (options.command == Command::Open) {
    if (!openWorkFile(options.workFile, doc, state, control)) return kExitFailure;
  } else if (options.command == Command::Merge) {
    const MergeOutcome merged = mergeWorkFiles(options, profile, doc, state, control);
    if (!merged.ok) return kExitFailure;
    if (control.interrupted()) return finish(options, profile, drives, doc, state, kExitInterrupted, shown);
    if (merged.status != kExitResults)
      return finish(options, profile, drives, doc, state, merged.status, shown);
  } else {
    if (searchResultStreams(options)) {
      streamed.emplace(doc, options.outputPath, options.encoding);
      shown.streamed = &*streamed;
    }
    search::RunReport report;
    const SearchCommandResult started = runSearchCommand(
        options, profile, drives, doc, state, control, report, streamed ? &*streamed : nullptr);
    searched = started.targets;
    shown.standardInput = started.standardInput;
    if (!started.started) {
      if (started.argumentError) {
        printError(started.message);
      } else {
        printMessage(started.message);
      }
      printMessage(usageLine());
      return kExitFailure;
    }
    // The end of a part's run is not the end of the search: the merge of
    // all parts says "no hit" or that the cap cut the set, once.
    search::RunReport judged = report;
    if (options.part) judged.lineCapReached = false;
    const SearchVerdict verdict = judgeSearch(judged, control.interrupted());
    if (!options.part)
      for (std::string_view message : verdict.messages) printMessage(message);
    if (report.listingFailed && !report.listingError.empty()) {
      std::string error = report.listingError;
      text::MaskControlBytes(error);
      printError(error);
    }
    for (const std::string& warning : verdict.warnings) printError(warning);
    if (report.outOfMemory) {
      printError(search::outOfMemoryMessage(doc.totalLineCount()));
      return kExitFailure;
    }
    targetsUnread = verdict.targetsUnread;
    if (control.interrupted())
      return finish(options, profile, drives, doc, state, kExitInterrupted, shown);
    // A part without hits, or whose files all failed to open, still holds
    // its count lines and total for the merge.
    if (options.part && verdict.exitStatus != kExitResults && !report.listingFailed) {
      if (!saveResults(options, profile, doc, state, control)) return kExitFailure;
      return unreadStatus(
          finish(options, profile, drives, doc, state, verdict.exitStatus, shown));
    }
    if (verdict.exitStatus != kExitResults) {
      return unreadStatus(
          finish(options, profile, drives, doc, state, verdict.exitStatus, shown));
    }
  }

  for (std::size_t n = 0; n < options.steps.size(); ++n) {
    const StepKind step = options.steps[n];
    if (control.interrupted()) break;
    // The rows of a last conversion that nothing saves or plots are only
    // written: they are made while the output is written instead of being
    // held as a set beside the one converted.
    const bool rowsOnlyWritten = step == StepKind::Convert && n + 1 == options.steps.size() &&
                                 options.savePath.empty() && options.saveWorkPath.empty() &&
                                 options.plotPath.empty();
    const StepResult result =
        step == StepKind::CollStats
            ? runCollStats(doc, state, profile, drives, searched, control, statsTable)
            : runStep(step, doc, state, profile, control,
                      rowsOnlyWritten ? document::ConvertedRows::Written
                                      : document::ConvertedRows::Kept);
    if (rowsOnlyWritten && result.ok) shown.rowsUnmade = true;
    if (step == StepKind::CollStats && result.ok) haveStatsTable = true;
    if (result.outOfMemoryAfter) {
      printError(search::outOfMemoryMessage(*result.outOfMemoryAfter));
      return kExitFailure;
    }
    for (const std::string& warning : result.warnings) printError(warning);
    if (!result.ok) {
      if (result.ownMessage) {
        printError(result.message);
      } else {
        printMessage(result.message);
      }
      return kExitFailure;
    }
  }
  if (control.interrupted())
    return finish(options, profile, drives, doc, state, kExitInterrupted, shown);

  if (!saveResults(options, profile, doc, state, control)) return kExitFailure;
  if (haveStatsTable) shown.table = &statsTable;
  if (!writePlot(options, profile, drives, doc, state, control)) {
    if (!control.interrupted()) return kExitFailure;
    // The lines are whole; only the plot was cut short.
    finish(options, profile, drives, doc, state, kExitResults, shown);
    return kExitInterrupted;
  }
  // Writing does not stop for a first Ctrl-C: every file is whole, but the
  // caller must still learn of it.
  const int status = finish(options, profile, drives, doc, state, kExitResults, shown);
  if (status == kExitResults && control.interrupted()) {
    printError("interrupted during the final write; everything was written whole");
    return kExitInterrupted;
  }
  return unreadStatus(status);
}

}  // namespace

int runCli(int argc, const char* const* argv) {
  // Outside the run, so that the lines held when memory ran out can still
  // be counted.
  document::CMzrwDoc doc;
  try {
    return runWithDocument(argc, argv, doc);
  } catch (const std::bad_alloc&) {
    reportOutOfMemory(doc.totalLineCount());
    return kExitFailure;
  }
}

}  // namespace mzrw::cli
