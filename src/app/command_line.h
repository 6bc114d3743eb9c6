// The program's command line: switch tokens (/B /D /F /I /T with their
// qualifiers) that set the search options and write them to section Options
// at once, and an @file token that names the response file of the next
// search. Other tokens are ignored.
#pragma once

#include <span>
#include <string>

namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::search {
struct SearchOptions;
struct SearchRequest;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::app {

// Tokens are the program's arguments split at blanks (UTF-8, as the shell
// passes them). The written keys are flushed by the caller.
void applyCommandLine(std::span<const std::string> arguments, search::SearchOptions& options,
                      search::SearchRequest& request, settings::Profile& profile,
                      const platform::DriveTable& drives);

}  // namespace mzrw::app
