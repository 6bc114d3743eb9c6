// The little-endian archive form of the work file: 16- and 32-bit words and
// strings with a one-byte length, or 0xFF and a 16-bit length from 255 on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace mzrw::document {

// The longest string the archive form can carry.
constexpr std::size_t kMaxArchiveString = 0xFFFF;

class ArchiveWriter {
 public:
  void writeU16(std::uint16_t value);
  void writeI16(std::int16_t value) { writeU16(static_cast<std::uint16_t>(value)); }
  void writeU32(std::uint32_t value);
  // False (nothing written) for strings longer than kMaxArchiveString.
  bool writeString(std::string_view text);

  const std::string& bytes() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Reads from a byte range it does not own, or from a file as it goes. Every
// read checks the remaining bytes; a failed read leaves the value untouched
// and returns false.
class ArchiveReader {
 public:
  explicit ArchiveReader(std::string_view bytes)
      : in_(bytes), total_(bytes.size()) {}
  // The `size` bytes of an open file, read in blocks as they are needed, so
  // that a big work file is never in memory whole beside what it loads.
  // The descriptor stays the caller's.
  ArchiveReader(int fd, std::uint64_t size);

  bool readU16(std::uint16_t& value);
  bool readI16(std::int16_t& value);
  bool readU32(std::uint32_t& value);
  bool readString(std::string& text);

  std::size_t offset() const { return static_cast<std::size_t>(base_ + pos_); }
  std::size_t remaining() const {
    return static_cast<std::size_t>(total_ - (base_ + pos_));
  }
  // The system's reason when reading the file failed part-way; empty
  // otherwise.
  const std::string& readError() const { return readError_; }

 private:
  // True when `count` bytes follow the read position in `in_`, reading
  // more of the file if needed.
  bool have(std::size_t count);

  std::string_view in_;
  std::size_t pos_ = 0;      // in in_
  std::uint64_t base_ = 0;   // offset of in_ in the whole input
  std::uint64_t total_ = 0;  // bytes of the whole input
  int fd_ = -1;
  std::string block_;  // the part of the file in memory
  std::string readError_;
};

}  // namespace mzrw::document
