// What a search run reports to its caller, and the texts a front end shows
// for it. The core itself shows nothing.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "search/run_parameters.h"

namespace mzrw::search {

// UTF-8 texts for message boxes and standard error.
inline constexpr std::string_view kListingFailedMessage = "失敗しました(/_;)";
inline constexpr std::string_view kFileOpenFailedMessage =
    "ファイルオープンに失敗しました。(;_;)";
inline constexpr std::string_view kResponseOpenFailedMessage =
    "レスポンスファイルオープンに失敗しました。(;_;)";
inline constexpr std::string_view kNoHitMessage = "見つからなかった模様です(ｰｰ;)";

enum class RunOutcome {
  Results,         // hits were written
  NoFileOpened,    // no target could be opened
  NoHit,           // files were read, nothing matched
  Stopped,         // a stop request ended the run; the lines so far stay
  LineCapReached,  // the result set refused a line; the lines so far stay
};

struct RunReport {
  bool listingFailed = false;  // the target directory could not be listed
  std::string listingError;    // the system's reason, UTF-8
  bool stopped = false;
  bool lineCapReached = false;
  // With no file opened: which of the two open messages apply.
  bool targetOpenFailed = false;
  bool responseOpenFailed = false;
  // Targets whose reading ended early on a read error: path (CP932 DOS
  // form) and the system's reason (UTF-8). Their lines so far stay.
  std::vector<std::pair<std::string, std::string>> readErrors;
  std::uint32_t targets = 0;
  std::uint32_t filesOpened = 0;
  std::int32_t totalHits = 0;
  RunParameters parameters;

  RunOutcome outcome() const {
    if (filesOpened == 0) return RunOutcome::NoFileOpened;
    if (totalHits == 0) return RunOutcome::NoHit;
    if (lineCapReached) return RunOutcome::LineCapReached;
    if (stopped) return RunOutcome::Stopped;
    return RunOutcome::Results;
  }
};

}  // namespace mzrw::search
