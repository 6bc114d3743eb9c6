/*
 * Turns parsed command-line options into a search request and either runs it or returns a refusal
 * with its message. Both entry points build the request in layers: the dialog choices stored in
 * the profile, then the flags, then the named targets, then the current directory for directory
 * fields still empty. A later layer replaces what an earlier one left, and deriveTargets runs last
 * so that it sees the final fields. Helpers that can fail hand back error text, which the entry
 * points turn into a refused result. Typed text arrives as UTF-8 and enters the request as CP932.
 */
#include "cli/search_command.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/cli_run_control.h"
#include "cli/standard_input.h"
#include "document/document_state.h"
#include "document/mzrw_doc.h"
#include "platform/dos_path.h"
#include "platform/drive_table.h"
#include "platform/path_spec.h"
#include "search/kwic_run.h"
#include "search/kwoc_run.h"
#include "search/run_outcome.h"
#include "search/search_dialog_choices.h"
#include "search/search_inputs.h"
#include "search/search_options.h"
#include "search/search_request.h"
#include "search/search_start.h"
#include "settings/profile.h"
#include "text/codepage.h"

namespace mzrw::cli {
namespace {

// Texts of the search dialogs' checks on OK.
constexpr std::string_view kNoKeyword = "キーワードが指定されてません！";
// Serves both KWIC commands and resolveTargets; only a KWOC run gives the longer text below.
constexpr std::string_view kNoTarget = "検索対象ファイルが指定されてません！";
constexpr std::string_view kNoKwocTarget =
    "検索対象ファイルまたはレスポンスファイルが指定されてません！";
// Given only by the positional search, when keyword 2 has text but every position flag is off.
constexpr std::string_view kNoKeyword2Position =
    "第２キーワードの位置が指定されていません！(-_-ﾒ)";

// The group choices travel beside the request because the pattern check and the keyword list
// builders take them as separate arguments. True means that the keyword text is the name of a word
// group, not the text to look for.
struct SearchInputs {
  search::SearchRequest request;
  bool keyword1Group = false;
  bool keyword2Group = false;
};

// Leaves `started` and `argumentError` false. A caller whose failure comes from a flag or a named
// target sets `argumentError` itself; the dialog checks return the result as it is.
SearchCommandResult refuse(std::string message) {
  SearchCommandResult result;
  result.message = std::move(message);
  return result;
}

// What the command's dialog opens with, taken into `options` as its OK
// takes it, so that a search runs as the desktop program's would with the
// same settings file.
struct DialogPreset {
  search::WordGroupChoice words;
  // Filled by the positional branch only; the other commands leave it at its initial value.
  search::PositionFlags positions{};
};

// `options` must already hold what loadOptions read: the two KWIC loaders take it as input, and
// the chosen dialog's values are then laid over it.
DialogPreset takeDialogPreset(Command command, const settings::Profile& profile,
                              search::SearchOptions& options) {
  DialogPreset preset;
  if (command == Command::Kwoc) {
    const search::KwocDialogChoice choice = search::loadKwocDialogChoice(profile);
    search::takeKwocDialogChoice(options, choice);
    preset.words = choice.words;
  } else if (command == Command::PositionalKwic) {
    const search::PositionalDialogChoice choice =
        search::loadPositionalDialogChoice(profile, options);
    search::takePositionalDialogChoice(options, choice);
    preset.words = choice.words;
    preset.positions = search::positionFlags(choice.positions);
  } else {
    const search::KwicDialogChoice choice = search::loadKwicDialogChoice(profile, options);
    search::takeKwicDialogChoice(options, choice);
    preset.words = choice.words;
  }
  return preset;
}

SearchInputs presetInputs(const settings::Profile& profile,
                          const search::WordGroupChoice& words) {
  SearchInputs inputs;
  search::loadSearchSettings(profile, inputs.request);
  // Only the stored value 1 turns a group choice on; any other number means a plain keyword.
  inputs.keyword1Group = words.Group1 == 1;
  inputs.keyword2Group = words.Group2 == 1;
  return inputs;
}

std::optional<std::string> argumentCp932(std::string_view flag,
                                         std::string_view utf8,
                                         std::string& error) {
  // On failure `error` names the flag, the text as typed and the first character that cannot be
  // converted. On success `error` is left alone.
  std::optional<std::string> cp932 = text::utf8ToCp932(utf8);
  if (!cp932) {
    error = std::string(flag) + " " + std::string(utf8) + ": " +
            text::firstCharacterWithoutCp932(utf8) + " has no Shift-JIS (CP932) form";
  }
  return cp932;
}

// "corpus/novels", "." and "..": relative native paths, taken from the
// working directory. A DOS path never holds "/", and refuses "." and "..".
bool looksRelativeNative(std::string_view typed) {
  // A bare name such as "novels" holds no slash and gives false, so dosPathArgument recodes it as
  // DOS text and does not put it below the working directory.
  return typed == "." || typed == ".." ||
         typed.find('/') != std::string_view::npos;
}

// A typed path in DOS form: native paths are written below their drive.
std::optional<std::string> dosPathArgument(std::string_view flag,
                                           std::string_view typed,
                                           const platform::DriveTable& drives,
                                           std::string& error) {
  std::string native(typed);
  if (!platform::looksNative(typed) && looksRelativeNative(typed)) {
    std::error_code failed;
    // With /home/u as working directory, "corpus/novels" becomes "/home/u/corpus/novels". The
    // error code form of current_path does not throw for a lost directory, so `failed` has to be
    // looked at before the result is used.
    native = (std::filesystem::current_path(failed) / native).string();
    if (failed) {
      error = std::string(flag) + " " + std::string(typed) + ": " +
              failed.message();
      return std::nullopt;
    }
  }
  // Text that is still not native counts as DOS form already and needs only the change of
  // encoding.
  if (!platform::looksNative(native)) return argumentCp932(flag, typed, error);
  std::optional<std::string> dos = platform::toDos(drives, native);
  if (!dos) {
    error = std::string(flag) + " " + std::string(typed) +
            ": lies under no drive of section Drives, or a name has no "
            "Shift-JIS (CP932) form";
  }
  return dos;
}

// An empty directory must stay empty: fillCurrentDirectory later reads it as the current
// directory, whereas a lone backslash would name the root.
void endWithBackslash(std::string& directory) {
  if (directory.empty()) return;
  // In CP932 the second byte of a character can equal the backslash, so a look at the last byte
  // alone could mislead. With no backslash found, npos + 1 wraps to 0, which differs from the size
  // of a non-empty string, and one is added.
  if (platform::findLastBackslash(directory) + 1 != directory.size()) {
    directory += '\\';
  }
}

// Directory part (with its backslash or drive colon) and name part.
std::pair<std::string, std::string> splitDosPath(const std::string& path) {
  // "C:\LIST\A.RSP" gives "C:\LIST\" and "A.RSP", "C:A.RSP" gives "C:" and "A.RSP", and a plain
  // "A.RSP" gives an empty directory, which fillCurrentDirectory fills later.
  const std::size_t slash = platform::findLastBackslash(path);
  if (slash != std::string::npos) {
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
  }
  if (path.size() >= 2 && path[1] == ':') {
    return {path.substr(0, 2), path.substr(2)};
  }
  return {std::string(), path};
}

// A keyword flag (--kwN or --kwN-group) into the request's text and the
// group choice.
bool takeKeyword(const std::string& flag, const KeywordArgument& argument,
                 std::string& text, bool& group, std::string& error) {
  // The error names the flag the user typed, with "-group" where that form was used. `text` and
  // `group` change only once the conversion has succeeded.
  auto cp932 = argumentCp932(argument.group ? flag + "-group" : flag,
                             argument.text, error);
  if (!cp932) return false;
  text = std::move(*cp932);
  // Set for both forms of the flag, so a plain --kw1 also switches off a group choice stored in
  // the profile.
  group = argument.group;
  return true;
}

// The targets named after the keyword as target specifications: a file's
// DOS path, a folder's "DIR\*". Relative names are taken from the working
// directory; "-" is the copy of standard input.
std::string targetSpecifications(const std::vector<std::string>& targets,
                                 const platform::DriveTable& drives,
                                 StandardInputFile& input,
                                 std::vector<std::string>& specifications,
                                 std::string& standardInput) {
  std::string error;
  for (const std::string& typed : targets) {
    // `native` is what gets looked up on disk, while `typed` is kept for the messages. Unlike
    // --dir, a name here that is not native is relative to the working directory even without a
    // slash.
    std::string native = typed;
    if (typed == "-") {
      if (!input.copy(error)) return error;
      native = input.path();
    } else if (!platform::looksNative(typed)) {
      std::error_code failed;
      native = (std::filesystem::current_path(failed) / typed).string();
      if (failed) return typed + ": " + failed.message();
    }
    std::optional<std::string> dos = platform::toDos(drives, native);
    if (!dos) {
      return typed +
             ": lies under no drive of section Drives, or a name has no "
             "Shift-JIS (CP932) form";
    }
    // Reported apart from the list so that the caller can tell which specification is the copy of
    // standard input.
    if (typed == "-") standardInput = *dos;
    std::error_code failed;
    // The error code form gives false for a missing path or one that cannot be read, so such a
    // name goes on as a file specification and is not refused here.
    if (std::filesystem::is_directory(native, failed)) {
      // "C:\TEXT" becomes "C:\TEXT\*", and a drive root "C:\" becomes "C:\*" without a doubled
      // backslash.
      endWithBackslash(*dos);
      *dos += '*';
    }
    specifications.push_back(std::move(*dos));
  }
  return {};
}

// Named targets replace the dialog's stored file and response file, unless
// a flag gave them as well. Empty when every name was taken, else the error.
std::string takeNamedTargets(const CliOptions& options, const platform::DriveTable& drives,
                             StandardInputFile& input, search::SearchRequest& request,
                             std::vector<std::string>& specifications,
                             std::string& standardInput) {
  if (options.targets.empty()) return {};
  // The flag is tested and not the field, because the field may hold a value from the profile. A
  // file given by --file is thus searched together with the named targets, while a stored one is
  // dropped.
  if (!options.fileName) request.fileName.clear();
  if (!options.responseFile) request.responseFile.clear();
  return targetSpecifications(options.targets, drives, input, specifications,
                              standardInput);
}

// Empty when every flag was taken, else the error.
std::string applyArguments(const CliOptions& options,
                           const platform::DriveTable& drives,
                           SearchInputs& inputs) {
  // A flag that was not given leaves the preset value in place. The first error ends the work with
  // the request partly changed, so callers must drop the request then.
  search::SearchRequest& request = inputs.request;
  std::string error;
  if (options.keyword1 &&
      !takeKeyword("--kw1", *options.keyword1, request.keyword1,
                   inputs.keyword1Group, error))
    return error;
  if (options.keyword2 &&
      !takeKeyword("--kw2", *options.keyword2, request.keyword2,
                   inputs.keyword2Group, error))
    return error;
  if (options.directory) {
    auto dir = dosPathArgument("--dir", *options.directory, drives, error);
    if (!dir) return error;
    request.directory = std::move(*dir);
    endWithBackslash(request.directory);
  }
  if (options.fileName) {
    // Only recoded, with no drive lookup: this is a name or pattern that goes with the directory
    // field, not a path.
    auto name = argumentCp932("--file", *options.fileName, error);
    if (!name) return error;
    request.fileName = std::move(*name);
  }
  if (options.responseFile) {
    // An empty --resfile switches off the response file stored in the profile; its directory field
    // is left as it was.
    if (options.responseFile->empty()) {
      request.responseFile.clear();
    } else {
      auto path = dosPathArgument("--resfile", *options.responseFile, drives,
                                  error);
      if (!path) return error;
      // The request keeps directory and name apart, so the path is cut after its last backslash or
      // drive colon. A path without either leaves the directory empty for the current one.
      auto [dir, name] = splitDosPath(*path);
      request.responseDirectory = std::move(dir);
      request.responseFile = std::move(name);
    }
  }
  return {};
}

// An empty directory field stands for the current directory.
void fillCurrentDirectory(std::string& directory,
                          const platform::DriveTable& drives) {
  if (!directory.empty()) return;
  const int drive = drives.currentDrive();
  // Drive 0 means that there is no current drive; the field then stays empty.
  if (drive == 0) return;
  directory = platform::GetDriveDirectory(drives, drive);
}

// Touches the part fields only, so the specifications can be set before or after this call.
void takePart(const CliOptions& options, search::SearchTargets& targets) {
  targets.part = options.part;
  targets.partFirst = options.partFirst;
  targets.partCount = options.partCount;
  targets.partCarry = options.partCarry;
  targets.partList = options.partList;
}

search::EngineOptions engineOptions(const CliOptions& options) {
  search::EngineOptions engine;
  engine.threads = options.threads;
  engine.reference = options.referenceEngine;
  return engine;
}

}  // namespace

// Every refusal comes before the control is marked busy, so a refused search leaves `report`,
// `state` and `control` as the caller passed them. The caller must look at `started` before it
// reads the report.
SearchCommandResult runSearchCommand(const CliOptions& options,
                                     settings::Profile& profile,
                                     const platform::DriveTable& drives,
                                     document::CMzrwDoc& doc,
                                     document::DocumentState& state,
                                     CliRunControl& control,
                                     search::RunReport& report,
                                     search::SearchSink* into) {
  search::SearchSink& sink = into != nullptr ? *into : doc;
  search::SearchOptions searchOptions;
  search::loadOptions(profile, searchOptions);
  const DialogPreset preset = takeDialogPreset(options.command, profile, searchOptions);
  SearchInputs inputs = presetInputs(profile, preset.words);
  if (std::string error = applyArguments(options, drives, inputs); !error.empty()) {
    SearchCommandResult result = refuse(std::move(error));
    result.argumentError = true;
    return result;
  }
  search::SearchRequest& request = inputs.request;
  std::vector<std::string> moreSpecifications;
  // Lives to the end of the function, because the run below reads the copy of standard input by
  // its path.
  StandardInputFile standardInput;
  std::string standardInputDos;
  if (std::string error = takeNamedTargets(options, drives, standardInput, request,
                                           moreSpecifications, standardInputDos);
      !error.empty()) {
    SearchCommandResult result = refuse(std::move(error));
    result.argumentError = true;
    return result;
  }
  // Comes after the flags and before deriveTargets, so that only directories nobody named are
  // filled, and filled in time to count.
  fillCurrentDirectory(request.directory, drives);
  fillCurrentDirectory(request.responseDirectory, drives);

  const bool kwoc = options.command == Command::Kwoc;
  const bool positional = options.command == Command::PositionalKwic;
  // Tested after the flags are in, since the keyword may come from the profile or from --kw1. As
  // one of the dialog's own checks it leaves `argumentError` false.
  if (request.keyword1.empty()) return refuse(std::string(kNoKeyword));
  // A pattern that does not compile is refused before any file is read.
  if (const auto fault = search::checkKeywordPatterns(request, inputs.keyword1Group,
                                                      inputs.keyword2Group, searchOptions,
                                                      profile)) {
    SearchCommandResult result = refuse(search::describePatternFault(*fault));
    result.argumentError = true;
    return result;
  }
  // One source of files is enough: a file name, a response file or a target named on the command
  // line.
  if (request.fileName.empty() && request.responseFile.empty() &&
      moreSpecifications.empty()) {
    return refuse(std::string(kwoc ? kNoKwocTarget : kNoTarget));
  }

  const search::PositionFlags& positions = preset.positions;
  if (positional) {
    // Without keyword 2 there is nothing to place, so positions that are all off are accepted
    // then.
    if (!request.keyword2.empty() &&
        std::none_of(positions.begin(), positions.end(),
                     [](bool on) { return on; })) {
      return refuse(std::string(kNoKeyword2Position));
    }
    // Stands after the last refusal, so a refused search hands no AND/NOT choice on to later
    // steps.
    search::handAndSearchToRefines(profile, searchOptions);
  }
  request.deriveTargets();

  const search::RunEnvironment env{profile, drives};
  SearchCommandResult result;
  result.targets.targetSpecification = request.targetSpecification;
  result.targets.responsePath = request.responsePath;
  // Copied and not moved, because the run's own input needs the same list again below. The part
  // settings go into that input only, not into the result.
  result.targets.moreSpecifications = moreSpecifications;
  result.standardInput = std::move(standardInputDos);
  // Busy encloses the progress calls: it is set before progress begins and cleared after progress
  // ends, around either kind of run.
  control.SearchBusy = true;
  control.beginProgress();
  if (kwoc) {
    search::KwocRunInput input;
    input.targets.targetSpecification = request.targetSpecification;
    input.targets.responsePath = request.responsePath;
    input.targets.moreSpecifications = moreSpecifications;
    takePart(options, input.targets);
    input.keyword1 = request.keyword1;
    input.keyword2 = request.keyword2;
    // Fills the input's two keyword lists from the request's texts, using the final group choices,
    // flags included.
    search::buildKeywordLists(request, profile, inputs.keyword1Group,
                              inputs.keyword2Group, false, input.keyword1List,
                              input.keyword2List);
    input.options = searchOptions;
    search::takeKwocOptions(input, profile);
    input.engine = engineOptions(options);
    report = search::RunKwocSearch(input, env, sink, control);
  } else {
    search::KwicRunInput input =
        search::makeKwicRunInput(request, searchOptions, profile, inputs.keyword1Group,
                                 inputs.keyword2Group, positional);
    // The named targets are not part of the request that makeKwicRunInput was given, so they have
    // to be added here.
    input.targets.moreSpecifications = moreSpecifications;
    takePart(options, input.targets);
    input.positions = positions;
    // The sentence end flag has no effect on a plain KWIC run.
    input.stopAtSentenceEnd = positional && options.sentenceEnd;
    input.engine = engineOptions(options);
    report = search::RunKwicSearch(input, env, sink, control);
  }
  control.endProgress();
  control.SearchBusy = false;

  document::FinishedSearch finished;
  // The positional search is recorded as a KWIC search too; `positional` below tells the two
  // apart.
  finished.type = options.command == Command::Kwoc ? document::SearchType::Kwoc
                                                   : document::SearchType::Kwic;
  finished.positional = options.command == Command::PositionalKwic;
  finished.stopAtSentenceEnd = options.sentenceEnd;
  finished.keyword1 = inputs.request.keyword1;
  finished.keyword2 = inputs.request.keyword2;
  finished.keyword1Group = inputs.keyword1Group;
  finished.keyword1Pattern = searchOptions.regex.Keyword1 == 1;
  // Must follow the run, since it takes the report the run returned.
  document::recordFinishedSearch(state, doc, finished, report);
  // Says only that the inputs were accepted and the run took place; how it ended is in `report`.
  result.started = true;
  return result;
}

// Follows runSearchCommand up to deriveTargets but checks no keyword and starts no run. The caller
// supplies `standardInput` because the files are read after this returns.
SearchCommandResult resolveTargets(const CliOptions& options,
                                   settings::Profile& profile,
                                   const platform::DriveTable& drives,
                                   StandardInputFile& standardInput) {
  search::SearchOptions searchOptions;
  search::loadOptions(profile, searchOptions);
  // The plain KWIC preset is used whatever the command is; its words and positions play no part in
  // the targets.
  const DialogPreset preset = takeDialogPreset(Command::Kwic, profile, searchOptions);
  SearchInputs inputs = presetInputs(profile, preset.words);
  if (std::string error = applyArguments(options, drives, inputs); !error.empty()) {
    SearchCommandResult result = refuse(std::move(error));
    result.argumentError = true;
    return result;
  }
  search::SearchRequest& request = inputs.request;
  std::vector<std::string> moreSpecifications;
  std::string standardInputDos;
  if (std::string error = takeNamedTargets(options, drives, standardInput, request,
                                           moreSpecifications, standardInputDos);
      !error.empty()) {
    SearchCommandResult result = refuse(std::move(error));
    result.argumentError = true;
    return result;
  }
  fillCurrentDirectory(request.directory, drives);
  fillCurrentDirectory(request.responseDirectory, drives);
  if (request.fileName.empty() && request.responseFile.empty() && moreSpecifications.empty())
    return refuse(std::string(kNoTarget));
  request.deriveTargets();
  SearchCommandResult result;
  // Nothing has run here; true means that the targets could be worked out.
  result.started = true;
  result.targets.targetSpecification = request.targetSpecification;
  result.targets.responsePath = request.responsePath;
  result.targets.moreSpecifications = std::move(moreSpecifications);
  result.standardInput = std::move(standardInputDos);
  return result;
}

}  // namespace mzrw::cli
