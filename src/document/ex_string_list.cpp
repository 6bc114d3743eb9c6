#include "document/ex_string_list.h"

#include <malloc.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>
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

// A store of the picked lines of `base`, in their order.
std::shared_ptr<LineStore> copyPicks(const LineStore& base,
                                     const std::vector<std::uint32_t>& picks) {
  auto copy = std::make_shared<LineStore>();
  copy->reserveLines(picks.size());
  for (std::uint32_t pick : picks) copy->append(base.line(pick));
  return copy;
}

}  // namespace

CExStringList::CExStringList(std::initializer_list<std::string_view> lines) {
  Builder built;
  for (std::string_view line : lines) built.append(line);
  commit(std::move(built));
}

std::string_view CExStringList::at(Position pos) const {
  if (pos >= size()) throw std::out_of_range("CExStringList::at");
  return line(pos);
}

void CExStringList::ownLines() {
  if (base_) {
    store_ = copyPicks(*base_, picks_);
    count_ = picks_.size();
    base_.reset();
    std::vector<std::uint32_t>().swap(picks_);
    return;
  }
  if (!store_) {
    store_ = std::make_shared<LineStore>();
    count_ = 0;
    return;
  }
  if (store_->size() == count_) return;
  // A copy of this list appended to the shared store: copy what is ours.
  auto own = std::make_shared<LineStore>();
  own->reserveLines(count_);
  for (std::size_t i = 0; i < count_; ++i) own->append(store_->line(i));
  store_ = std::move(own);
}

CExStringList::Position CExStringList::AddTail(std::string_view text) {
  ownLines();
  store_->append(text);
  ++count_;
  // A valid cache stays exact, so a set that grows after it was shown still
  // reports its longest line.
  if (maxLength_ >= 0) {
    maxLength_ = std::max(maxLength_, clampedLength(text.size()));
  }
  return count_ - 1;
}

void CExStringList::AddTailAll(std::string&& bytes, std::span<const std::uint32_t> lengths) {
  ownLines();
  store_->adopt(std::move(bytes), lengths);
  count_ += lengths.size();
  if (maxLength_ >= 0) {
    for (std::uint32_t length : lengths) maxLength_ = std::max(maxLength_, clampedLength(length));
  }
}

void CExStringList::RemoveAll() {
  store_.reset();
  count_ = 0;
  base_.reset();
  std::vector<std::uint32_t>().swap(picks_);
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
  for (std::string_view line : *this) {
    longest = std::max(longest, clampedLength(line.size()));
  }
  maxLength_ = std::max(maxLength_, longest);
  return maxLength_;
}

void CExStringList::commit(Builder&& built) {
  store_ = std::move(built.store_);
  count_ = store_ ? store_->size() : 0;
  base_ = std::move(built.base_);
  picks_ = std::move(built.picks_);
  built.store_.reset();
  built.base_.reset();
  built.picks_.clear();
  maxLength_ = -1;
}

void CExStringList::Builder::reserve(std::size_t lines, std::size_t /*bytes*/) {
  if (base_) {
    picks_.reserve(lines);
  } else if (store_) {
    store_->reserveLines(lines);
  } else {
    hint_ = lines;  // taken up once the first line shows what this builds
  }
}

void CExStringList::Builder::ownLines() {
  if (base_) {
    store_ = copyPicks(*base_, picks_);
    base_.reset();
    std::vector<std::uint32_t>().swap(picks_);
  }
  if (store_) return;
  store_ = std::make_shared<LineStore>();
  store_->reserveLines(std::exchange(hint_, 0));
}

void CExStringList::Builder::append(std::string_view line) {
  ownLines();
  store_->append(line);
}

void CExStringList::Builder::appendLine(const CExStringList& source, Position pos) {
  assert(pos < source.size());
  const std::shared_ptr<const LineStore> from =
      source.base_ ? source.base_ : std::shared_ptr<const LineStore>(source.store_);
  const std::size_t at = source.base_ ? source.picks_[pos] : pos;
  // A builder that holds no line of its own picks lines of one store.
  const bool picking = base_ ? base_ == from : !store_;
  if (!picking || at > std::numeric_limits<std::uint32_t>::max()) {
    append(source.line(pos));
    return;
  }
  if (!base_) {
    base_ = from;
    picks_.reserve(std::exchange(hint_, 0));
  }
  picks_.push_back(static_cast<std::uint32_t>(at));
}

bool CExStringList::Store(ArchiveWriter& out, search::RunControl* run) const {
  if (size() > std::numeric_limits<std::uint32_t>::max()) return false;
  for (std::string_view line : *this) {
    if (line.size() > kMaxArchiveString) return false;
  }
  out.writeU32(static_cast<std::uint32_t>(size()));
  for (std::string_view line : *this) {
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
  // bytes of index a line, two for each byte of the file at most.
  if (count > in.remaining() / kShortestStoredLine) return false;
  ownLines();
  const std::size_t before = count_;
  const std::int16_t maxLengthBefore = maxLength_;
  store_->reserveLines(count);
  std::string line;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!in.readString(line) || !line.ends_with("\r\n")) {
      store_->truncate(before);
      count_ = before;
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
