/*
 * Matches a single command-line argument against --help and --version and hands back the text to
 * print, or nullopt for everything else.
 */
#include "app/standalone_answer.h"

#include <string_view>

namespace mzrw::app {

namespace {

// One literal in pieces, with each line end written out; the switches are described here by hand,
// so a changed switch needs a change here too.
constexpr std::string_view kHelp =
    "Usage: mzrw [SWITCHES] [@RESPONSEFILE]\n"
    "The desktop KWIC concordancer for Shift-JIS (CP932) text: KWIC, positional\n"
    "KWIC and KWOC searches, refines, sorts, collocation counts, spreadsheet rows,\n"
    "saving, printing and work files, one result window per search.\n"
    "\n"
    "Switches (also with \"-\" for \"/\", and combined as in /BI-); each is written\n"
    "to section Options of the settings file:\n"
    "  /B      no beeps (/B- beeps)\n"
    "  /D      line ends as blanks\n"
    "  /F, /F1, /F2\n"
    "          separator lines\n"
    "  /I      ignore ASCII case\n"
    "  /T, /T1 tags\n"
    "  @FILE   the response file of the next search\n"
    "  --help     print this help and end\n"
    "  --version  print the version and end\n"
    "\n"
    "The settings file is MZRW.INI in $MZRW_HOME, else in $XDG_CONFIG_HOME/mzrw,\n"
    "else in ~/.config/mzrw; a second start with the same settings folder ends at\n"
    "once. F1 opens the manual.\n"
    "mzrw-cli runs the same searches from a shell.\n";

}  // namespace

std::optional<std::string> standaloneAnswer(int argc, const char* const* argv) {
  // argc counts the program name, so 2 means one argument; mzrw --help /B has argc 3 and gets no
  // answer.
  if (argc != 2) return std::nullopt;
  const std::string_view arg = argv[1];
  if (arg == "--help") return std::string(kHelp);
  if (arg == "--version") return std::string("mzrw " MZRW_VERSION "\n");
  return std::nullopt;
}

}  // namespace mzrw::app
