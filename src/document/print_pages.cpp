/*
 * Reads the print values from the profile in two forms and divides records into pages.
 * PrintSettings holds numbers for the layout, while PrintOptionTexts holds the stored texts
 * unparsed, so they can be edited and written back as they were; the keys and defaults the two
 * share have to stay in step. paginateRecords goes through the records once and adds a bound where
 * each page ends, which is also where the next one starts.
 */
#include "document/print_pages.h"

#include <algorithm>
#include <optional>

#include "settings/profile.h"

namespace mzrw::document {

namespace {

constexpr std::string_view kSection = "Print";

// The default is a text too, so a missing key goes through the same parsing as a stored value.
int storedNumber(const settings::Profile& profile, std::string_view key,
                 std::string_view defaultText) {
  return settings::leadingDecimal(profile.GetProfileString(kSection, key, defaultText));
}

}  // namespace

PrintSettings PrintSettings::read(const settings::Profile& profile) {
  PrintSettings settings;
  settings.linesPerPage = storedNumber(profile, "Line", "50");
  settings.columns = storedNumber(profile, "Column", "70");
  settings.offset = storedNumber(profile, "Offset", "0");
  settings.maxPage = storedNumber(profile, "MaxPage", "10");
  settings.pageNumber = profile.GetProfileInt(kSection, "PageNum", 0) != 0;
  settings.top = storedNumber(profile, "Top", "0");
  settings.left = storedNumber(profile, "Left", "0");
  return settings;
}

PrintOptionTexts PrintOptionTexts::read(const settings::Profile& profile) {
  PrintOptionTexts texts;
  texts.offset = profile.GetProfileString(kSection, "Offset", "0");
  texts.lines = profile.GetProfileString(kSection, "Line", "50");
  texts.columns = profile.GetProfileString(kSection, "Column", "70");
  texts.maxPage = profile.GetProfileString(kSection, "MaxPage", "10");
  texts.pageNumber = profile.GetProfileInt(kSection, "PageNum", 0) != 0;
  return texts;
}

void PrintOptionTexts::write(settings::Profile& profile) const {
  profile.WriteProfileInt(kSection, "PageNum", pageNumber ? 1 : 0);
  profile.WriteProfileString(kSection, "Offset", offset);
  profile.WriteProfileString(kSection, "MaxPage", maxPage);
  profile.WriteProfileString(kSection, "Column", columns);
  profile.WriteProfileString(kSection, "Line", lines);
}

bool printOffsetAllowed(std::string_view text) {
  int value = settings::leadingDecimal(text);
  return value >= 0 && value <= 20;
}

std::string_view printRecord(std::string_view storedLine) {
  if (storedLine.size() >= 2 && storedLine.substr(storedLine.size() - 2) == "\r\n") {
    storedLine.remove_suffix(2);
  }
  return storedLine;
}

PageBounds paginateRecords(std::size_t recordCount,
                           const std::function<int(std::size_t)>& lineCount,
                           int linesPerPage, int maxPage) {
  PageBounds pages;
  pages.bounds.push_back(0);
  std::size_t next = 0;
  // The record that ended a page is measured once and carried over.
  std::optional<int> pending;
  // A page limit of 0 or less still gives one page.
  const std::size_t lastPage = static_cast<std::size_t>(std::max(maxPage, 1));
  while (true) {
    long long used = 0;
    while (next < recordCount) {
      int lines = pending ? *pending : lineCount(next);
      pending.reset();
      // The comparison is strict, so a page of 50 lines takes at most 49: after records of 20 and
      // 20 lines, one of 10 makes 50 and begins the next page.
      if (used + lines < linesPerPage) {
        used += lines;
        ++next;
        continue;
      }
      if (used == 0 && linesPerPage > 0) {
        ++next;  // too tall for any page: alone on this one
      } else {
        pending = lines;
      }
      break;
    }
    // Added even when no record was placed: an empty set gives the bounds 0 and 0, one empty page.
    pages.bounds.push_back(next);
    if (next >= recordCount || pages.pageCount() >= lastPage) break;
  }
  return pages;
}

}  // namespace mzrw::document
