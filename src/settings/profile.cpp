#include "settings/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/file_kind.h"
#include "text/sjis.h"

namespace mzrw::settings {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr const char* kFileName = "MZRW.INI";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// True when `c` stands in `text` as a character of its own, not as the
// second byte of a double-byte character.
bool holdsCharacter(std::string_view text, char c) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == c) return true;
    if (text::isLeadByte(static_cast<unsigned char>(text[i]))) ++i;
  }
  return false;
}

// A lone lead byte at the end would take the byte after it, the "]" of a
// section header, as its second byte.
bool endsInLeadByte(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const bool lead = text::isLeadByte(static_cast<unsigned char>(text[i]));
    if (lead && i + 1 == text.size()) return true;
    i += lead ? 2 : 1;
  }
  return false;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

char foldAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The form names are compared in: ASCII letters upper-cased by whole
// characters, so the second byte of a double-byte character (which may look
// like an ASCII letter) is never folded.
std::string foldedName(std::string_view name) {
  std::string folded(name);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    if (text::isLeadByte(static_cast<unsigned char>(folded[i])) &&
        i + 1 < folded.size()) {
      ++i;
      continue;
    }
    folded[i] = foldAscii(folded[i]);
  }
  return folded;
}

// The name of a section header line "[name]", or nothing for other lines.
// The closing bracket is searched by characters: 0x5D can be a trail byte.
std::optional<std::string_view> sectionNameOf(std::string_view line) {
  std::string_view rest = trimBlanks(line);
  if (rest.empty() || rest.front() != '[') return std::nullopt;
  rest.remove_prefix(1);
  std::size_t i = 0;
  while (i < rest.size()) {
    if (rest[i] == ']') return trimBlanks(rest.substr(0, i));
    const bool lead = text::isLeadByte(static_cast<unsigned char>(rest[i]));
    i += (lead && i + 1 < rest.size()) ? 2 : 1;
  }
  return std::nullopt;
}

struct KeyLine {
  std::string_view key;
  std::size_t valueStart;
};

// A "key=value" line; comments, headers and lines without a key are not.
std::optional<KeyLine> keyLineOf(std::string_view line) {
  const std::string_view lead = trimBlanks(line);
  if (lead.empty() || lead.front() == ';' || lead.front() == '[') {
    return std::nullopt;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = trimBlanks(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return KeyLine{key, equals + 1};
}

std::string_view cutAtLineBreak(std::string_view value) {
  const std::size_t brk = value.find_first_of("\r\n");
  return brk == std::string_view::npos ? value : value.substr(0, brk);
}

std::string parentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Creates `folder` and any missing parent; true when it exists afterwards.
bool makeFolders(const std::string& folder, std::string* error) {
  if (folder.empty()) return true;
  struct stat st {};
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    if (error != nullptr) *error = std::strerror(ENOTDIR);
    return false;
  }
  const std::string parent = parentOf(folder);
  if (parent != folder && !makeFolders(parent, error)) return false;
  if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
    if (error != nullptr) *error = std::strerror(errno);
    return false;
  }
  return true;
}

std::string envValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string homeFolder() {
  std::string home = envValue("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr) {
    if (pw->pw_dir != nullptr) return pw->pw_dir;
  }
  return ".";
}


// Reads the settings file at `path` into `bytes`. Only a regular file is
// read: a device never ends (/dev/zero) and a named pipe blocks until some
// writer comes, so both are refused before a byte is read. A missing file
// reads as empty. False with the reason in `failure` otherwise.
bool readSettingsFile(const std::string& path, std::string& bytes,
                      std::string& failure) {
  bytes.clear();
  // O_NONBLOCK: opening a named pipe would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return true;
    failure = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    failure = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    failure = platform::notRegularFileReason(st.st_mode);
  } else {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        failure = std::strerror(errno);
        break;
      }
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  if (failure.empty()) return true;
  bytes.clear();
  return false;
}
}  // namespace

