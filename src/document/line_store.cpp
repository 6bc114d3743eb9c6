/*
 * Appends lines to large chunks and finds them again through a two-level index: offsets_ holds a
 * line's distance from the start of its block of 1024 lines, blocks_ holds that start and its
 * chunk. No lengths are stored; a line ends where the next begins, or at bytes_ for the last.
 * append copies a line in, adopt can take over a whole buffer, and truncate cuts chunks and index
 * back together. Reading turns a line number into a logical position, then that into an address. A
 * chunk must be in place before openBlock records its number.
 */
#include "document/line_store.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace mzrw::document {
// Distances from farDistance_ on go to far_, so capping it at kFarMark keeps a real distance from
// being taken for the mark. A first size of at least 1 lets the doubling in room take effect.
LineStore::LineStore(std::uint64_t farDistance, std::size_t firstChunk)
    : farDistance_(std::min<std::uint64_t>(farDistance, kFarMark)),
      nextChunk_(std::max<std::size_t>(firstChunk, 1)) {}

std::uint64_t LineStore::position(std::size_t i) const {
  if (i == offsets_.size()) return bytes_;
  const std::uint32_t distance = offsets_[i];
  if (distance != kFarMark) return blocks_[i >> kBlockShift].start + distance;
  // far_ stays sorted by line number, because entries are added and dropped only at its end.
  const auto found = std::lower_bound(
      far_.begin(), far_.end(), i,
      [](const std::pair<std::size_t, std::uint64_t>& entry, std::size_t line) {
        return entry.first < line;
      });
  assert(found != far_.end() && found->first == i);
  return found->second;
}

const char* LineStore::address(std::size_t block, std::uint64_t at) const {
  // The last chunk that starts at or before `at` holds the line: a line
  // never crosses from one chunk into the next. It lies between the chunk
  // of the block's first line and that of the next block's.
  const std::size_t first = blocks_[block].chunk;
  std::size_t found = first;
  if (first + 1 < chunks_.size() && chunks_[first + 1].start <= at) {
    const std::size_t last =
        block + 1 < blocks_.size() ? blocks_[block + 1].chunk : chunks_.size() - 1;
    const auto begin = chunks_.begin() + static_cast<std::ptrdiff_t>(first + 1);
    const auto end = chunks_.begin() + static_cast<std::ptrdiff_t>(last + 1);
    // Finds the first chunk that starts after `at`; the one before it is wanted. With chunk starts
    // 0, 100 and 250, position 120 lies in the second chunk.
    const auto it = std::upper_bound(begin, end, at,
                                     [](std::uint64_t p, const Chunk& c) { return p < c.start; });
    found = static_cast<std::size_t>(it - chunks_.begin()) - 1;
  }
  const Chunk& chunk = chunks_[found];
  assert(chunk.start <= at && at - chunk.start <= chunk.used);
  return chunk.bytes() + (at - chunk.start);
}

std::string_view LineStore::lineAnyhow(std::size_t i) const {
  assert(i < offsets_.size());
  const std::uint64_t start = position(i);
  const std::uint64_t end = position(i + 1);
  return {address(i >> kBlockShift, start), static_cast<std::size_t>(end - start)};
}

void LineStore::openBlock() {
  assert(!chunks_.empty() && chunks_.size() - 1 <= UINT32_MAX);
  blocks_.push_back({bytes_, static_cast<std::uint32_t>(chunks_.size() - 1)});
}

char* LineStore::room(std::size_t length) {
  if (!chunks_.empty()) {
    Chunk& last = chunks_.back();
    if (last.capacity - last.used >= length) return last.bytes() + last.used;
  }
  // The rest of a full chunk stays unused: at most one line's worth.
  const std::size_t capacity = std::max(length, nextChunk_);
  Chunk chunk;
  chunk.data.reset(new char[capacity]);
  chunk.capacity = capacity;
  chunk.start = bytes_;
  chunks_.push_back(std::move(chunk));
  // By default sizes double from 16 KiB up to 16 MiB; a larger first size is kept, not lowered.
  nextChunk_ = std::min(nextChunk_ * 2, std::max(kLargestChunk, nextChunk_));
  return chunks_.back().data.get();
}

