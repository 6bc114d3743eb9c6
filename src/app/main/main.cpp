/*
 * Prints a standalone answer if the arguments have one; otherwise starts the application.
 */
#include <cstdio>

#include "app/application.h"
#include "app/standalone_answer.h"
#include "platform/temporary_files.h"

int main(int argc, char** argv) {
  if (auto answer = mzrw::app::standaloneAnswer(argc, argv)) {
    std::fputs(answer->c_str(), stdout);
    // Buffered output may fail only here, giving exit code 1.
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  mzrw::platform::installTemporaryFileCleanup();
  return mzrw::app::runApplication(argc, argv);
}
