// Reads a file the way a text-mode stream does: CR LF arrives as LF, a lone
// CR stays. Big blocks keep system calls few; lines come out in pieces of a
// bounded size, so even a line of many megabytes needs no more memory.
// The buffer keeps the text as it was read: only the CR of a piece that is
// handed out is dropped, so text that is looked at and skipped costs no
// conversion.
// A file in UTF-8, UTF-16 or EUC-JP arrives as CP932 bytes: the encoding is
// chosen per file from its first bytes, and a CP932 or ASCII file is handed
// on as it is, without decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/input_decoder.h"
#include "text/input_encoding.h"

namespace mzrw::platform {

// How a file was read, for the reports of a run.
struct ReadEncoding {
  text::FileEncoding encoding = text::FileEncoding::Cp932;
  bool byteOrderMark = false;
  // Read as CP932 by choice, though its start looks like this encoding.
  std::optional<text::FileEncoding> looksLike;
  text::DecodeCounts counts;

  // Worth a word to the user: read in another encoding than CP932, or
  // holding replacements or invalid sequences, or probably misread.
  bool noteworthy() const {
    return encoding != text::FileEncoding::Cp932 || looksLike.has_value() ||
           counts.replaced > 0 || counts.invalid > 0;
  }
};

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

  // The encoding files opened from now on are read in (default: CP932 as
  // it stands, with a look for UTF-8).
  void setInputEncoding(text::InputEncodingChoice choice) { choice_ = choice; }

  // What the open file was read as so far; settled once its first byte
  // >= 0x80 (or its byte order mark) has been read.
  ReadEncoding readEncoding() const;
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

  // The bytes of the last read where they are now: a look at the end of
  // the file (atEnd) may refill the buffer, which moves them to its front.
  // Shorter by what was given back.
  std::string_view lastPiece() const {
    return {buf_.get() + lastStart_, lastLength_};
  }

  // Gives back the last `count` bytes of the previous read, so that the next
  // read begins with them. `count` may not exceed that read's length.
  void unread(std::size_t count);

  // The bytes in memory and not yet read, for a caller that looks ahead;
  // valid until the next call of any reading member. A CR LF is still two
  // bytes here (whole lines skip the same either way); a CR is never part
  // of what a caller looks for.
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

  // Bytes of the file's text read or skipped so far, less those given back,
  // a CR LF counting as two: for progress displays, and as the place in the
  // file of buffered()'s first byte.
  std::uint64_t bytesRead() const { return base_ + pos_; }

  // The system's reason when reading failed part-way (the file then reads as
  // if it ended there); empty otherwise.
  const std::string& error() const { return error_; }

 private:
  // Moves the unread bytes to the front and reads more. Returns false when
  // nothing more could be added.
  bool fill();
  // Looks at the raw bytes of a read while the encoding is not settled;
  // may start a decoder. Returns the bytes of a byte order mark to skip.
  std::size_t settleEncoding(const char* data, std::size_t length);

  int fd_ = -1;
  std::unique_ptr<char[]> buf_;
  std::size_t pos_ = 0;  // first unread byte
  std::size_t end_ = 0;  // end of the bytes read
  std::uint64_t base_ = 0;  // place in the file's text of buf_[0]
  bool sourceDone_ = false;
  bool eof_ = false;
  std::size_t lastStart_ = 0;
  std::size_t lastLength_ = 0;  // as handed out, without a dropped CR
  // The last piece ended in a CR LF: its last byte is the CR, overwritten
  // by the LF, and the LF itself follows it.
  bool lastDroppedCr_ = false;
  std::string error_;

  text::InputEncodingChoice choice_ = text::InputEncodingChoice::Cp932;
  bool settling_ = true;       // no byte >= 0x80 seen yet
  std::uint64_t rawRead_ = 0;  // bytes read from the file
  std::optional<text::InputDecoder> decoder_;
  bool byteOrderMark_ = false;
  std::optional<text::FileEncoding> looksLike_;
  // The start of a character cut off at the end of the last read.
  char carry_[text::InputDecoder::kMaxCarry] = {};
  std::size_t carryLength_ = 0;
};

}  // namespace mzrw::platform