// Everything that can throw comes before the copy. A failure takes back the index entries and
// leaves bytes_ unchanged; at worst an empty chunk remains at the end, which the next append can
// use.
void LineStore::append(std::string_view text) {
  char* to = room(text.size());
  const std::size_t i = offsets_.size();
  const bool newBlock = (i & kBlockMask) == 0;
  if (newBlock) openBlock();
  try {
    const std::uint64_t distance = bytes_ - blocks_.back().start;
    if (distance >= farDistance_) {
      far_.emplace_back(i, bytes_);
      try {
        offsets_.push_back(kFarMark);
      } catch (...) {
        far_.pop_back();
        throw;
      }
    } else {
      offsets_.push_back(static_cast<std::uint32_t>(distance));
    }
  } catch (...) {
    if (newBlock) blocks_.pop_back();
    throw;
  }
  if (!text.empty()) std::memcpy(to, text.data(), text.size());
  chunks_.back().used += text.size();
  bytes_ += text.size();
}

void LineStore::indexNext(std::size_t length) {
  const std::size_t i = offsets_.size();
  if ((i & kBlockMask) == 0) openBlock();
  offsets_.push_back(static_cast<std::uint32_t>(bytes_ - blocks_.back().start));
  bytes_ += length;
}

void LineStore::adopt(std::string&& bytes, std::span<const std::uint32_t> lengths) {
  const std::uint64_t blockStart =
      (offsets_.size() & kBlockMask) == 0 || blocks_.empty() ? bytes_ : blocks_.back().start;
  // No line can then lie as far from its block's position as the side
  // table is for; nor does a short buffer pay for a chunk of its own.
  if (bytes.size() < kLeastAdopted || bytes_ + bytes.size() - blockStart >= farDistance_) {
    std::size_t at = 0;
    const std::size_t before = offsets_.size();
    try {
      for (std::uint32_t length : lengths) {
        append(std::string_view(bytes).substr(at, length));
        at += length;
      }
    } catch (...) {
      truncate(before);
      throw;
    }
    return;
  }
  // Grown as push_back would, so that a store adopting a buffer per file
  // does not copy its index each time.
  const auto grow = [](auto& v, std::size_t size) {
    if (v.capacity() < size) v.reserve(std::max(size, 2 * v.capacity()));
  };
  const std::size_t lines = offsets_.size() + lengths.size();
  grow(offsets_, lines);
  grow(blocks_, (lines >> kBlockShift) + 1);
  grow(chunks_, chunks_.size() + 1);
  Chunk chunk;
  chunk.capacity = bytes.size();
  chunk.used = bytes.size();
  chunk.start = bytes_;
  // Moving a string this long hands over its heap buffer, so the bytes also stay put when chunks_
  // later reallocates.
  chunk.adopted = std::move(bytes);
  chunks_.push_back(std::move(chunk));
  // The index was grown before the buffer was taken over, so nothing here allocates and no failure
  // can leave the lines half indexed.
  for (std::uint32_t length : lengths) indexNext(length);
  assert(bytes_ == chunks_.back().start + chunks_.back().used);
}

void LineStore::reserveLines(std::size_t lines) {
  offsets_.reserve(offsets_.size() + lines);
  blocks_.reserve(((offsets_.size() + lines) >> kBlockShift) + 1);
}

void LineStore::truncate(std::size_t count) {
  if (count >= offsets_.size()) return;
  // Must be read before the index shrinks: the new end is the start of the first dropped line.
  const std::uint64_t end = position(count);
  offsets_.resize(count);
  // Rounds up to whole blocks: 2048 lines keep 2 blocks, 2049 keep 3.
  blocks_.resize((count + kBlockMask) >> kBlockShift);
  while (!far_.empty() && far_.back().first >= count) far_.pop_back();
  while (!chunks_.empty() && chunks_.back().start > end) chunks_.pop_back();
  // A chunk that starts exactly at `end` stays with nothing used, and later lines can fill it.
  if (!chunks_.empty()) chunks_.back().used = static_cast<std::size_t>(end - chunks_.back().start);
  bytes_ = end;
}

}  // namespace mzrw::document
