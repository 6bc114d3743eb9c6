// The sections the program keeps in its settings file, and the nearest of
// them to a mistyped name.
#pragma once

#include <span>
#include <string_view>

namespace mzrw::settings {

// Every section some part of the program reads or writes, in the case the
// program writes it; "ExecProg1" to "ExecProg26" among them.
std::span<const std::string_view> knownSections();

// Names of known sections and keys are ASCII; these compare them ignoring
// ASCII case.
bool equalIgnoringAsciiCase(std::string_view a, std::string_view b);

// True when `name` is one of knownSections(), ignoring ASCII case.
bool isKnownSection(std::string_view name);

// The candidate closest to `name` (edits of one character, ASCII case
// ignored), or empty when none is near enough to be a likely typing slip.
std::string_view nearestName(std::string_view name,
                             std::span<const std::string_view> candidates);

}  // namespace mzrw::settings
