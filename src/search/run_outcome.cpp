#include "search/run_outcome.h"

namespace mzrw::search {

std::vector<std::string_view> runEndMessages(const RunReport& report) {
  std::vector<std::string_view> messages;
  if (report.listingFailed) messages.push_back(kListingFailedMessage);
  switch (report.outcome()) {
    case RunOutcome::Results:
    case RunOutcome::Stopped:
    case RunOutcome::LineCapReached:
      break;
    case RunOutcome::NoFileOpened:
      if (report.targetOpenFailed) messages.push_back(kFileOpenFailedMessage);
      if (report.responseOpenFailed && !report.responseFileOpened) {
        messages.push_back(kResponseOpenFailedMessage);
      }
      break;
    case RunOutcome::NoHit:
      messages.push_back(kNoHitMessage);
      break;
  }
  return messages;
}

}  // namespace mzrw::search
