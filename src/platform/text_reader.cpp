#include "platform/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "platform/file_kind.h"

namespace mzrw::platform {

namespace {

// Unread bytes carried over to the front never exceed one piece, so a block
// always fits behind them (one more byte for a carried CR).
constexpr std::size_t kCapacity =
    TextReader::kBlockSize + TextReader::kMaxPiece + 1;

}  // namespace

TextReader::TextReader() = default;

TextReader::~TextReader() { close(); }

bool TextReader::open(const std::string& nativePath, std::string* error) {
  close();
  // Non-blocking, so that opening a FIFO cannot hang; only regular files are
  // read, as a device such as /dev/zero would never end.
  int fd;
  do {
    fd = ::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int reason = errno;
    ::close(fd);
    if (error) *error = std::strerror(reason);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = notRegularFileReason(st.st_mode);
    return false;
  }
  // Left uninitialised: only bytes read from the file are ever looked at.
  if (!buf_) buf_.reset(new char[kCapacity]);
  fd_ = fd;
  return true;
}

void TextReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = 0;
  end_ = 0;
  pendingCr_ = false;
  sourceDone_ = false;
  eof_ = false;
  lastLength_ = 0;
  delivered_ = 0;
  error_.clear();
}

bool TextReader::fill() {
  if (fd_ < 0) return false;
  char* const b = buf_.get();
  // The last piece stays in the buffer, so that it can still be given back
  // after a look at the end of the file.
  const std::size_t from = pos_ - lastLength_;
  if (from > 0) {
    std::memmove(b, b + from, end_ - from);
    end_ -= from;
    pos_ = lastLength_;
  }
  assert(end_ <= kMaxPiece);
  const std::size_t before = end_;
  while (end_ == before) {
    if (sourceDone_) return false;
    const std::size_t start = end_;
    std::size_t w = end_;
    if (pendingCr_) {
      b[w++] = '\r';
      pendingCr_ = false;
    }
    ssize_t got;
    do {
      got = ::read(fd_, b + w, kCapacity - w);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      error_ = std::strerror(errno);
      got = 0;
    }
    if (got == 0) sourceDone_ = true;
    const std::size_t stop = w + static_cast<std::size_t>(got);

    // CR LF becomes LF in place; a CR that ends the data waits for the next
    // read to tell whether a LF follows it.
    std::size_t r = start;
    w = start;
    while (r < stop) {
      const void* cr = std::memchr(b + r, '\r', stop - r);
      const std::size_t run =
          cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - (b + r))
             : stop - r;
      if (w != r) std::memmove(b + w, b + r, run);
      w += run;
      r += run;
      if (!cr) break;
      if (r + 1 == stop) {
        ++r;
        if (!sourceDone_) {
          pendingCr_ = true;
          break;
        }
        b[w++] = '\r';
        break;
      }
      if (b[r + 1] == '\n') {
        ++r;
        continue;
      }
      b[w++] = '\r';
      ++r;
    }
    end_ = w;
  }
  return true;
}

std::string_view TextReader::readPiece(std::size_t maxBytes) {
  assert(maxBytes > 0 && maxBytes <= kMaxPiece);
  lastLength_ = 0;
  if (fd_ < 0) {
    eof_ = true;
    return {};
  }
  std::size_t scanned = 0;
  std::size_t length;
  for (;;) {
    const std::size_t avail = end_ - pos_;
    const std::size_t limit = std::min(avail, maxBytes);
    const char* from = buf_.get() + pos_;
    const void* lf = std::memchr(from + scanned, '\n', limit - scanned);
    if (lf) {
      length = static_cast<std::size_t>(static_cast<const char*>(lf) - from) + 1;
      break;
    }
    if (avail >= maxBytes) {
      length = maxBytes;
      break;
    }
    scanned = limit;
    if (!fill()) {
      eof_ = true;
      length = end_ - pos_;
      break;
    }
  }
  const char* piece = buf_.get() + pos_;
  pos_ += length;
  lastLength_ = length;
  delivered_ += length;
  return {piece, length};
}

std::size_t TextReader::read(char* buf, std::size_t n) {
  assert(n >= 1 && n - 1 <= kMaxPiece);
  if (n == 1) {
    buf[0] = '\0';
    return 0;
  }
  const std::string_view piece = readPiece(n - 1);
  std::memcpy(buf, piece.data(), piece.size());
  buf[piece.size()] = '\0';
  return piece.size();
}

void TextReader::unread(std::size_t count) {
  assert(count <= lastLength_);
  count = std::min(count, lastLength_);
  if (count == 0) return;
  pos_ -= count;
  lastLength_ -= count;
  delivered_ -= count;
  eof_ = false;
}

void TextReader::skip(std::size_t count) {
  assert(count <= end_ - pos_);
  count = std::min(count, end_ - pos_);
  pos_ += count;
  delivered_ += count;
  lastLength_ = 0;
}

bool TextReader::atEnd() {
  if (pos_ < end_) return false;
  return !fill();
}

}  // namespace mzrw::platform
