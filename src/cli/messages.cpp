#include "cli/messages.h"

#include <unistd.h>

#include <string>

#include "cli/output.h"
#include "search/run_outcome.h"

namespace mzrw::cli {

SearchVerdict judgeSearch(const search::RunReport& report) {
  SearchVerdict verdict;
  if (report.listingFailed) {
    verdict.messages.push_back(search::kListingFailedMessage);
  }
  switch (report.outcome()) {
    case search::RunOutcome::Results:
    case search::RunOutcome::Stopped:
    case search::RunOutcome::LineCapReached:
      break;
    case search::RunOutcome::NoFileOpened:
      if (report.targetOpenFailed) {
        verdict.messages.push_back(search::kFileOpenFailedMessage);
      }
      if (report.responseOpenFailed) {
        verdict.messages.push_back(search::kResponseOpenFailedMessage);
      }
      verdict.exitStatus = kExitFailure;
      break;
    case search::RunOutcome::NoHit:
      verdict.messages.push_back(search::kNoHitMessage);
      verdict.exitStatus = kExitNoHit;
      break;
  }
  if (report.listingFailed) verdict.exitStatus = kExitFailure;
  return verdict;
}

void printMessage(std::string_view utf8) {
  std::string line(utf8);
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

void printError(std::string_view utf8) {
  std::string line = "mzrw-cli: ";
  line += utf8;
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

}  // namespace mzrw::cli
