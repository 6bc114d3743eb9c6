/*
 * Turns the type bits of a file mode into a message; directories borrow the system's EISDIR text,
 * and a type none of the tests recognise stays "a special file".
 */
#include "platform/file_kind.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace mzrw::platform {

std::string notRegularFileReason(mode_t mode) {
  if (S_ISREG(mode)) return {};
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  const char* kind = "a special file";
  if (S_ISCHR(mode)) kind = "a character device";
  if (S_ISBLK(mode)) kind = "a block device";
  if (S_ISFIFO(mode)) kind = "a FIFO";
  if (S_ISSOCK(mode)) kind = "a socket";
  return std::string("Is ") + kind + ", not a regular file";
}

}  // namespace mzrw::platform
