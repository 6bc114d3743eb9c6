/*
 * Applies the program's arguments to the search settings. Each argument is split at blanks; a
 * token that starts with "-" or "/" is read as switch letters, one that starts with "@" names a
 * response file, and others are ignored. Switches go through SwitchWriter into the options in
 * memory and the profile, while a response file goes into the search request.
 */
#include "app/command_line.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "platform/dos_path.h"
#include "platform/drive_table.h"
#include "platform/path_spec.h"
#include "search/search_options.h"
#include "search/search_request.h"
#include "settings/profile.h"
#include "text/codepage.h"

namespace mzrw::app {
namespace {

using search::SearchOptions;

// Holds references only, so the options and the profile must outlive it.
class SwitchWriter {
 public:
  SwitchWriter(SearchOptions& options, settings::Profile& profile)
      : options_(options), profile_(profile) {}

  // Writes both places together, so the running program and the stored settings agree. The member
  // pointer and the key must name the same option.
  void set(const char* key, int SearchOptions::*member, int value) {
    options_.*member = value;
    profile_.WriteProfileInt(search::kOptionsSection, key, value);
  }

  // One of the five separator and tag keys is 1, the other four 0.
  void separatorChoice(int SearchOptions::*chosen, int sepMatched = 0) {
    set("Separator", &SearchOptions::Separator, chosen == &SearchOptions::Separator ? 1 : 0);
    set("SepMatched", &SearchOptions::SepMatched, sepMatched);
    set("NoSeparator", &SearchOptions::NoSeparator, chosen == &SearchOptions::NoSeparator ? 1 : 0);
    set("TagAsIs", &SearchOptions::TagAsIs, chosen == &SearchOptions::TagAsIs ? 1 : 0);
    set("TagFName", &SearchOptions::TagFName, chosen == &SearchOptions::TagFName ? 1 : 0);
  }

  // The qualifier is the character after the letter, or '\0' at the end of the token. One that a
  // letter does not know counts as none, and unknown letters do nothing.
  void apply(char letter, char qualifier) {
    switch (letter) {
      case 'B':
        set("Beep", &SearchOptions::Beep, qualifier == '-' ? 0 : 1);
        break;
      case 'D':
        set("CRLF", &SearchOptions::CRLF, qualifier == '-' ? 0 : 1);
        set("NoCRLF", &SearchOptions::NoCRLF, 0);
        // The marker is set in memory only: a blank for "/D" and a slash for "/D-".
        options_.LineEndMarker.assign(1, qualifier == '-' ? '/' : ' ');
        break;
      case 'F':
        // "/F1" sets Separator and SepMatched to 1, "/F2" sets NoSeparator, and plain "/F" sets
        // Separator with SepMatched at 0.
        if (qualifier == '1') {
          separatorChoice(&SearchOptions::Separator, 1);
        } else if (qualifier == '2') {
          separatorChoice(&SearchOptions::NoSeparator);
        } else {
          separatorChoice(&SearchOptions::Separator);
        }
        break;
      case 'I':
        set("IgnoreCase", &SearchOptions::IgnoreCase, qualifier == '-' ? 0 : 1);
        break;
      case 'T':
        separatorChoice(qualifier == '1' ? &SearchOptions::TagFName : &SearchOptions::TagAsIs);
        break;
      default:
        break;
    }
  }

 private:
  SearchOptions& options_;
  settings::Profile& profile_;
};

// Several letters may share a token. "/BI-" sets Beep to 1, as "I" is no qualifier for B, then
// IgnoreCase to 0. Qualifiers are skipped when their own turn comes, since they are not letters.
void applySwitchToken(std::string_view token, SwitchWriter& writer) {
  std::string upper(token);
  // The cast is needed because toupper is undefined for negative values, which bytes above 127 can
  // be.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t i = 0; i < upper.size(); ++i) {
    const char c = upper[i];
    if (c < 'A' || c > 'Z') continue;
    writer.apply(c, i + 1 < upper.size() ? upper[i + 1] : '\0');
  }
}

void applyResponseToken(std::string_view path, search::SearchRequest& request,
                        const platform::DriveTable& drives) {
  // A native path ("@/home/me/list.lst") is taken in its DOS form.
  std::optional<std::string> bytes =
      platform::looksNative(path) ? platform::toDos(drives, path) : text::utf8ToCp932(path);
  // A failed or empty conversion leaves the request as it was.
  if (!bytes || bytes->empty()) return;
  std::string directory;
  std::string name;
  platform::SplitPathSpec(drives, directory, name, *bytes);
  request.responseDirectory = directory;
  request.responseFile = name;
}

// Runs of non-blank characters, as one command line would be split.
std::vector<std::string_view> tokensOf(std::string_view argument) {
  // The views point into the argument, which must stay alive while they are used.
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < argument.size()) {
    while (i < argument.size() && argument[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < argument.size() && argument[i] != ' ') ++i;
    // Trailing blanks add no empty token, so the caller may look at a token's first character
    // unchecked.
    if (i > start) tokens.push_back(argument.substr(start, i - start));
  }
  return tokens;
}

}  // namespace

void applyCommandLine(std::span<const std::string> arguments, search::SearchOptions& options,
                      search::SearchRequest& request, settings::Profile& profile,
                      const platform::DriveTable& drives) {
  // One writer serves all tokens in order, so a later switch wins: "/B /B-" leaves Beep at 0.
  SwitchWriter writer(options, profile);
  for (const std::string& argument : arguments) {
    for (std::string_view token : tokensOf(argument)) {
      if (token.front() == '-' || token.front() == '/') {
        applySwitchToken(token, writer);
      } else if (token.front() == '@') {
        applyResponseToken(token.substr(1), request, drives);
      }
    }
  }
}

}  // namespace mzrw::app
