#include "document/ex_string_list.h"

#include <malloc.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <utility>

#include "document/archive.h"
#include "search/run_control.h"

namespace mzrw::document {
namespace {

// A length byte and CR LF: the smallest line the stored form can hold.
constexpr std::size_t kShortestStoredLine = 3;

std::int16_t clampedLength(std::size_t length) {
  constexpr auto kMax =
      static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max());
  return static_cast<std::int16_t>(std::min(length, kMax));
}

}  // namespace

CExStringList::CExStringList(const std::vector<std::string>& lines) : lines_(lines) {}

CExStringList::CExStringList(std::initializer_list<std::string_view> lines) {
  lines_.reserve(lines.size());
  for (std::string_view line : lines) lines_.emplace_back(line);
}

CExStringList::Position CExStringList::AddTail(std::string_view text) {
  // A valid cache stays exact, so a set that grows after it was shown still
  // reports its longest line.
  if (maxLength_ >= 0) {
    maxLength_ = std::max(maxLength_, clampedLength(text.size()));
  }
  lines_.emplace_back(text);
  return lines_.size() - 1;
}

void CExStringList::RemoveAll() {
  std::vector<std::string>().swap(lines_);
  maxLength_ = -1;
  malloc_trim(0);
}

std::int16_t CExStringList::GetMaxLength() const {
  if (maxLength_ == -1) {
    maxLength_ = 0;
    RescanMaxLength();
  }
  return maxLength_;
}

std::int16_t CExStringList::RescanMaxLength() const {
  std::int16_t longest = 0;
  for (const std::string& line : lines_) {
    longest = std::max(longest, clampedLength(line.size()));
  }
  maxLength_ = std::max(maxLength_, longest);
  return maxLength_;
}

void CExStringList::commit(Builder&& built) {
  lines_ = std::move(built.lines_);
  built.lines_.clear();
  maxLength_ = -1;
}

void CExStringList::Builder::reserve(std::size_t lines, std::size_t /*bytes*/) {
  lines_.reserve(lines);
}

void CExStringList::Builder::append(std::string_view line) { lines_.emplace_back(line); }

void CExStringList::Builder::appendLine(const CExStringList& source, Position pos) {
  append(source.line(pos));
}

std::vector<std::string> CExStringList::TakeLines() {
  maxLength_ = -1;
  return std::exchange(lines_, {});
}

void CExStringList::AssignLines(std::vector<std::string> lines) {
  lines_ = std::move(lines);
  maxLength_ = -1;
}

bool CExStringList::Store(ArchiveWriter& out, search::RunControl* run) const {
  if (lines_.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  for (const std::string& line : lines_) {
    if (line.size() > kMaxArchiveString) return false;
  }
  out.writeU32(static_cast<std::uint32_t>(lines_.size()));
  for (const std::string& line : lines_) {
    const bool written = out.writeString(line);
    assert(written);
    (void)written;
    if (run) run->PumpOneMessage();
  }
  return true;
}

bool CExStringList::Load(ArchiveReader& in, search::RunControl* run) {
  std::uint32_t count = 0;
  if (!in.readU32(count)) return false;
  // Every line takes at least its length byte and its CR LF, so a count
  // beyond a third of the remaining bytes is damage, not a reason to
  // allocate. This also bounds what a loaded file costs in memory: a few
  // dozen bytes a line, a dozen at most for each byte of the file.
  if (count > in.remaining() / kShortestStoredLine) return false;
  const std::size_t before = lines_.size();
  const std::int16_t maxLengthBefore = maxLength_;
  lines_.reserve(before + count);
  std::string line;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!in.readString(line) || !line.ends_with("\r\n")) {
      lines_.resize(before);
      maxLength_ = maxLengthBefore;
      return false;
    }
    AddTail(line);
    line.clear();
    if (run) run->PumpOneMessage();
  }
  return true;
}

}  // namespace mzrw::document
