// What mzrw-cli says on standard error and the exit status it ends with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "search/run_outcome.h"

namespace mzrw::cli {

enum ExitStatus : int {
  kExitResults = 0,
  kExitNoHit = 1,
  // No file opened, listing failed, a target not read, refused step,
  // arguments.
  kExitFailure = 2,
  kExitInterrupted = 130,
};

struct SearchVerdict {
  int exitStatus = kExitResults;
  std::vector<std::string_view> messages;  // UTF-8, in the order shown
  // The front end's own warnings, after the messages: every target and
  // folder that could not be read, with the system's reason, and the line
  // cap. UTF-8, without the program's name.
  std::vector<std::string> warnings;
  // Some target could not be read: the run ends with status 2 even with
  // hits, as grep does, once the steps and the output are done.
  bool targetsUnread = false;
};

// The messages the desktop program would show at the end of this run, the
// warnings of the batch front end, and the exit status that goes with its
// outcome. A run Ctrl-C ended did not finish: it found no hit and opened no
// file only because it stopped, so neither is said.
SearchVerdict judgeSearch(const search::RunReport& report, bool interrupted = false);

// The warnings of judgeSearch for the targets and folders that could not be
// read or were left out, alone.
std::vector<std::string> unreadWarnings(const search::RunReport& report);

using search::groupedNumber;

// A value as a message quotes it: whole up to 60 characters, else its first
// 60 characters and its length, so a huge bad value does not flood the
// terminal. `utf8` may be any bytes; a character is one UTF-8 sequence.
std::string shownValue(std::string_view utf8);

// One message on its own line of standard error, as it stands.
void printMessage(std::string_view utf8);
// A message of the front end itself, prefixed with the program's name.
void printError(std::string_view utf8);

}  // namespace mzrw::cli
