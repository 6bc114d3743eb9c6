// mzrw-cli from the parsed command line to the exit status.
#pragma once

namespace mzrw::cli {

int runCli(int argc, const char* const* argv);

}  // namespace mzrw::cli