int leadingDecimal(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text::isWhiteSpace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  long long value = 0;
  for (; i < text.size() && text::isAsciiDigit(static_cast<unsigned char>(text[i])); ++i) {
    if (value <= static_cast<long long>(INT_MAX) + 1) {
      value = value * 10 + (text[i] - '0');
    }
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

bool isWholeDecimal(std::string_view text) {
  auto blank = [](char c) { return text::isWhiteSpace(static_cast<unsigned char>(c)); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return text::isAsciiDigit(static_cast<unsigned char>(c));
  });
}

bool isNumberWithTrailingText(std::string_view text) {
  while (!text.empty() && text::isWhiteSpace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  std::string_view rest = text;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) rest.remove_prefix(1);
  if (rest.empty() || !text::isAsciiDigit(static_cast<unsigned char>(rest.front()))) return false;
  return !isWholeDecimal(text);
}

Profile::Profile(std::string path) : path_(std::move(path)) {}

void Profile::indexLine(std::size_t i, std::uint32_t& current,
                        bool& firstOccurrence) {
  Line& line = lines_[i];
  if (const auto name = sectionNameOf(line.text)) {
    std::string folded = foldedName(*name);
    const auto found = sectionIds_.find(folded);
    firstOccurrence = found == sectionIds_.end();
    if (firstOccurrence) {
      current = static_cast<std::uint32_t>(anchors_.size());
      sectionIds_.emplace(std::move(folded), current);
      anchors_.push_back(i);
    } else {
      current = found->second;
    }
    line.section = current;
    return;
  }
  line.section = current;
  if (current == kNoSection) return;
  const auto keyLine = keyLineOf(line.text);
  if (!keyLine) return;
  // The first of duplicate keys counts, across every section of the name.
  keys_.emplace(KeyName{current, foldedName(keyLine->key)}, i);
  if (firstOccurrence) anchors_[current] = i;
}

Profile Profile::fromBytes(std::string_view bytes, std::string path) {
  Profile profile(std::move(path));
  profile.lines_.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  while (!bytes.empty()) {
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos) {
      profile.lines_.push_back({std::string(bytes), kNoSection, LineEnd::None});
      break;
    }
    const bool crlf = lf > 0 && bytes[lf - 1] == '\r';
    const std::size_t textEnd = crlf ? lf - 1 : lf;
    profile.lines_.push_back({std::string(bytes.substr(0, textEnd)), kNoSection,
                              crlf ? LineEnd::CrLf : LineEnd::Lf});
    bytes.remove_prefix(lf + 1);
  }
  std::uint32_t current = kNoSection;
  bool firstOccurrence = false;
  for (std::size_t i = 0; i < profile.lines_.size(); ++i) {
    profile.indexLine(i, current, firstOccurrence);
  }
  if (!profile.lines_.empty()) profile.lastTopLevel_ = profile.lines_.size() - 1;
  return profile;
}

Profile Profile::load(const std::string& path) {
  std::string bytes;
  std::string failure;
  if (!readSettingsFile(path, bytes, failure)) {
    Profile profile(path);
    profile.readError_ = failure;
    return profile;
  }
  return fromBytes(bytes, path);
}

std::string Profile::defaultPath() {
  const std::string home = envValue("MZRW_HOME");
  if (!home.empty()) return home + "/" + kFileName;
  const std::string config = envValue("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') {
    return config + "/mzrw/" + kFileName;
  }
  return homeFolder() + "/.config/mzrw/" + kFileName;
}

