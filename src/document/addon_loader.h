// Run-time loading of the add-on library that performs the per-line test of
// the range refine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mzrw::document {

// The add-on's entry point, exported with C linkage under the name "Zuviv".
// Returns 0 when the line satisfies the refine condition for `keyword`.
//   rangeMode:    1 after keyword 1, 2 before it, + 10 up to the sentence
//                 end; a NOT refine passes 1 - v (0, -1, -10, -11)
//   ignoreCase:   0 or 1
//   boundaryMode: 0, 1, 2, 3, + 10 apostrophe rule, + 20 hyphen rule,
//                 + kAddonByteMatch: the keyword may begin on the second
//                 byte of a double-byte character (the old rule)
//   kw1Column:    index of keyword 1's first byte in `text`
//   kw1Length:    byte length of keyword 1
//   text, keyword: NUL-terminated CP932; not kept after the call
using ZuvivFunction = std::int16_t (*)(std::int16_t rangeMode,
                                       std::int16_t ignoreCase,
                                       std::int16_t boundaryMode,
                                       std::int16_t kw1Column,
                                       std::int16_t kw1Length, const char* text,
                                       const char* keyword);

inline constexpr std::int16_t kAddonByteMatch = 100;

inline constexpr const char* kAddonFileName = "libdorozira.so";
inline constexpr const char* kAddonEntryName = "Zuviv";
// Shown when the library cannot be loaded (UTF-8, for the front end).
inline constexpr std::string_view kAddonLoadFailedMessage =
    "DOROZIRA.DLLのロードに失敗しました。";

// Shown when the library loads but has no entry point (UTF-8).
inline constexpr std::string_view kAddonEntryMissingMessage =
    "DOROZIRA.DLLに関数Zuvivが見つかりません。\n"
    "このライブラリでは範囲指定絞込み検索ができません。";

enum class AddonLoadOutcome {
  Loaded,
  LibraryMissing,     // not found or not loadable
  EntryPointMissing,  // loaded, but without "Zuviv"
};

// The folder of the running program (from /proc/self/exe), or empty when it
// cannot be found.
std::string programDirectory();

// One loaded copy of the add-on; unloaded when destroyed.
class AddonLibrary {
 public:
  AddonLibrary() = default;
  ~AddonLibrary();
  AddonLibrary(const AddonLibrary&) = delete;
  AddonLibrary& operator=(const AddonLibrary&) = delete;
  AddonLibrary(AddonLibrary&& other) noexcept;
  AddonLibrary& operator=(AddonLibrary&& other) noexcept;

  // Loads kAddonFileName from `directory`, or from the program's own folder
  // when `directory` is empty. Only that file is tried: the library search
  // path is never consulted.
  AddonLoadOutcome load(const std::string& directory = {});
  void unload();

  bool loaded() const { return entry_ != nullptr; }
  // The loader's reason for the last failure.
  const std::string& error() const { return error_; }

  // Calls the entry point; the library must be loaded.
  std::int16_t Zuviv(std::int16_t rangeMode, std::int16_t ignoreCase,
                     std::int16_t boundaryMode, std::int16_t kw1Column,
                     std::int16_t kw1Length, const char* text,
                     const char* keyword) const;

 private:
  void* handle_ = nullptr;
  ZuvivFunction entry_ = nullptr;
  std::string error_;
};

}  // namespace mzrw::document
