// The bytes of a set's lines, back to back in large chunks, with a compact
// index: about four bytes a line beyond the line's own bytes.
//
// Lines only ever grow at the end, and a chunk never moves, so a view of a
// line stays valid while lines are appended. The logical position of a line
// is the sum of the lengths of the lines before it; the index keeps one
// 64-bit position per block of lines and a 32-bit distance from it per line.
// Each block also names the chunk of its first line, so finding a line's
// bytes costs no search unless its block spans chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mzrw::document {

class LineStore {
 public:
  // `farDistance`: distances from a block's position at or beyond it are
  // kept aside (only blocks of lines of megabytes reach 4 GiB); tests make
  // it small.
  explicit LineStore(std::uint64_t farDistance = kFarDistance,
                     std::size_t firstChunk = kFirstChunk);

  std::size_t size() const { return offsets_.size(); }
  bool empty() const { return offsets_.empty(); }
  std::string_view line(std::size_t i) const {
    // Inline for the usual line: not the last of its block, near the
    // block's position, in the chunk of the block's first line.
    const std::size_t next = i + 1;
    if (next < offsets_.size() && (next & kBlockMask) != 0) {
      const std::uint32_t from = offsets_[i];
      const std::uint32_t to = offsets_[next];
      // Distances only grow within a block, so a near end has a near start.
      if (to != kFarMark) {
        const Block& block = blocks_[i >> kBlockShift];
        const std::uint64_t start = block.start + from;
        const std::size_t c = block.chunk;
        if (c + 1 == chunks_.size() || chunks_[c + 1].start > start) {
          const Chunk& chunk = chunks_[c];
          return {chunk.bytes() + (start - chunk.start), to - from};
        }
      }
    }
    return lineAnyhow(i);
  }
  // Bytes of all lines together.
  std::uint64_t bytes() const { return bytes_; }

  void append(std::string_view line);
  // Appends lines cut from `bytes` back to back (line i is the next
  // lengths[i] bytes; the lengths add up to bytes.size()), keeping the
  // buffer as a chunk of its own instead of copying it. On failure
  // (memory) the store is as it was.
  void adopt(std::string&& bytes, std::span<const std::uint32_t> lengths);
  // A hint: about `lines` more lines will come.
  void reserveLines(std::size_t lines);
  // Drops the lines from `count` on.
  void truncate(std::size_t count);

 private:
  static constexpr std::uint64_t kFarDistance = 0xFFFFFFFFu;
  static constexpr std::size_t kFirstChunk = 16 * 1024;
  static constexpr std::size_t kLargestChunk = 16 * 1024 * 1024;
  static constexpr unsigned kBlockShift = 10;
  static constexpr std::size_t kBlockMask = (std::size_t{1} << kBlockShift) - 1;
  // The distance that stands for "kept aside".
  static constexpr std::uint32_t kFarMark = 0xFFFFFFFFu;

  // Below this an adopted buffer is copied: a short string keeps its bytes
  // inside the object, which moves.
  static constexpr std::size_t kLeastAdopted = 256;

  struct Chunk {
    std::unique_ptr<char[]> data;
    std::string adopted;  // instead of data: a buffer taken over whole
    std::size_t capacity = 0;
    std::size_t used = 0;
    std::uint64_t start = 0;  // logical position of its first byte

    char* bytes() { return data ? data.get() : adopted.data(); }
    const char* bytes() const { return data ? data.get() : adopted.data(); }
  };

  struct Block {
    std::uint64_t start;  // logical position of its first line
    std::uint32_t chunk;  // the chunk that holds its first line
  };

  std::string_view lineAnyhow(std::size_t i) const;
  std::uint64_t position(std::size_t i) const;
  // The bytes at `position`, a line of block `block` begins there.
  const char* address(std::size_t block, std::uint64_t position) const;
  // Opens a block at the next line, which goes to the last chunk.
  void openBlock();
  char* room(std::size_t length);
  // Indexes the next line, of `length` bytes, whose bytes are in place;
  // the index has room for it and it is not far from its block.
  void indexNext(std::size_t length);

  std::uint64_t farDistance_;
  std::size_t nextChunk_;
  std::vector<Chunk> chunks_;
  std::vector<Block> blocks_;
  std::vector<std::uint32_t> offsets_;
  std::vector<std::pair<std::size_t, std::uint64_t>> far_;  // line, position
  std::uint64_t bytes_ = 0;
};

}  // namespace mzrw::document
