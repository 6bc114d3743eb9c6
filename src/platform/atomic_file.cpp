#include "platform/atomic_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/temporary_files.h"

namespace mzrw::platform {

namespace {

constexpr std::string_view kRandomPart = "XXXXXX";
// More links than this in a row is a loop, as the kernel counts it.
constexpr int kMaxLinkHops = 40;

void setError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The folder part with its slash ("" for a bare name), and the name.
std::pair<std::string, std::string> splitLast(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Makes the rename itself durable; a folder that cannot be opened or synced
// (some file systems refuse) does not make the write a failure.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Follows a chain of symbolic links by their text, so that a link to a file
// not made yet names the file to create. Returns the last name, which is
// not a link, or an empty string with errno set.
std::string followLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      return current;
    }
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(current.c_str(), buffer.data(), PATH_MAX);
    if (n < 0) return {};
    std::string next(buffer.data(), static_cast<std::size_t>(n));
    if (next.empty()) {
      errno = ENOENT;
      return {};
    }
    current = next.front() == '/' ? next : splitLast(current).first + next;
  }
  errno = ELOOP;
  return {};
}

// The file an existing regular target names, through every link.
std::string resolvedPath(const std::string& path) {
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    std::string result = resolved;
    std::free(resolved);
    return result;
  }
  return followLinks(path);
}

// Whether `folder` (a canonical path) is the descriptor folder of this
// process: /proc/PID/fd, or /proc/PID/task/TID/fd of one of its threads.
bool isOwnDescriptorFolder(std::string_view folder) {
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/";
  if (!folder.starts_with(own)) return false;
  folder.remove_prefix(own.size());
  if (folder == "fd") return true;
  if (!folder.starts_with("task/") || !folder.ends_with("/fd")) return false;
  const std::string_view thread = folder.substr(5, folder.size() - 8);
  return !thread.empty() && thread.find_first_not_of("0123456789") == std::string_view::npos;
}

// The open descriptor of this process that `path` names, through any chain
// of links (/dev/stdout, /dev/fd/N, /proc/self/fd/N); -1 when it names none.
// Opening such a name again would start a new file position at 0 without
// the O_APPEND of a shell's ">>"; the descriptor itself keeps both.
int descriptorNamedBy(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    const auto [folder, name] = splitLast(current);
    if (!name.empty() && name.size() <= 9 &&
        name.find_first_not_of("0123456789") == std::string::npos) {
      if (char* real = ::realpath(folder.empty() ? "." : folder.c_str(), nullptr)) {
        const bool own = isOwnDescriptorFolder(real);
        std::free(real);
        const int fd = std::stoi(name);
        if (own) return ::fcntl(fd, F_GETFD) >= 0 ? fd : -1;
      }
    }
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return -1;
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(current.c_str(), buffer.data(), PATH_MAX);
    if (n <= 0) return -1;
    const std::string next(buffer.data(), static_cast<std::size_t>(n));
    current = next.front() == '/' ? next : folder + next;
  }
  return -1;
}

}  // namespace

std::string temporaryPattern(const std::string& target) {
  auto [folder, name] = splitLast(target);
  const std::size_t fixed = 1 + kTemporaryMarker.size() + kRandomPart.size();
  std::size_t keep = name.size();
  if (fixed + keep > NAME_MAX) {
    keep = NAME_MAX - fixed;
    // Never cut a UTF-8 character in two.
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
      --keep;
    }
  }
  std::string pattern = folder;
  pattern += '.';
  pattern.append(name, 0, keep);
  pattern += kTemporaryMarker;
  pattern += kRandomPart;
  return pattern;
}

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
  inPlace_ = false;
  if (nativePath.empty()) return fail(ENOENT, error);
  if (const int named = descriptorNamedBy(nativePath); named >= 0) {
    return openDescriptor(named, nativePath, error);
  }

  struct stat st {};
  if (::stat(nativePath.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(EISDIR, error);
    if (!S_ISREG(st.st_mode)) return openInPlace(nativePath, error);
    const std::string target = resolvedPath(nativePath);
    if (target.empty()) return fail(errno, error);
    // Replacing needs only the folder's permission; the file's own is what
    // the user set to keep it, so it decides as a write in place would.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
      return fail(errno, error);
    }
    return openTemporary(target, error);
  }
  if (errno != ENOENT) return fail(errno, error);
  // A new file, perhaps named through a link that points nowhere yet.
  const std::string target = followLinks(nativePath);
  if (target.empty()) return fail(errno, error);
  return openTemporary(target, error);
}

bool AtomicFileWriter::openInPlace(const std::string& nativePath,
                                   std::string* error) {
  const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail(errno, error);
  fd_ = fd;
  inPlace_ = true;
  target_ = nativePath;
  return true;
}

bool AtomicFileWriter::openDescriptor(int named, const std::string& nativePath,
                                      std::string* error) {
  struct stat st {};
  if (::fstat(named, &st) != 0) return fail(errno, error);
  if (S_ISDIR(st.st_mode)) return fail(EISDIR, error);
  if ((::fcntl(named, F_GETFL) & O_ACCMODE) == O_RDONLY) return fail(EBADF, error);
  const int fd = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return fail(errno, error);
  fd_ = fd;
  inPlace_ = true;
  target_ = nativePath;
  return true;
}

bool AtomicFileWriter::openTemporary(const std::string& target,
                                     std::string* error) {
  target_ = target;
  std::string pattern = temporaryPattern(target);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return fail(errno, error);
  fd_ = fd;
  temporary_ = name.data();
  slot_ = rememberTemporaryFile(temporary_);
  // mkstemp creates the file 0600; give it the mode a plain creation would
  // have, or keep the owner and mode of the file it replaces. The set-id
  // bits stay only with the owner they were given by.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0) {
    mode_t mode = old.st_mode & 07777;
    if (::fchown(fd_, old.st_uid, old.st_gid) != 0) mode &= 0777;
    ::fchmod(fd_, mode);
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
  if (inPlace_) {
    // A pipe or a device has nothing to sync and nothing to rename.
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return fail(errno, error);
    return true;
  }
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
  forgetTemporaryFile(slot_);
  slot_ = -1;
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
  forgetTemporaryFile(slot_);
  slot_ = -1;
}

}  // namespace mzrw::platform
