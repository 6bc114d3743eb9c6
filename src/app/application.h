// The application object: start-up, the command line, the program-wide
// state, and shutdown.
#pragma once

namespace mzrw::app {

// Runs the desktop program; returns its exit code.
int runApplication(int argc, char** argv);

}  // namespace mzrw::app