std::optional<std::uint32_t> Profile::sectionIdOf(std::string_view section) const {
  // Names are stored without their surrounding blanks, so a name typed with
  // them must be looked up without them too.
  const auto found = sectionIds_.find(foldedName(trimBlanks(section)));
  if (found == sectionIds_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::size_t> Profile::findKeyLine(std::string_view section,
                                                std::string_view key) const {
  const auto id = sectionIdOf(section);
  if (!id) return std::nullopt;
  const std::string folded = foldedName(trimBlanks(key));
  const auto found = keys_.find(KeyNameLess::Probe{*id, folded});
  if (found == keys_.end()) return std::nullopt;
  return found->second;
}

template <class Visit>
void Profile::forEachLineInOrder(Visit visit) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].follower) continue;
    if (!lines_[i].removed) visit(lines_[i]);
    const auto inserted = followers_.find(i);
    if (inserted == followers_.end()) continue;
    for (const std::size_t follower : inserted->second) {
      if (!lines_[follower].removed) visit(lines_[follower]);
    }
  }
}

namespace {

// The value of a line found as a key line, without its surrounding blanks.
std::string_view valueOf(const std::string& line) {
  const std::size_t equals = line.find('=');
  return trimBlanks(std::string_view(line).substr(equals + 1));
}

}  // namespace

bool Profile::hasKey(std::string_view section, std::string_view key) const {
  return findKeyLine(section, key).has_value();
}

std::string Profile::GetProfileString(std::string_view section,
                                      std::string_view key,
                                      std::string_view defaultValue) const {
  const auto line = findKeyLine(section, key);
  if (!line) return std::string(defaultValue);
  return std::string(valueOf(lines_[*line].text));
}

int Profile::GetProfileInt(std::string_view section, std::string_view key,
                           int defaultValue) const {
  const auto line = findKeyLine(section, key);
  if (!line) return defaultValue;
  return leadingDecimal(valueOf(lines_[*line].text));
}

void Profile::insertAfter(std::size_t anchor, Line line) {
  std::vector<std::size_t>& inserted = followers_[anchor];
  // Only the last line read can lack a line end; a line written after it
  // must not join it.
  if (inserted.empty() && lines_[anchor].end == LineEnd::None) {
    lines_[anchor].end = LineEnd::CrLf;
  }
  line.follower = true;
  line.end = LineEnd::CrLf;
  inserted.push_back(lines_.size());
  lines_.push_back(std::move(line));
}

void Profile::appendSection(std::string_view section, Line keyLine) {
  if (lastTopLevel_ != SIZE_MAX && !followers_.contains(lastTopLevel_) &&
      lines_[lastTopLevel_].end == LineEnd::None) {
    lines_[lastTopLevel_].end = LineEnd::CrLf;
  }
  const auto id = static_cast<std::uint32_t>(anchors_.size());
  std::string header = "[";
  header.append(section);
  header += ']';
  lastTopLevel_ = lines_.size();
  sectionIds_.emplace(foldedName(section), id);
  anchors_.push_back(lastTopLevel_);
  lines_.push_back({std::move(header), id, LineEnd::CrLf});
  keyLine.section = id;
  insertAfter(lastTopLevel_, std::move(keyLine));
}

bool Profile::WriteProfileString(std::string_view section, std::string_view key,
                                 std::string_view value) {
  section = trimBlanks(section);
  key = trimBlanks(key);
  if (section.empty() || key.empty()) return false;
  // A name cannot be cut like a value without naming another key.
  if (section.find_first_of("\r\n") != std::string_view::npos ||
      holdsCharacter(section, ']') || endsInLeadByte(section) ||
      key.find_first_of("\r\n=") != std::string_view::npos ||
      key.front() == ';' || key.front() == '[')
    return false;
  value = cutAtLineBreak(value);
  if (const auto found = findKeyLine(section, key)) {
    std::string& text = lines_[*found].text;
    const std::size_t valueStart = text.find('=') + 1;
    if (trimBlanks(std::string_view(text).substr(valueStart)) == value) return true;
    text.resize(valueStart);
    text.append(value);
  } else {
    std::string keyText(key);
    keyText += '=';
    keyText.append(value);
    Line keyLine{std::move(keyText), kNoSection, LineEnd::CrLf};
    if (const auto id = sectionIdOf(section)) {
      // A new key goes after the last key line of the first section of that
      // name, so comments and blank lines that close the section stay below.
      keyLine.section = *id;
      insertAfter(anchors_[*id], std::move(keyLine));
    } else {
      appendSection(section, std::move(keyLine));
    }
    keys_.emplace(KeyName{lines_.back().section, foldedName(key)}, lines_.size() - 1);
  }
  pending_.push_back({std::string(section), std::string(key), std::string(value)});
  dirty_ = true;
  return true;
}

