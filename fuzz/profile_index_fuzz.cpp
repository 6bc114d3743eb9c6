// The settings file's index against a plain walk of its lines: for any file
// and any run of lookups and writes (with names taken from the file itself,
// their letters' case flipped at random), every value, every section listing
// and the bytes after every write are those the walk gives.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/profile.h"
#include "text/sjis.h"

namespace {

using mzrw::text::isLeadByte;

bool lead(char c) { return isLeadByte(static_cast<unsigned char>(c)); }

// Strips only spaces and tabs, so a CR that is part of the text stays. The result points into the
// argument, which must outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// Ignores the case of ASCII letters only. A double-byte character is compared exactly, because its
// second byte can fall in the letter range: 0x83 0x41 and 0x83 0x61 are different characters. A
// lead byte at the very end counts as a single byte.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lead(a[i]) && i + 1 < a.size()) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (upper(a[i]) != upper(b[i])) {
      return false;
    }
  }
  return true;
}

// Text after the closing bracket is ignored, so "[ab] x" names "ab". "[]" gives an empty name,
// which differs from no header at all.
std::optional<std::string_view> headerName(std::string_view line) {
  std::string_view rest = trim(line);
  if (rest.empty() || rest.front() != '[') return std::nullopt;
  rest.remove_prefix(1);
  // Steps over both bytes of a double-byte character, since its second byte may be 0x5D, the code
  // of the closing bracket.
  for (std::size_t i = 0; i < rest.size(); i += (lead(rest[i]) && i + 1 < rest.size()) ? 2 : 1) {
    if (rest[i] == ']') return trim(rest.substr(0, i));
  }
  return std::nullopt;
}

// Gives the trimmed key and the index just after the equals sign in the untrimmed line: " Key = v"
// gives "Key" and 6. Callers cut the value from that index, so they must apply it to the same
// line.
std::optional<std::pair<std::string_view, std::size_t>> keyOf(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = trim(line.substr(0, eq));
  if (key.empty()) return std::nullopt;
  return std::make_pair(key, eq + 1);
}

// The file as a list of lines, searched from the top for every lookup.
struct Walk {
  // The end is CR LF, LF or, for a last line without one, empty. Keeping it apart from the text
  // lets bytes() rebuild the file exactly.
  struct Line {
    std::string text, end;
  };
  std::vector<Line> lines;

  explicit Walk(std::string_view bytes) {
    while (!bytes.empty()) {
      const std::size_t lf = bytes.find('\n');
      if (lf == std::string_view::npos) {
        lines.push_back({std::string(bytes), ""});
        break;
      }
      // A CR belongs to the line end only directly before the LF; elsewhere it stays in the text.
      const bool crlf = lf > 0 && bytes[lf - 1] == '\r';
      lines.push_back({std::string(bytes.substr(0, crlf ? lf - 1 : lf)), crlf ? "\r\n" : "\n"});
      bytes.remove_prefix(lf + 1);
    }
  }

