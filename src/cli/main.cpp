/*
 * Installs the cleanup of temporary files before any command can run.
 */
#include "cli/cli.h"
#include "platform/temporary_files.h"

int main(int argc, char** argv) {
  mzrw::platform::installTemporaryFileCleanup();
  return mzrw::cli::runCli(argc, argv);
}
