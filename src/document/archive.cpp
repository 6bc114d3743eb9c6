#include "document/archive.h"

namespace mzrw::document {

void ArchiveWriter::writeU16(std::uint16_t value) {
  out_.push_back(static_cast<char>(value & 0xFF));
  out_.push_back(static_cast<char>(value >> 8));
}

void ArchiveWriter::writeU32(std::uint32_t value) {
  writeU16(static_cast<std::uint16_t>(value & 0xFFFF));
  writeU16(static_cast<std::uint16_t>(value >> 16));
}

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

bool ArchiveReader::readU16(std::uint16_t& value) {
  if (remaining() < 2) return false;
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
  if (remaining() < 4) return false;
  std::uint16_t lo = 0;
  std::uint16_t hi = 0;
  readU16(lo);
  readU16(hi);
  value = static_cast<std::uint32_t>(lo) | (static_cast<std::uint32_t>(hi) << 16);
  return true;
}

bool ArchiveReader::readString(std::string& text) {
  const std::size_t start = pos_;
  if (remaining() < 1) return false;
  std::size_t length = static_cast<unsigned char>(in_[pos_]);
  ++pos_;
  if (length == 0xFF) {
    std::uint16_t wide = 0;
    if (!readU16(wide)) {
      pos_ = start;
      return false;
    }
    length = wide;
  }
  if (remaining() < length) {
    pos_ = start;
    return false;
  }
  text.assign(in_.substr(pos_, length));
  pos_ += length;
  return true;
}

}  // namespace mzrw::document
