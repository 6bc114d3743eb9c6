// What mzrw-cli says on standard error and the exit status it ends with.
#pragma once

#include <string_view>
#include <vector>

namespace mzrw::search {
struct RunReport;
}

namespace mzrw::cli {

enum ExitStatus : int {
  kExitResults = 0,
  kExitNoHit = 1,
  kExitFailure = 2,  // no file opened, listing failed, refused step, arguments
  kExitInterrupted = 130,
};

struct SearchVerdict {
  int exitStatus = kExitResults;
  std::vector<std::string_view> messages;  // UTF-8, in the order shown
};

// The messages the desktop program would show at the end of this run, and
// the exit status that goes with its outcome.
SearchVerdict judgeSearch(const search::RunReport& report);

// One message on its own line of standard error, as it stands.
void printMessage(std::string_view utf8);
// A message of the front end itself, prefixed with the program's name.
void printError(std::string_view utf8);

}  // namespace mzrw::cli
