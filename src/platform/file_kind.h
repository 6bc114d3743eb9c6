// What to tell a user whose file exists but is not read: only regular files
// are text, and a device or FIFO named by mistake should say what it is.
#pragma once

#include <sys/types.h>

#include <string>

namespace mzrw::platform {

// The reason, in the system's style ("Is a directory", "Is a character
// device, not a regular file"), for a file of type `mode` that is no
// regular file. Empty for a regular file.
std::string notRegularFileReason(mode_t mode);

}  // namespace mzrw::platform