  // The first matching key wins. A section whose header occurs twice is searched in both places,
  // because each header sets the flag anew, and lines above the first header belong to no section.
  std::optional<std::size_t> find(std::string_view section, std::string_view key) const {
    section = trim(section);
    key = trim(key);
    bool in = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (const auto name = headerName(lines[i].text)) {
        in = sameName(*name, section);
        continue;
      }
      if (!in) continue;
      const auto k = keyOf(lines[i].text);
      if (k && sameName(k->first, key)) return i;
    }
    return std::nullopt;
  }

  // A missing key gives nullopt, but "K=" gives an empty string.
  std::optional<std::string> get(std::string_view section, std::string_view key) const {
    const auto i = find(section, key);
    if (!i) return std::nullopt;
    const std::string& t = lines[*i].text;
    return std::string(trim(std::string_view(t).substr(keyOf(t)->second)));
  }

  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    section = trim(section);
    bool in = false;
    for (const Line& line : lines) {
      if (const auto name = headerName(line.text)) {
        in = sameName(*name, section);
        continue;
      }
      const auto k = in ? keyOf(line.text) : std::nullopt;
      if (!k) continue;
      bool seen = false;
      // A repeated key keeps its first value and spelling, in line with what find() returns.
      for (const auto& e : out) seen = seen || sameName(e.first, k->first);
      if (!seen)
        out.emplace_back(std::string(k->first),
                         std::string(trim(std::string_view(line.text).substr(k->second))));
    }
    return out;
  }

  // Only for names the profile took.
  void write(std::string_view section, std::string_view key, std::string_view value) {
    section = trim(section);
    key = trim(key);
    value = value.substr(0, value.find_first_of("\r\n"));
    if (const auto i = find(section, key)) {
      std::string& t = lines[*i].text;
      // An equal value leaves the line alone, so "K =  v" keeps its blanks when "v" is written
      // again.
      if (trim(std::string_view(t).substr(keyOf(t)->second)) == value) return;
      // Keeps everything up to and including the equals sign, so the key's old spelling and blanks
      // survive: " k = old" becomes " k =new".
      t.resize(keyOf(t)->second);
      t.append(value);
      return;
    }
    std::string keyLine = std::string(key) + "=" + std::string(value);
    std::optional<std::size_t> after;
    bool in = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (const auto name = headerName(lines[i].text)) {
        // Stops at the header after the first matching section, so a later section of the same
        // name never receives the new key.
        if (after) break;
        in = sameName(*name, section);
        if (in) after = i;
        continue;
      }
      // Moves the insertion point to the last key line, or leaves it at the header if there is
      // none. With "[S]", "a=1" and ";x", a new key goes between "a=1" and ";x".
      if (in && keyOf(lines[i].text)) after = i;
    }
    if (after) {
      // Without a line end here, the new key would run on from the file's last line.
      if (lines[*after].end.empty()) lines[*after].end = "\r\n";
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*after + 1), {keyLine, "\r\n"});
      return;
    }
    if (!lines.empty() && lines.back().end.empty()) lines.back().end = "\r\n";
    lines.push_back({"[" + std::string(section) + "]", "\r\n"});
    lines.push_back({keyLine, "\r\n"});
  }

  std::string bytes() const {
    std::string out;
    for (const Line& line : lines) out += line.text + line.end;
    return out;
  }
};

// The names of the file's headers and keys, to look up and write with.
std::vector<std::string> namesIn(const Walk& walk) {
  // Holds copies, so later writes to the walk cannot invalidate them.
  std::vector<std::string> names;
  for (const auto& line : walk.lines) {
    if (const auto name = headerName(line.text)) names.emplace_back(*name);
    if (const auto k = keyOf(line.text)) names.emplace_back(k->first);
  }
  return names;
}

std::string pickName(FuzzedDataProvider& in, const std::vector<std::string>& names) {
  std::string name;
  if (!names.empty() && in.ConsumeBool()) {
    name = names[in.ConsumeIntegralInRange<std::size_t>(0, names.size() - 1)];
    for (char& c : name) {
      // Also flips second bytes of double-byte characters that look like letters, which makes a
      // different name that must not match the old one.
      if (in.ConsumeBool() && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) c ^= 0x20;
    }
  } else {
    name = in.ConsumeRandomLengthString(12);
  }
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The string ends early at a backslash followed by a character other than a backslash, and what
  // remains drives the steps. If it takes all the input, no step runs and only the last check
  // counts.
  const std::string file = in.ConsumeRandomLengthString(size);
  Walk walk(file);
  mzrw::settings::Profile profile = mzrw::settings::Profile::fromBytes(file);
  const std::vector<std::string> names = namesIn(walk);

  for (int step = 0; step < 32 && in.remaining_bytes() > 0; ++step) {
    const std::string section = pickName(in, names);
    const std::string key = pickName(in, names);
    if (in.ConsumeBool()) {
      const auto expected = walk.get(section, key);
      // The default 0x01 tells a missing key from an empty value; should a stored value be 0x01
      // itself, the hasKey check below still tells them apart.
      if (profile.GetProfileString(section, key, "\x01") != expected.value_or("\x01")) std::abort();
      if (profile.hasKey(section, key) != expected.has_value()) std::abort();
      if (profile.sectionEntries(section) != walk.entries(section)) std::abort();
      continue;
    }
    const std::string value = in.ConsumeRandomLengthString(16);
    // A refused write skips the walk too, so any byte it changed shows up at the next comparison.
    if (!profile.WriteProfileString(section, key, value)) continue;
    walk.write(section, key, value);
    if (profile.bytes() != walk.bytes()) std::abort();
  }
  // Covers refused writes and lookups after the last accepted write, and files for which no step
  // ran.
  if (profile.bytes() != walk.bytes()) std::abort();
  return 0;
}
