// The settings file: sections of key=value lines, CP932 bytes, CR LF line
// ends (LF accepted). Section and key names ignore ASCII case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mzrw::settings {

// The decimal number at the start of `text` after optional white space and
// an optional sign; 0 when no digit follows. Values beyond int are clamped.
int leadingDecimal(std::string_view text);

// True when `text` is a whole decimal number and nothing else: optional
// blanks, an optional sign, digits, optional blanks ("1e3", "12abc", "0x10"
// and "" are not).
bool isWholeDecimal(std::string_view text);

// True when `text` begins as a decimal number (after blanks and a sign) and
// goes on with something else ("1e3", "80x", "1.5"): leadingDecimal would
// read a number nobody typed.
bool isNumberWithTrailingText(std::string_view text);

class Profile {
 public:
  // An empty in-memory profile that flushes to `path` (none when empty).
  explicit Profile(std::string path = {});

  // Reads `path`; a missing or unreadable file gives an empty profile that
  // still flushes to `path`. Only a regular file is read: anything else
  // (a device, a named pipe, a folder) counts as unreadable.
  static Profile load(const std::string& path);

  // $MZRW_HOME/MZRW.INI, else $XDG_CONFIG_HOME/mzrw/MZRW.INI, else
  // ~/.config/mzrw/MZRW.INI.
  static std::string defaultPath();

  // The same profile read from bytes, for callers that hold the file already.
  static Profile fromBytes(std::string_view bytes, std::string path = {});

  std::string GetProfileString(std::string_view section, std::string_view key,
                               std::string_view defaultValue = {}) const;
  // The number at the start of the value (after blanks and an optional sign;
  // 0 when no digit follows), or `defaultValue` when the key is absent.
  int GetProfileInt(std::string_view section, std::string_view key,
                    int defaultValue) const;
  // A line break would split the line and turn the rest into a line of its
  // own, so a value is stored only up to its first CR or LF. Names that
  // could not be read back as written (a line break in either, "]" in a
  // section or a lone lead byte at its end, "=" in a key or a key that
  // begins like a comment or a section) are not written at all: the result
  // is then false.
  bool WriteProfileString(std::string_view section, std::string_view key,
                          std::string_view value);
  bool WriteProfileInt(std::string_view section, std::string_view key,
                       int value);

  bool hasKey(std::string_view section, std::string_view key) const;
  // Takes the key's lines (duplicates too) out of every section of that
  // name. False when there was none: nothing then changes.
  bool removeKey(std::string_view section, std::string_view key);

  // Key/value pairs of a section in file order (first of duplicate keys).
  std::vector<std::pair<std::string, std::string>> sectionEntries(
      std::string_view section) const;

  // Makes every write permanent (temporary file renamed over the old one),
  // creating the folder when it is missing. Only the keys written since the
  // load or the last flush are written, over the file as it is on disk now,
  // so what another program or the user added meanwhile stays; the profile
  // then holds that merged file. Returns false with the system's reason in
  // `error` when it fails; the old file then stays as it was and the writes
  // stay pending. A file that existed but could not be read is never
  // replaced, since its content would be lost.
  bool flush(std::string* error = nullptr);

  // The whole file as this profile holds it.
  std::string bytes() const;

  const std::string& path() const { return path_; }
  // Why the file named at load exists but could not be read; empty when it
  // was read or is missing.
  const std::string& readError() const { return readError_; }
  bool isDirty() const { return dirty_; }

 private:
  enum class LineEnd : std::uint8_t { None, Lf, CrLf };
  static constexpr std::uint32_t kNoSection = UINT32_MAX;
  struct Line {
    std::string text;  // without its line end
    std::uint32_t section = kNoSection;  // the section it stands in
    LineEnd end = LineEnd::CrLf;
    // Written right after the line it was inserted behind (see followers_),
    // not at its own place in lines_.
    bool follower = false;
    bool removed = false;  // left out of the file
  };
  struct KeyName {
    std::uint32_t section;
    std::string name;  // folded
  };
  struct KeyNameLess {
    using is_transparent = void;
    using Probe = std::pair<std::uint32_t, std::string_view>;
    static Probe probe(const KeyName& k) { return {k.section, k.name}; }
    static Probe probe(const Probe& p) { return p; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return probe(a) < probe(b);
    }
  };
  struct PendingWrite {
    std::string section;
    std::string key;
    std::string value;
    bool remove = false;
  };

  void indexLine(std::size_t line, std::uint32_t& current, bool& firstOccurrence);
  std::optional<std::uint32_t> sectionIdOf(std::string_view section) const;
  std::optional<std::size_t> findKeyLine(std::string_view section,
                                         std::string_view key) const;
  // Places a new line right after `anchor`'s line and the lines inserted
  // behind it before.
  void insertAfter(std::size_t anchor, Line line);
  void appendSection(std::string_view section, Line keyLine);
  template <class Visit>
  void forEachLineInOrder(Visit visit) const;

  std::string path_;
  // Every line once, as read, then the lines written since; the file order
  // is that of lines_ with each line's followers right after it.
  std::vector<Line> lines_;
  std::map<std::string, std::uint32_t, std::less<>> sectionIds_;  // folded name
  std::vector<std::size_t> anchors_;  // per section: where its new keys go
  std::map<KeyName, std::size_t, KeyNameLess> keys_;  // first line of each key
  std::map<std::size_t, std::vector<std::size_t>> followers_;
  std::size_t lastTopLevel_ = SIZE_MAX;  // last line not a follower
  std::vector<PendingWrite> pending_;  // every change since the load or flush
  std::string readError_;  // why an existing file could not be read
  bool dirty_ = false;
};

}  // namespace mzrw::settings
