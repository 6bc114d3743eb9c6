// The settings file read from arbitrary bytes: lookups and writes with keys
// from the input must not crash, and lines a write does not touch keep
// their bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings/profile.h"

namespace {

std::vector<std::string> splitLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(start, end - start));
    start = end;
  }
  return lines;
}

// A write changes one line in place or inserts up to two lines (a section
// header and a key line); every other line keeps its bytes, except that the
// line before an insertion may gain a line end.
bool keepsLines(const std::vector<std::string>& before,
                const std::vector<std::string>& after) {
  if (after.size() < before.size() || after.size() > before.size() + 2)
    return false;
  const std::size_t added = after.size() - before.size();
  auto sameOrEnded = [](const std::string& was, const std::string& now) {
    return now == was || now == was + "\r\n";
  };
  std::size_t i = 0;
  while (i < before.size() && after[i] == before[i]) ++i;
  if (i == before.size()) return true;
  if (added == 0) {
    return std::equal(before.begin() + static_cast<std::ptrdiff_t>(i + 1),
                      before.end(),
                      after.begin() + static_cast<std::ptrdiff_t>(i + 1));
  }
  std::size_t rest = i;
  if (sameOrEnded(before[i], after[i])) rest = i + 1;
  return std::equal(before.begin() + static_cast<std::ptrdiff_t>(rest),
                    before.end(),
                    after.begin() + static_cast<std::ptrdiff_t>(rest + added));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(16);
  const std::string key = in.ConsumeRandomLengthString(16);
  const std::string value = in.ConsumeRandomLengthString(32);
  const int number = in.ConsumeIntegral<int>();
  const std::string file = in.ConsumeRemainingBytesAsString();

  mzrw::settings::Profile profile = mzrw::settings::Profile::fromBytes(file);
  const std::string original = profile.bytes();
  if (original != file && !file.empty() && file.find('\0') == std::string::npos) {
    // Reading and writing back without a change gives the same bytes.
    std::abort();
  }
  (void)profile.GetProfileString(section, key, "default");
  (void)profile.GetProfileInt(section, key, 7);
  (void)profile.hasKey(section, key);
  (void)profile.sectionEntries(section);
  (void)mzrw::settings::leadingDecimal(value);

  // A write the profile refuses (names it could not read back as written,
  // blank ones among them) must leave every byte as it was; a write it
  // takes must read back, the value without its surrounding blanks.
  const bool written = profile.WriteProfileString(section, key, value);
  std::string stored = value.substr(0, value.find_first_of("\r\n"));
  stored.erase(0, stored.find_first_not_of(" \t"));
  stored.erase(stored.find_last_not_of(" \t") + 1);
  if (!written && profile.bytes() != original) std::abort();
  if (written && profile.GetProfileString(section, key) != stored) std::abort();
  const std::string afterOne = profile.bytes();
  if (!keepsLines(splitLines(original), splitLines(afterOne))) std::abort();

  const bool writtenInt = profile.WriteProfileInt(section, key + "N", number);
  if (!writtenInt && profile.bytes() != afterOne) std::abort();
  if (writtenInt && profile.GetProfileInt(section, key + "N", 0) != number)
    std::abort();
  const std::string afterTwo = profile.bytes();
  if (!keepsLines(splitLines(afterOne), splitLines(afterTwo))) std::abort();

  // The written file reads back to the same bytes.
  if (mzrw::settings::Profile::fromBytes(afterTwo).bytes() != afterTwo)
    std::abort();
  return 0;
}
