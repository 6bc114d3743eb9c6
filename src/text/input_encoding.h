// The encodings a target file may be read in, and the settings values that
// choose among them. Everything is decoded to CP932 bytes before the search
// sees it.
#pragma once

#include <optional>
#include <string_view>

namespace mzrw::text {

// Options/InputEncoding: "auto" detects per file; the others read every
// file in that encoding (a byte order mark still decides).
enum class InputEncodingChoice { Auto, Cp932, Utf8, EucJp };

// What a file was read as.
enum class FileEncoding { Cp932, Utf8, Utf16Le, Utf16Be, EucJp };

// "auto", "cp932", "utf-8", "euc-jp" (ASCII case ignored; "shift-jis",
// "sjis" and "utf8" too); nullopt for anything else.
std::optional<InputEncodingChoice> parseInputEncodingChoice(std::string_view value);
std::string_view inputEncodingChoiceName(InputEncodingChoice choice);

// "CP932", "UTF-8", "UTF-16LE", "UTF-16BE", "EUC-JP".
std::string_view fileEncodingName(FileEncoding encoding);

}  // namespace mzrw::text