bool Profile::removeKey(std::string_view section, std::string_view key) {
  section = trimBlanks(section);
  key = trimBlanks(key);
  const auto id = sectionIdOf(section);
  if (!id) return false;
  const std::string folded = foldedName(key);
  bool removed = false;
  for (Line& line : lines_) {
    if (line.removed || line.section != *id) continue;
    const auto keyLine = keyLineOf(line.text);
    if (!keyLine || foldedName(keyLine->key) != folded) continue;
    // Anchors stay valid: a removed line still places the lines after it.
    line.removed = true;
    removed = true;
  }
  if (!removed) return false;
  if (const auto first = keys_.find(KeyNameLess::Probe{*id, folded}); first != keys_.end())
    keys_.erase(first);
  pending_.push_back({std::string(section), std::string(key), {}, true});
  dirty_ = true;
  return true;
}

bool Profile::WriteProfileInt(std::string_view section, std::string_view key,
                              int value) {
  return WriteProfileString(section, key, std::to_string(value));
}

std::vector<std::pair<std::string, std::string>> Profile::sectionEntries(
    std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> entries;
  const auto id = sectionIdOf(section);
  if (!id) return entries;
  std::vector<std::string> seen;
  forEachLineInOrder([&](const Line& line) {
    if (line.section != *id) return;
    const auto keyLine = keyLineOf(line.text);
    if (!keyLine) return;
    const auto found = keys_.find(KeyNameLess::Probe{*id, foldedName(keyLine->key)});
    // Only the first line of a key counts.
    if (found == keys_.end() || &lines_[found->second] != &line) return;
    entries.emplace_back(std::string(keyLine->key),
                         std::string(trimBlanks(
                             std::string_view(line.text).substr(keyLine->valueStart))));
  });
  return entries;
}

std::string Profile::bytes() const {
  std::string out;
  forEachLineInOrder([&out](const Line& line) {
    out += line.text;
    if (line.end == LineEnd::CrLf) out += kLineEnd;
    if (line.end == LineEnd::Lf) out += '\n';
  });
  return out;
}

bool Profile::flush(std::string* error) {
  if (!dirty_ || path_.empty()) return true;
  if (!readError_.empty()) {
    if (error != nullptr) {
      *error = "the existing settings file could not be read (" + readError_ +
               "); it is left unchanged";
    }
    return false;
  }
  // Keys added to the file since it was read (a drive entry, another
  // program's settings) must survive: the writes go over the file as it is.
  std::string onDisk;
  std::string failure;
  if (!readSettingsFile(path_, onDisk, failure)) {
    if (error != nullptr) {
      *error = "the settings file could not be read again before writing (" +
               failure + "); it is left unchanged";
    }
    return false;
  }
  Profile merged = fromBytes(onDisk, path_);
  for (const PendingWrite& write : pending_) {
    if (write.remove) {
      merged.removeKey(write.section, write.key);
    } else {
      merged.WriteProfileString(write.section, write.key, write.value);
    }
  }
  const std::string bytes = merged.bytes();
  if (bytes != onDisk) {
    if (!makeFolders(parentOf(path_), error)) return false;
    if (!platform::writeFileAtomically(path_, bytes, error)) return false;
  }
  merged.pending_.clear();
  merged.dirty_ = false;
  *this = std::move(merged);
  return true;
}

}  // namespace mzrw::settings
