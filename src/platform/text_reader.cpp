#include "platform/text_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "platform/file_kind.h"
#include "text/encoding_detect.h"

namespace mzrw::platform {

namespace {

// Bytes carried over to the front never exceed one piece (one more byte for
// the LF behind a dropped CR), so a block always fits behind them.
constexpr std::size_t kCapacity =
    TextReader::kBlockSize + TextReader::kMaxPiece + 1;

// Bytes the detector looks at from the first byte >= 0x80 on: enough text
// to tell the encodings apart, little enough that a CP932 file's check costs
// next to nothing beside reading it.
constexpr std::size_t kDetectionSample = 16 * 1024;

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
  base_ = 0;
  sourceDone_ = false;
  eof_ = false;
  lastStart_ = 0;
  lastLength_ = 0;
  lastDroppedCr_ = false;
  error_.clear();
  settling_ = true;
  rawRead_ = 0;
  decoder_.reset();
  byteOrderMark_ = false;
  looksLike_.reset();
  carryLength_ = 0;
}

ReadEncoding TextReader::readEncoding() const {
  ReadEncoding result;
  result.byteOrderMark = byteOrderMark_;
  result.looksLike = looksLike_;
  if (decoder_) {
    result.encoding = decoder_->encoding();
    result.counts = decoder_->counts();
  }
  return result;
}

std::size_t TextReader::settleEncoding(const char* data, std::size_t length) {
  using text::FileEncoding;
  using text::InputEncodingChoice;
  // File offset of data[0]; the carry is empty while nothing decodes.
  const std::uint64_t offset = rawRead_ - length;
  if (offset == 0) {
    const text::ByteOrderMark mark = text::byteOrderMark({data, length});
    if (mark.length > 0) {
      settling_ = false;
      if (choice_ == InputEncodingChoice::Cp932) {
        looksLike_ = mark.encoding;
        return 0;
      }
      byteOrderMark_ = true;
      decoder_.emplace(mark.encoding, mark.length);
      return mark.length;
    }
    if (choice_ == InputEncodingChoice::Utf8 || choice_ == InputEncodingChoice::EucJp) {
      settling_ = false;
      decoder_.emplace(choice_ == InputEncodingChoice::Utf8 ? FileEncoding::Utf8
                                                            : FileEncoding::EucJp,
                       0);
      return 0;
    }
  }
  // ASCII reads the same in every encoding: wait for the first byte that
  // tells them apart.
  const std::size_t high = text::firstHighByte(data, length);
  if (high == length) return 0;
  settling_ = false;
  const std::string_view sample(data + high, std::min(length - high, kDetectionSample));
  if (choice_ == InputEncodingChoice::Cp932) {
    if (text::looksLikeUtf8(sample)) looksLike_ = FileEncoding::Utf8;
    return 0;
  }
  const FileEncoding encoding = text::detectEncoding(sample);
  if (encoding != FileEncoding::Cp932) decoder_.emplace(encoding, offset);
  return 0;
}

bool TextReader::fill() {
  if (fd_ < 0) return false;
  char* const b = buf_.get();
  // The last piece stays in the buffer, so that it can still be given back
  // after a look at the end of the file.
  const std::size_t from = lastLength_ > 0 ? lastStart_ : pos_;
  if (from > 0) {
    std::memmove(b, b + from, end_ - from);
    end_ -= from;
    pos_ -= from;
    lastStart_ -= from;
    base_ += from;
  }
  assert(end_ <= kMaxPiece + 1);
  const std::size_t before = end_;
  while (end_ == before) {
    if (sourceDone_) return false;
    const std::size_t w = end_;
    // Raw bytes follow the decoded ones, behind the start of a character
    // the last read cut off; decoding writes no more than it reads, so it
    // converts them in place.
    if (carryLength_ > 0) std::memcpy(b + w, carry_, carryLength_);
    const std::size_t raw = w + carryLength_;
    ssize_t got;
    do {
      got = ::read(fd_, b + raw, kCapacity - raw);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
      error_ = std::strerror(errno);
      got = 0;
    }
    if (got == 0) sourceDone_ = true;
    rawRead_ += static_cast<std::uint64_t>(got);
    std::size_t stop = raw + static_cast<std::size_t>(got);
    std::size_t skipped = 0;
    if (settling_ && got > 0) skipped = settleEncoding(b + raw, stop - raw);
    if (decoder_) {
      const char* in = b + w + skipped;
      const std::size_t length = stop - w - skipped;
      std::size_t used = 0;
      stop = w + decoder_->decode(in, length, b + w, sourceDone_, &used);
      carryLength_ = length - used;
      if (carryLength_ > 0) std::memmove(carry_, in + used, carryLength_);
    }
    end_ = stop;
  }
  return true;
}

std::string_view TextReader::readPiece(std::size_t maxBytes) {
  assert(maxBytes > 0 && maxBytes <= kMaxPiece);
  lastLength_ = 0;
  lastDroppedCr_ = false;
  if (fd_ < 0) {
    eof_ = true;
    return {};
  }
  // A CR LF pair is one byte of the piece, so one byte more is looked at:
  // the LF may stand right after maxBytes bytes that end with its CR.
  std::size_t scanned = 0;
  std::size_t length;
  bool droppedCr = false;
  for (;;) {
    const std::size_t avail = end_ - pos_;
    const std::size_t limit = std::min(avail, maxBytes + 1);
    char* from = buf_.get() + pos_;
    const void* lf = std::memchr(from + scanned, '\n', limit - scanned);
    if (lf) {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(lf) - from);
      if (at > 0 && from[at - 1] == '\r') {
        from[at - 1] = '\n';
        length = at;
        droppedCr = true;
      } else {
        length = std::min(at + 1, maxBytes);
      }
      break;
    }
    if (avail > maxBytes) {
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
  lastStart_ = pos_;
  lastLength_ = length;
  lastDroppedCr_ = droppedCr;
  pos_ += length + (droppedCr ? 1 : 0);
  return {buf_.get() + lastStart_, length};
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
  if (lastDroppedCr_) {
    // The pair goes back as it was read, to be converted again.
    buf_[lastStart_ + lastLength_ - 1] = '\r';
    lastDroppedCr_ = false;
  }
  lastLength_ -= count;
  pos_ = lastStart_ + lastLength_;
  eof_ = false;
}

void TextReader::skip(std::size_t count) {
  assert(count <= end_ - pos_);
  count = std::min(count, end_ - pos_);
  pos_ += count;
  lastLength_ = 0;
  lastDroppedCr_ = false;
}

bool TextReader::atEnd() {
  if (pos_ < end_) return false;
  return !fill();
}

}  // namespace mzrw::platform
