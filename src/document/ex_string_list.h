// The ordered list of CP932 lines that holds one result set. Every stored
// line ends in "\r\n".
//
// Lines are handed out as views; how they are stored is this class's own
// business. A view stays valid until the list is changed by anything but
// AddTail (RemoveAll, commit, Load that fails, assignment).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/line_iterator.h"
#include "document/line_store.h"

namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

class ArchiveReader;
class ArchiveWriter;

class CExStringList {
 public:
  using Position = std::size_t;
  class Builder;

  using const_iterator = LineIterator<CExStringList>;

  CExStringList() = default;
  CExStringList(std::initializer_list<std::string_view> lines);

  // Returns the index of the new line.
  Position AddTail(std::string_view text);
  // Appends the lines cut from `bytes` back to back (line i is the next
  // lengths[i] bytes; they add up to bytes.size()), keeping the buffer
  // instead of copying each line out of it. Throws std::bad_alloc with the
  // list as it was.
  void AddTailAll(std::string&& bytes, std::span<const std::uint32_t> lengths);
  // Empties the list, gives its memory back and forgets the maximum length.
  void RemoveAll();

  std::size_t GetCount() const { return size(); }
  std::size_t size() const { return base_ ? picks_.size() : count_; }
  bool IsEmpty() const { return size() == 0; }
  bool empty() const { return size() == 0; }
  // Line `pos`; `pos` must be below the count.
  std::string_view line(Position pos) const {
    return base_ ? base_->line(picks_[pos]) : store_->line(pos);
  }
  // Line `pos`; throws std::out_of_range past the end.
  std::string_view at(Position pos) const;
  std::string_view operator[](Position pos) const { return line(pos); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  // Length in bytes of the longest line (line end included), computed only
  // while the cache holds -1. Lengths beyond 32767 count as 32767.
  std::int16_t GetMaxLength() const;
  // Scans every line and raises the cache to the longest found; never lowers.
  std::int16_t RescanMaxLength() const;

  // Replaces every line by what `built` holds and forgets the maximum
  // length. The builder may read this very list while it is filled.
  void commit(Builder&& built);

  // Stored form: a 32-bit count, then every line as an archive string.
  // Store fails (nothing appended) when a line is longer than the archive
  // form allows or the list holds more than 2^32 - 1 lines.
  bool Store(ArchiveWriter& out, search::RunControl* run = nullptr) const;
  // Appends the stored lines to the existing ones. On a truncated or damaged
  // input (a line that does not end in CR LF among the damage) it returns
  // false and the list is as it was before the call.
  bool Load(ArchiveReader& in, search::RunControl* run = nullptr);

 private:
  // Makes store_ hold exactly this list's lines, with room to append.
  void ownLines();

  // Either the list's own lines: the first count_ lines of store_, which a
  // copy of the list or a selection may share (a list appends in place only
  // while nobody appended behind its back); or a selection: the lines picks_
  // names in base_, as a sort or a refine leaves them.
  std::shared_ptr<LineStore> store_;
  std::size_t count_ = 0;
  std::shared_ptr<const LineStore> base_;
  std::vector<std::uint32_t> picks_;
  mutable std::int16_t maxLength_ = -1;
};

// Gathers the lines of a new set aside; CExStringList::commit swaps them in
// whole, so a producer that runs out of memory leaves the old set.
class CExStringList::Builder {
 public:
  // A hint: about `lines` lines of `bytes` bytes in all will come.
  void reserve(std::size_t lines, std::size_t bytes);
  void append(std::string_view line);
  // Line `pos` of `source`, which may be shared rather than copied: the
  // source may be changed or emptied afterwards.
  void appendLine(const CExStringList& source, Position pos);
  std::size_t size() const { return base_ ? picks_.size() : (store_ ? store_->size() : 0); }
  bool empty() const { return size() == 0; }

 private:
  friend class CExStringList;
  // Turns a selection into lines of its own, to append other lines.
  void ownLines();

  std::shared_ptr<LineStore> store_;
  std::shared_ptr<const LineStore> base_;
  std::vector<std::uint32_t> picks_;
  std::size_t hint_ = 0;
};

}  // namespace mzrw::document
