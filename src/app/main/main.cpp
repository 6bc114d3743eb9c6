#include "app/application.h"
#include "platform/temporary_files.h"

int main(int argc, char** argv) {
  mzrw::platform::installTemporaryFileCleanup();
  return mzrw::app::runApplication(argc, argv);
}
