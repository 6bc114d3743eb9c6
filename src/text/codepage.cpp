#include "text/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "text/sjis.h"

namespace mzrw::text {

namespace {

enum class Direction { kFromCp932, kToCp932 };

// One converter per thread and direction, opened on first use; iconv keeps
// shift state, so every conversion starts by resetting it.
class Converter {
 public:
  explicit Converter(Direction direction) : direction_(direction) {}
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() {
    if (handle_ != invalid()) iconv_close(handle_);
  }

  iconv_t get() {
    if (handle_ == invalid()) {
      handle_ = direction_ == Direction::kFromCp932 ? iconv_open("UTF-8", "CP932")
                                                    : iconv_open("CP932", "UTF-8");
    }
    if (handle_ != invalid()) iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    return handle_;
  }

  static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

 private:
  Direction direction_;
  iconv_t handle_ = invalid();
};

iconv_t converterFor(Direction direction) {
  thread_local Converter fromCp932(Direction::kFromCp932);
  thread_local Converter toCp932(Direction::kToCp932);
  return direction == Direction::kFromCp932 ? fromCp932.get() : toCp932.get();
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Converts `input`; on a sequence that does not convert either gives up or,
// with `replace`, writes U+FFFD and goes on after it.
std::optional<std::string> convert(Direction direction, std::string_view input,
                                   bool replace) {
  // ASCII is the same in both encodings. Most names and keys are ASCII, and
  // opening a target may convert every name of a large folder.
  if (std::all_of(input.begin(), input.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(input);
  iconv_t cd = converterFor(direction);
  if (cd == Converter::invalid()) return std::nullopt;

  std::string out;
  out.resize(input.size() * 3 + 16);
  char* in = const_cast<char*>(input.data());
  std::size_t inLeft = input.size();
  std::size_t used = 0;
  while (inLeft > 0) {
    char* dest = out.data() + used;
    std::size_t destLeft = out.size() - used;
    const std::size_t rc = iconv(cd, &in, &inLeft, &dest, &destLeft);
    used = out.size() - destLeft;
    if (rc != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    if (!replace) return std::nullopt;
    // EILSEQ or EINVAL: skip one unconvertible character. A lead byte takes a
    // trail byte with it, so an unassigned code becomes one replacement.
    const auto lead = static_cast<unsigned char>(in[0]);
    std::size_t skip = 1;
    if (inLeft >= 2 && isLeadByte(lead) &&
        isTrailByte(static_cast<unsigned char>(in[1])))
      skip = 2;
    in += skip;
    inLeft -= skip;
    if (out.size() - used < kReplacement.size()) out.resize(out.size() * 2);
    std::memcpy(out.data() + used, kReplacement.data(), kReplacement.size());
    used += kReplacement.size();
  }
  out.resize(used);
  return out;
}

}  // namespace

std::string cp932ToUtf8(std::string_view cp932) {
  auto converted = convert(Direction::kFromCp932, cp932, true);
  return converted ? std::move(*converted) : std::string();
}

std::optional<std::string> cp932ToUtf8Strict(std::string_view cp932) {
  return convert(Direction::kFromCp932, cp932, false);
}

std::optional<std::string> utf8ToCp932(std::string_view utf8) {
  return convert(Direction::kToCp932, utf8, false);
}

std::string firstCharacterWithoutCp932(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    if (b >= 0xC0 && b <= 0xDF) length = 2;
    if (b >= 0xE0 && b <= 0xEF) length = 3;
    if (b >= 0xF0 && b <= 0xF7) length = 4;
    length = std::min(length, utf8.size() - i);
    const std::string_view one = utf8.substr(i, length);
    if (!utf8ToCp932(one)) {
      if (length == 1 && b >= 0x80) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "byte 0x%02X", b);
        return hex;
      }
      char32_t code = length == 1 ? b : (b & (0x7F >> length));
      for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(one[k]) & 0x3F);
      char hex[16];
      std::snprintf(hex, sizeof hex, " (U+%04X)", static_cast<unsigned>(code));
      return std::string(one) + hex;
    }
    i += length;
  }
  return {};
}

}  // namespace mzrw::text
