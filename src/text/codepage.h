// CP932 <-> UTF-8, for file names, the screen and the command line. Stored
// bytes are never converted in place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mzrw::text {

// Every byte sequence that does not convert becomes U+FFFD.
std::string cp932ToUtf8(std::string_view cp932);

// nullopt when any byte does not convert.
std::optional<std::string> cp932ToUtf8Strict(std::string_view cp932);

// nullopt when the text is not valid UTF-8 or has no CP932 form.
std::optional<std::string> utf8ToCp932(std::string_view utf8);

// Names the first character of `utf8` that CP932 cannot hold, as
// "é (U+00E9)", or the first byte that is no UTF-8, as "byte 0xFF"; empty
// when the whole text converts.
std::string firstCharacterWithoutCp932(std::string_view utf8);

}  // namespace mzrw::text
