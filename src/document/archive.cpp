/*
 * Writes and reads low-byte-first integers and length-prefixed strings. The writer appends to
 * out_; the reader takes bytes from in_ at pos_, after have has made sure they are there,
 * refilling the block from fd_ if needed. base_ counts the input bytes before the block, so base_
 * + pos_ is the place in the whole input. A failed read leaves that place unchanged.
 */
#include "document/archive.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mzrw::document {

void ArchiveWriter::writeU16(std::uint16_t value) {
  out_.push_back(static_cast<char>(value & 0xFF));
  out_.push_back(static_cast<char>(value >> 8));
}

void ArchiveWriter::writeU32(std::uint32_t value) {
  writeU16(static_cast<std::uint16_t>(value & 0xFFFF));
  writeU16(static_cast<std::uint16_t>(value >> 16));
}

// Up to 254 bytes the length takes one byte; from 255 on, 0xFF and a 16-bit length come first, so
// 300 bytes start with FF 2C 01. Too long a text is refused before anything is written.
bool ArchiveWriter::writeString(std::string_view text) {
  if (text.size() > kMaxArchiveString) return false;
  if (text.size() < 0xFF) {
    out_.push_back(static_cast<char>(text.size()));
  } else {
    out_.push_back(static_cast<char>(0xFF));
    writeU16(static_cast<std::uint16_t>(text.size()));
  }
  out_.append(text);
  return true;
}

ArchiveReader::ArchiveReader(int fd, std::uint64_t size)
    : total_(size), fd_(fd) {}

bool ArchiveReader::have(std::size_t count) {
  if (in_.size() - pos_ >= count) return true;
  if (fd_ < 0 || count > remaining()) return false;
  // Big blocks keep the system calls few; a block always holds the longest
  // string the form allows.
  constexpr std::size_t kBlock = std::size_t{1} << 20;
  const std::size_t kept = in_.size() - pos_;
  std::string next;
  next.reserve(std::max(kBlock, count));
  // The unread tail moves to the front of the new block, so an item that crosses the boundary lies
  // in one piece.
  next.append(in_.substr(pos_));
  base_ += pos_;
  pos_ = 0;
  const std::size_t wanted =
      static_cast<std::size_t>(std::min<std::uint64_t>(next.capacity(), total_ - base_));
  next.resize(wanted);
  std::size_t filled = kept;
  // read may return less than asked, so the loop goes on until the block is full or the input
  // ends.
  while (filled < wanted) {
    const ssize_t n = ::read(fd_, next.data() + filled, wanted - filled);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // A failure shortens total_ just as an early end does; readError_ tells them apart.
      readError_ = std::strerror(errno);
      break;
    }
    filled += static_cast<std::size_t>(n);
  }
  next.resize(filled);
  block_ = std::move(next);
  in_ = block_;
  // A file that shrank while it was read ends where its bytes end.
  if (filled < wanted) total_ = base_ + filled;
  return in_.size() >= count;
}

bool ArchiveReader::readU16(std::uint16_t& value) {
  if (!have(2)) return false;
  const auto lo = static_cast<unsigned char>(in_[pos_]);
  const auto hi = static_cast<unsigned char>(in_[pos_ + 1]);
  value = static_cast<std::uint16_t>(lo | (hi << 8));
  pos_ += 2;
  return true;
}

bool ArchiveReader::readI16(std::int16_t& value) {
  std::uint16_t raw = 0;
  if (!readU16(raw)) return false;
  value = static_cast<std::int16_t>(raw);
  return true;
}

bool ArchiveReader::readU32(std::uint32_t& value) {
  // Asking for all four bytes at once means neither half can fail after the other was consumed.
  if (!have(4)) return false;
  std::uint16_t lo = 0;
  std::uint16_t hi = 0;
  readU16(lo);
  readU16(hi);
  value = static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16);
  return true;
}

bool ArchiveReader::readString(std::string& text) {
  // The length and the bytes are in the block together, so that a failed
  // read can step back over the length.
  if (!have(1)) return false;
  std::size_t length = static_cast<unsigned char>(in_[pos_]);
  std::size_t head = 1;
  if (length == 0xFF) {
    // have may refill the block and reset pos_, so the indexes are worked out from pos_ again
    // after each call.
    if (!have(3)) return false;
    length = static_cast<unsigned char>(in_[pos_ + 1]) |
             (static_cast<std::size_t>(static_cast<unsigned char>(in_[pos_ + 2])) << 8);
    head = 3;
  }
  if (!have(head + length)) return false;
  text.assign(in_.substr(pos_ + head, length));
  pos_ += head + length;
  return true;
}

}  // namespace mzrw::document
