/*
 * Copies standard input into a file named STDIN in a fresh temporary folder and removes both when
 * the object dies. copy() records folder_ and path_ as soon as each is known, and the destructor
 * works from those two, so a copy that fails halfway is cleaned up as well. The object must
 * therefore outlive every use of path().
 */
#include "cli/standard_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace mzrw::cli {

// The file goes first, since rmdir takes only an empty folder.
StandardInputFile::~StandardInputFile() {
  if (!path_.empty()) ::unlink(path_.c_str());
  if (!folder_.empty()) ::rmdir(folder_.c_str());
}

bool StandardInputFile::copy(std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/mzrw-stdin-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable buffer with its own
  // terminator.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp makes the folder 0700: nobody else can put a file of their own
  // in its place.
  if (::mkdtemp(name.data()) == nullptr) {
    error = "standard input: no temporary folder (" + pattern + "): " +
            std::strerror(errno);
    return false;
  }
  folder_ = name.data();
  path_ = folder_ + "/STDIN";
  const int out = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    error = "standard input: " + path_ + ": " + std::strerror(errno);
    // With path_ empty the destructor skips unlink and still removes the folder.
    path_.clear();
    return false;
  }
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = std::string("standard input: ") + std::strerror(errno);
      ok = false;
      break;
    }
    // write may take less than asked: with 65536 bytes read and 4096 put, the next round starts at
    // buffer + 4096.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) {
        error = "standard input: " + path_ + ": " + std::strerror(errno);
        ok = false;
        break;
      }
      done += put;
    }
    if (!ok) break;
  }
  // close can report a write error that came late; an error already noted is kept.
  if (::close(out) != 0 && ok) {
    error = "standard input: " + path_ + ": " + std::strerror(errno);
    ok = false;
  }
  return ok;
}

}  // namespace mzrw::cli
