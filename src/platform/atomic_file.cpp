#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace mzrw::platform {

namespace {

void setError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be opened or synced
// (some file systems refuse) does not make the write a failure.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomically(const std::string& nativePath, std::string_view bytes,
                         std::string* error) {
  AtomicFileWriter writer;
  if (!writer.open(nativePath, error)) return false;
  if (!writer.write(bytes, error)) return false;
  return writer.commit(error);
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::fail(int errnum, std::string* error) {
  if (failure_.empty()) failure_ = std::strerror(errnum);
  setError(error, failure_);
  return false;
}

bool AtomicFileWriter::open(const std::string& nativePath, std::string* error) {
  discard();
  failure_.clear();
  if (nativePath.empty()) return fail(ENOENT, error);
  // A symbolic link (a settings file kept with the user's other dotfiles,
  // say) stays a link: the file it points to is the one replaced.
  target_ = nativePath;
  struct stat link {};
  if (::lstat(nativePath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = ::realpath(nativePath.c_str(), nullptr)) {
      target_ = resolved;
      std::free(resolved);
    }
  }
  std::string pattern = target_ + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return fail(errno, error);
  fd_ = fd;
  temporary_ = name.data();
  // mkstemp creates the file 0600; give it the mode a plain creation would
  // have, or keep the mode of the file it replaces.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0) {
    ::fchmod(fd_, old.st_mode & 07777);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
  }
  return true;
}

bool AtomicFileWriter::write(std::string_view bytes, std::string* error) {
  if (!failure_.empty()) return fail(0, error);
  if (fd_ < 0) return fail(EBADF, error);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno, error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AtomicFileWriter::commit(std::string* error) {
  if (!failure_.empty()) {
    fail(0, error);
    discard();
    return false;
  }
  if (fd_ < 0) return fail(EBADF, error);
  if (::fsync(fd_) != 0) {
    fail(errno, error);
    discard();
    return false;
  }
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    fail(errno, error);
    discard();
    return false;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail(errno, error);
    discard();
    return false;
  }
  temporary_.clear();
  syncFolder(folderOf(target_));
  return true;
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace mzrw::platform
