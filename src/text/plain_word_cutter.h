// The words of the plain rule over many lines at once. WordTokenizer cuts
// one zero-terminated piece a byte at a time; a word list visits every byte
// of a corpus, so this cutter classifies 64 bytes a step into bit masks
// (separators, lead bytes, letters, digits) and finds the words' ends from
// them, with the same result as the tokenizer run on each piece alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace mzrw::text {

// Where the last whole piece of `text` ends, `text` beginning a piece: a
// piece ends after a line feed, or after `pieceBytes` bytes of a line
// without one. 0 when no piece ends inside `text`.
std::size_t wholePiecesEnd(std::string_view text, std::size_t pieceBytes);

class PlainWordCutter {
 public:
  // Pieces are cut as the text reader hands them out: at each line feed,
  // and every `pieceBytes` bytes of a longer line.
  explicit PlainWordCutter(std::size_t pieceBytes);

  // Cuts the words of `text`, which begins a piece and ends one (less than
  // 4 GiB). Each piece is cut as the tokenizer cuts it alone: a NUL byte
  // ends its text, a word never runs into the next piece, a lead byte that
  // ends a piece stands alone. With `folded` (text.size() bytes), the bytes
  // of every word are also written there with ASCII letters in lower case,
  // the second byte of a double-byte character untouched.
  void cut(std::string_view text, char* folded);

  // The words of the last cut in text order: word k is the bytes
  // [begins()[k], ends()[k]) of its text, never empty.
  std::size_t count() const { return count_; }
  const std::uint32_t* begins() const { return begins_.get(); }
  const std::uint32_t* ends() const { return ends_.get(); }

  // The same cut without vector instructions, whatever the processor: the
  // form for other processors, and a reference for tests.
  void cutPortable(std::string_view text, char* folded);

 private:
  void reserve(std::size_t textBytes);

  std::size_t pieceBytes_;
  std::unique_ptr<std::uint32_t[]> begins_;
  std::unique_ptr<std::uint32_t[]> ends_;
  std::size_t capacity_ = 0;
  std::size_t count_ = 0;
};

}  // namespace mzrw::text
