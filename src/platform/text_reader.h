// Reads a file the way a text-mode stream does: CR LF arrives as LF, a lone
// CR stays. Big blocks keep system calls few; lines come out in pieces of a
// bounded size, so even a line of many megabytes needs no more memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mzrw::platform {

class TextReader {
 public:
  static constexpr std::size_t kBlockSize = 256 * 1024;
  // The longest piece readPiece hands out in one call.
  static constexpr std::size_t kMaxPiece = 64 * 1024;

  TextReader();
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens a native path for reading. Only regular files open: a directory,
  // a device, a FIFO or an unreadable file fails, and `error` then receives
  // the reason (the system's text where there is one).
  bool open(const std::string& nativePath, std::string* error = nullptr);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Like fgets: stores at most n - 1 bytes, or up to and including the first
  // line feed, followed by a zero byte. Returns the number of bytes stored
  // (0 at the end of the file). 1 <= n <= kMaxPiece + 1.
  std::size_t read(char* buf, std::size_t n);

  // The same without copying: at most `maxBytes` bytes, or up to and including
  // the first line feed. The view stays valid until the next call of any
  // reading member; it is empty at the end of the file.
  std::string_view readPiece(std::size_t maxBytes);

  // Gives back the last `count` bytes of the previous read, so that the next
  // read begins with them. `count` may not exceed that read's length.
  void unread(std::size_t count);

  // The converted bytes that are in memory and not yet read, for a caller
  // that looks ahead; valid until the next call of any reading member.
  std::string_view buffered() const {
    return {buf_.get() + pos_, end_ - pos_};
  }

  // Moves past the first `count` bytes of buffered() as if they had been
  // read; they cannot be given back.
  void skip(std::size_t count);

  // True once a read has met the end of the file (as feof).
  bool eof() const { return eof_; }

  // True when no byte is left to read; may fill the block to find out.
  bool atEnd();

  // Bytes delivered to the caller so far (after CR LF became LF, less the
  // bytes given back): for progress displays.
  std::uint64_t bytesRead() const { return delivered_; }

  // The system's reason when reading failed part-way (the file then reads as
  // if it ended there); empty otherwise.
  const std::string& error() const { return error_; }

 private:
  // Moves the unread bytes to the front and reads more. Returns false when
  // nothing more could be added.
  bool fill();

  int fd_ = -1;
  std::unique_ptr<char[]> buf_;
  std::size_t pos_ = 0;  // first unread byte
  std::size_t end_ = 0;  // end of the converted bytes
  bool pendingCr_ = false;  // a CR at a block's end, waiting for the next byte
  bool sourceDone_ = false;
  bool eof_ = false;
  std::size_t lastLength_ = 0;
  std::uint64_t delivered_ = 0;
  std::string error_;
};

}  // namespace mzrw::platform
