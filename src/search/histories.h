// The seven most-recent-first lists of what the user searched for and
// where, their slots in the settings file, and the step every search start
// takes to store its inputs.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

struct SearchRequest;

// In the order the histories are loaded and saved.
enum class HistoryKind {
  Keyword1,
  Keyword2,
  Filename,
  Directory,
  ResFile,
  ResFileDir,
  Extraction,
};
inline constexpr std::size_t kHistoryKindCount = 7;
// Keys A to Z: only the 26 most recent entries survive a restart.
inline constexpr std::size_t kStoredHistorySlots = 26;

struct HistorySlots {
  HistoryKind kind;
  const char* section;
  const char* stem;  // key = stem + letter
};
std::span<const HistorySlots> historySlots();

// Entries most recent first, none empty, no two equal ignoring case. In
// memory a history may grow past the stored slots while the program runs.
class Histories {
 public:
  const std::vector<std::string>& entries(HistoryKind kind) const {
    return lists_[index(kind)];
  }
  std::vector<std::string>& entries(HistoryKind kind) {
    return lists_[index(kind)];
  }

 private:
  static std::size_t index(HistoryKind kind) {
    return static_cast<std::size_t>(kind);
  }
  std::array<std::vector<std::string>, kHistoryKindCount> lists_;
};

// True when the texts are equal ignoring ASCII letter case.
bool sameHistoryEntry(std::string_view a, std::string_view b);

// Fills every history from its 26 keys in stored order, skipping empty
// values and values equal ignoring case to one already taken.
void LoadHistories(const settings::Profile& profile, Histories& histories);

// Moves an entry equal to `text` ignoring case to the head, keeping its own
// stored letter case, or puts `text` at the head. Empty text is not kept.
void RecordInHistory(Histories& histories, HistoryKind kind,
                     std::string_view text);

// Writes the first 26 entries of every history to the keys A, B, ...; keys
// past the last entry keep what they held.
void SaveHistories(settings::Profile& profile, const Histories& histories);

// Every search and refine start: section Setting from the request, the
// inputs recorded in their histories (keyword 1 and 2 only when asked, and
// keyword 2 only when given), the histories written, and the file flushed.
// False with the system's reason in `error` when the flush fails.
bool SaveSearchSettings(settings::Profile& profile,
                        const SearchRequest& request, Histories& histories,
                        bool recordKeyword1, bool recordKeyword2,
                        std::string* error = nullptr);

// What a history's pick list shows: the entries without empty ones and
// without repeats ignoring case (the first kept), sorted as a sorted list
// box sorts them (ignoring ASCII case, then by bytes).
std::vector<std::string> historyPickList(const std::vector<std::string>& entries);

}  // namespace mzrw::search
