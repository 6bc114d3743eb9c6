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

// Every line of `before` appears in `after` in order, except at most
// `changed` of them.
bool keepsLines(const std::vector<std::string>& before,
                const std::vector<std::string>& after, std::size_t changed) {
  std::size_t j = 0;
  std::size_t missing = 0;
  for (const std::string& line : before) {
    // The last line may gain a line end when something is appended.
    auto same = [&](const std::string& candidate) {
      if (candidate == line) return true;
      return candidate.size() > line.size() && candidate.starts_with(line) &&
             (candidate.substr(line.size()) == "\r\n" ||
              candidate.substr(line.size()) == "\n");
    };
    std::size_t k = j;
    while (k < after.size() && !same(after[k])) ++k;
    if (k == after.size()) {
      ++missing;
    } else {
      j = k + 1;
    }
  }
  return missing <= changed;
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

  profile.WriteProfileString(section, key, value);
  // Values read back without their surrounding blanks.
  std::string stored = value.substr(0, value.find_first_of("\r\n"));
  stored.erase(0, stored.find_first_not_of(" \t"));
  stored.erase(stored.find_last_not_of(" \t") + 1);
  // Empty names are never written; a file may hold them all the same.
  const bool writable = !section.empty() && !key.empty() &&
                        section.find_first_of("\r\n") == std::string::npos &&
                        key.find_first_of("\r\n") == std::string::npos;
  if (writable && profile.hasKey(section, key) &&
      profile.GetProfileString(section, key) != stored)
    std::abort();
  const std::string afterOne = profile.bytes();
  // One write adds at most a section header and a key line.
  if (splitLines(afterOne).size() > splitLines(original).size() + 2) std::abort();
  if (!keepsLines(splitLines(original), splitLines(afterOne), 1)) std::abort();

  profile.WriteProfileInt(section, key + "N", number);
  if (writable && profile.hasKey(section, key + "N") &&
      profile.GetProfileInt(section, key + "N", 0) != number)
    std::abort();
  const std::string afterTwo = profile.bytes();
  if (splitLines(afterTwo).size() > splitLines(afterOne).size() + 2) std::abort();
  if (!keepsLines(splitLines(afterOne), splitLines(afterTwo), 1)) std::abort();

  // The written file reads back to the same bytes.
  if (mzrw::settings::Profile::fromBytes(afterTwo).bytes() != afterTwo)
    std::abort();
  return 0;
}
