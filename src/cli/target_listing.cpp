/*
 * Resolves the targets of the command line, collects the files they stand for and writes one line
 * of size and path for each. Trouble met while collecting is printed but does not stop the
 * listing; it only turns the final status into failure. The saved target list is written before
 * the listing, and a write that fails ends the function at once.
 */
#include "cli/target_listing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_run_control.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/search_command.h"
#include "cli/standard_input.h"
#include "platform/atomic_file.h"
#include "platform/dos_path.h"
#include "search/run_outcome.h"
#include "search/run_targets.h"
#include "settings/profile.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::cli {

int listTargets(const CliOptions& options, settings::Profile& profile,
                const platform::DriveTable& drives, CliRunControl& control) {
  StandardInputFile standardInput;
  const SearchCommandResult resolved = resolveTargets(options, profile, drives, standardInput);
  if (!resolved.started) {
    // An argument error is printed as an error, another reason as a plain message; both are
    // followed by the usage line and end in failure.
    if (resolved.argumentError) {
      printError(resolved.message);
    } else {
      printMessage(resolved.message);
    }
    printMessage(usageLine());
    return kExitFailure;
  }
  const bool recurse = profile.GetProfileInt("Options", "Subdir", 0) == 1;
  search::RunTargets run =
      search::CollectRunTargets(drives, resolved.targets, recurse, control);

  // Takes over what the collection could not read, as unreadWarnings makes its texts from a
  // RunReport.
  search::RunReport report;
  report.responsePath = resolved.targets.responsePath;
  report.responseFileOpened = run.responseFileOpened;
  report.responseError = run.responseError;
  report.openFailures = run.openFailures;
  report.folderFailures = run.folderFailures;
  report.leftOut = run.leftOut;
  if (run.listingFailed) {
    std::string error = run.listingError;
    text::MaskControlBytes(error);
    printError(error);
  }
  const std::vector<std::string> warnings = unreadWarnings(report);
  for (const std::string& warning : warnings) printError(warning);

  // Every position the search visits is listed, also a name that cannot be
  // found (its size "-"), so that a part's numbers are the search's.
  std::string listing;
  // Shared by the whole loop, so that it is not built anew for each path.
  platform::DirectoryCache folders;
  for (const std::string& path : run.files) {
    const platform::NativePathResult native = platform::toNative(drives, path, folders);
    struct stat st {};
    std::string size = "-";
    // A path without a native form is shown under its own name, converted from CP932.
    std::string shown = native.ok ? native.nativePath : text::cp932ToUtf8(path);
    if (native.ok && ::stat(native.nativePath.c_str(), &st) == 0)
      size = std::to_string(static_cast<unsigned long long>(st.st_size));
    // A line feed in a name would make two lines of one.
    text::MaskControlBytes(shown);
    listing += size + "\t" + shown + "\n";
  }
  std::string error;
  // When this write fails, no listing is written either.
  if (!options.saveList.empty() &&
      !platform::writeFileAtomically(options.saveList, search::EncodeTargetList(run), &error)) {
    printError(options.saveList + ": " + error);
    return kExitFailure;
  }
  // writeAll takes no error string, so the comma expression supplies the text and yields false;
  // writeFileAtomically receives &error for its own.
  const bool written = options.outputPath.empty()
                           ? writeAll(STDOUT_FILENO, listing) ||
                                 (error = "could not be written", false)
                           : platform::writeFileAtomically(options.outputPath, listing, &error);
  if (!written) {
    printError((options.outputPath.empty() ? std::string("standard output")
                                           : options.outputPath) +
               ": " + error);
    return kExitFailure;
  }
  const bool unread = run.listingFailed || !warnings.empty();
  return unread ? static_cast<int>(kExitFailure) : static_cast<int>(kExitResults);
}

}  // namespace mzrw::cli
