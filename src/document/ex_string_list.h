// The ordered list of CP932 lines that holds one result set. Every stored
// line ends in "\r\n".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

class ArchiveReader;
class ArchiveWriter;

class CExStringList {
 public:
  using Position = std::size_t;
  using const_iterator = std::vector<std::string>::const_iterator;

  // Returns the index of the new line.
  Position AddTail(std::string text);
  // Empties the list, gives its memory back and forgets the maximum length.
  void RemoveAll();

  std::size_t GetCount() const { return lines_.size(); }
  bool IsEmpty() const { return lines_.empty(); }
  const std::string& at(Position pos) const { return lines_.at(pos); }
  const_iterator begin() const { return lines_.begin(); }
  const_iterator end() const { return lines_.end(); }
  const std::vector<std::string>& lines() const { return lines_; }

  // Length in bytes of the longest line (line end included), computed only
  // while the cache holds -1. Lengths beyond 32767 count as 32767.
  std::int16_t GetMaxLength() const;
  // Scans every line and raises the cache to the longest found; never lowers.
  std::int16_t RescanMaxLength() const;

  // For producers that reorder a whole set: take the lines out, put them
  // back. Putting back forgets the maximum length.
  std::vector<std::string> TakeLines();
  void AssignLines(std::vector<std::string> lines);

  // Stored form: a 32-bit count, then every line as an archive string.
  // Store fails (nothing appended) when a line is longer than the archive
  // form allows or the list holds more than 2^32 - 1 lines.
  bool Store(ArchiveWriter& out, search::RunControl* run = nullptr) const;
  // Appends the stored lines to the existing ones. On a truncated or damaged
  // input (a line that does not end in CR LF among the damage) it returns
  // false and the list is as it was before the call.
  bool Load(ArchiveReader& in, search::RunControl* run = nullptr);

 private:
  std::vector<std::string> lines_;
  mutable std::int16_t maxLength_ = -1;
};

}  // namespace mzrw::document
