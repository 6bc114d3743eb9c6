// What a search run reports to its caller, and the texts a front end shows
// for it. The core itself shows nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/text_reader.h"
#include "search/keyword_pattern.h"
#include "search/run_parameters.h"
#include "search/target_files.h"

namespace mzrw::search {

// UTF-8 texts for message boxes and standard error.
inline constexpr std::string_view kListingFailedMessage = "失敗しました(/_;)";
inline constexpr std::string_view kFileOpenFailedMessage =
    "ファイルオープンに失敗しました。(;_;)";
inline constexpr std::string_view kResponseOpenFailedMessage =
    "レスポンスファイルオープンに失敗しました。(;_;)";
inline constexpr std::string_view kNoHitMessage = "見つからなかった模様です(ｰｰ;)";

// 65535 as "65,535".
std::string groupedNumber(std::uint64_t number);

// "out of memory after 1,234 lines": what a front end says when a task
// ends because memory ran out, with the lines held at that moment.
std::string outOfMemoryMessage(std::uint64_t lines);

// "line cap reached: 65,535 lines kept; raise Options/MaxLine16": what a
// front end says when the line cap cut a run's results.
std::string lineCapMessage(std::uint32_t cap);

enum class RunOutcome {
  Results,         // hits were written
  NoFileOpened,    // no target could be opened
  NoHit,           // files were read, nothing matched
  Stopped,         // a stop request ended the run; the lines so far stay
  LineCapReached,  // the result set refused a line; the lines so far stay
  OutOfMemory,     // the result set could not take a line: no memory left
  BadPattern,      // a keyword pattern did not compile: no file was read
};

struct EncodingNote {
  std::string path;  // CP932 DOS form
  platform::ReadEncoding how;
};

// What a front end says of one such target, after its name: "read as
// UTF-8; 2 characters without a CP932 form replaced", ... (UTF-8).
std::string describeReadEncoding(const platform::ReadEncoding& how);

// The file held byte sequences that are no text of its encoding.
inline bool undecodable(const EncodingNote& note) { return note.how.counts.invalid > 0; }

struct RunReport {
  bool listingFailed = false;  // the target directory could not be listed
  std::string listingError;    // the system's reason, UTF-8
  bool stopped = false;
  bool lineCapReached = false;
  // The result set ran out of memory; the run stopped there.
  bool outOfMemory = false;
  // Lines the result set took in this run.
  std::uint32_t linesKept = 0;
  // With no file opened: which of the two open messages apply.
  bool targetOpenFailed = false;
  bool responseOpenFailed = false;
  // The response path of the run (CP932 DOS form), empty when none.
  std::string responsePath;
  // The response file was given and opened; else, when one was given, why
  // it did not open.
  bool responseFileOpened = false;
  std::string responseError;
  // Targets that did not open: missing, vanished, no permission, a path too
  // long, or a named target that is no regular file. Skipped, as the
  // desktop program skips them; the batch front end names them.
  std::vector<UnreadTarget> openFailures;
  // Folders below the target directory the recursive walk could not list.
  std::vector<UnreadTarget> folderFailures;
  // Targets whose reading ended early on a read error. Their lines so far
  // stay.
  std::vector<UnreadTarget> readErrors;
  // Names that matched but no DOS path can stand for, and response-file
  // wildcards whose folder is missing: not searched, and every front end
  // names them.
  std::vector<LeftOutTarget> leftOut;
  // Targets read in another encoding than CP932, with replacements or
  // invalid sequences, or read as CP932 though they look like UTF-8.
  std::vector<EncodingNote> encodings;
  // The line cap handed to the result set (0xFFFFFFFF: none).
  std::uint32_t lineCap = 0;
  std::uint32_t targets = 0;
  std::uint32_t filesOpened = 0;
  std::int32_t totalHits = 0;
  RunParameters parameters;
  // The run was refused before reading: this keyword pattern does not
  // compile (the front ends check it first and say so).
  std::optional<KeywordPatternFault> patternFault;

  // True when some target or folder could not be read whole.
  bool anyTargetUnread() const {
    return !openFailures.empty() || !folderFailures.empty() ||
           !readErrors.empty() || !leftOut.empty();
  }

  RunOutcome outcome() const {
    if (patternFault) return RunOutcome::BadPattern;
    if (outOfMemory) return RunOutcome::OutOfMemory;
    if (filesOpened == 0) return RunOutcome::NoFileOpened;
    if (totalHits == 0) return RunOutcome::NoHit;
    if (lineCapReached) return RunOutcome::LineCapReached;
    if (stopped) return RunOutcome::Stopped;
    return RunOutcome::Results;
  }
};

// The message boxes that end a run, in the order shown: the listing
// failure, then no file opened (target and/or response file) or no hit. A
// response file that opened did not fail: the files it lists did.
std::vector<std::string_view> runEndMessages(const RunReport& report);

}  // namespace mzrw::search
