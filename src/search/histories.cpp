/*
 * Keeps the search histories in the settings profile and in memory. One table ties each history
 * kind to its section and key stem, and both loading and saving walk it, so what one writes the
 * other finds again. Recording changes only the lists in memory; SaveSearchSettings puts the steps
 * in order: settings, recording, writing the lists, then the flush. One comparison that ignores
 * ASCII case decides what counts as a repeat throughout.
 */
#include "search/histories.h"

#include <algorithm>
#include <iterator>

#include "search/search_request.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {
namespace {

// The lists are looked up by `kind`, not by row, so the row order only sets the order of loading
// and saving. Changing a section or stem cuts a history off from the keys already stored.
constexpr HistorySlots kSlots[] = {
    {HistoryKind::Keyword1, "History", "Keyword1"},
    {HistoryKind::Keyword2, "History", "Keyword2"},
    {HistoryKind::Filename, "FileHistory", "Filename"},
    {HistoryKind::Directory, "FileHistory", "Directory"},
    {HistoryKind::ResFile, "ResFileHistory", "ResFile"},
    {HistoryKind::ResFileDir, "ResFileHistory", "ResFileDir"},
    {HistoryKind::Extraction, "Extraction", "Keyword"},
};
static_assert(std::size(kSlots) == kHistoryKindCount);

// Slot 0 of stem "Keyword1" gives "Keyword1A" and slot 25 gives "Keyword1Z". The slot must stay
// below 26, or the key would end in a character that is not a letter.
std::string slotKey(const HistorySlots& slots, std::size_t slot) {
  std::string key = slots.stem;
  key += static_cast<char>('A' + slot);
  return key;
}

bool holds(const std::vector<std::string>& entries, std::string_view text) {
  return std::any_of(entries.begin(), entries.end(),
                     [text](const std::string& entry) {
                       return sameHistoryEntry(entry, text);
                     });
}

}  // namespace

std::span<const HistorySlots> historySlots() { return kSlots; }

bool sameHistoryEntry(std::string_view a, std::string_view b) {
  return text::CompareFoldedAscii(a, b) == 0;
}

void LoadHistories(const settings::Profile& profile, Histories& histories) {
  for (const HistorySlots& slots : kSlots) {
    std::vector<std::string>& entries = histories.entries(slots.kind);
    entries.clear();
    for (std::size_t slot = 0; slot < kStoredHistorySlots; ++slot) {
      std::string value =
          profile.GetProfileString(slots.section, slotKey(slots, slot));
      // An empty or repeated slot is passed over and the loop goes on, so a gap at key B does not
      // hide the entry at key C.
      if (value.empty() || holds(entries, value)) continue;
      entries.push_back(std::move(value));
    }
  }
}

void RecordInHistory(Histories& histories, HistoryKind kind,
                     std::string_view text) {
  if (text.empty()) return;
  std::vector<std::string>& entries = histories.entries(kind);
  const auto found = std::find_if(
      entries.begin(), entries.end(),
      [text](const std::string& entry) { return sameHistoryEntry(entry, text); });
  if (found != entries.end()) {
    // Only the range from the head to the found entry turns: with a, b, c, d and a match on c the
    // list becomes c, a, b, d. The stored spelling stays, not that of `text`.
    std::rotate(entries.begin(), found, std::next(found));
    return;
  }
  entries.insert(entries.begin(), std::string(text));
}

void SaveHistories(settings::Profile& profile, const Histories& histories) {
  for (const HistorySlots& slots : kSlots) {
    const std::vector<std::string>& entries = histories.entries(slots.kind);
    const std::size_t count = std::min(entries.size(), kStoredHistorySlots);
    for (std::size_t slot = 0; slot < count; ++slot) {
      profile.WriteProfileString(slots.section, slotKey(slots, slot),
                                 entries[slot]);
    }
  }
}

bool SaveSearchSettings(settings::Profile& profile,
                        const SearchRequest& request, Histories& histories,
                        bool recordKeyword1, bool recordKeyword2,
                        std::string* error) {
  saveSearchSettings(profile, request);
  if (recordKeyword1) {
    RecordInHistory(histories, HistoryKind::Keyword1, request.keyword1);
  }
  if (recordKeyword2) {
    RecordInHistory(histories, HistoryKind::Keyword2, request.keyword2);
  }
  // Empty fields need no test here, since RecordInHistory ignores empty text.
  RecordInHistory(histories, HistoryKind::Filename, request.fileName);
  RecordInHistory(histories, HistoryKind::Directory, request.directory);
  RecordInHistory(histories, HistoryKind::ResFile, request.responseFile);
  RecordInHistory(histories, HistoryKind::ResFileDir,
                  request.responseDirectory);
  SaveHistories(profile, histories);
  return profile.flush(error);
}

std::vector<std::string> historyPickList(
    const std::vector<std::string>& entries) {
  std::vector<std::string> list;
  for (const std::string& entry : entries) {
    if (entry.empty() || holds(list, entry)) continue;
    list.push_back(entry);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const std::string& a, const std::string& b) {
                     const int folded = text::CompareFoldedAscii(a, b);
                     if (folded != 0) return folded < 0;
                     return a < b;
                   });
  return list;
}

}  // namespace mzrw::search
