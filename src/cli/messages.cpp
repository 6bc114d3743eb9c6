/*
 * Turns the report of a finished search into a verdict: messages, warnings and an exit status.
 * judgeSearch picks the status from the outcome and then gathers the warnings through the same
 * helper that unreadWarnings uses alone. Nothing is printed while judging; the caller passes the
 * texts to printMessage or printError, which write to standard error.
 */
#include "cli/messages.h"

#include <unistd.h>

#include <algorithm>
#include <string>

#include "cli/output.h"
#include "search/run_outcome.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::cli {

namespace {

// A name with a line feed must not make a warning of its own.
std::string shownPath(std::string_view cp932) {
  std::string utf8 = text::cp932ToUtf8(cp932);
  text::MaskControlBytes(utf8);
  return utf8;
}

// Appends to `warnings` without clearing it, so judgeSearch can put the fault of the pattern or
// the response file first. The order is fixed: response file, failed files, failed folders,
// targets left out, read errors, encodings.
void addUnreadWarnings(const search::RunReport& report,
                       std::vector<std::string>& warnings) {
  // Covers only a response file that was not opened. One that opened but gave no readable file is
  // reported by judgeSearch under NoFileOpened.
  if (!report.responsePath.empty() && !report.responseFileOpened) {
    warnings.push_back("response file " + shownPath(report.responsePath) + ": " +
                       report.responseError);
  }
  for (const search::UnreadTarget& target : report.openFailures)
    warnings.push_back(shownPath(target.path) + ": " + target.reason +
                       " (not searched)");
  for (const search::UnreadTarget& folder : report.folderFailures)
    warnings.push_back(shownPath(folder.path) + ": " + folder.reason +
                       " (folder not searched)");
  for (const search::LeftOutTarget& target : report.leftOut) {
    // Masked on a copy and not converted, unlike the CP932 paths of the other lists.
    std::string shown = target.shown;
    text::MaskControlBytes(shown);
    warnings.push_back(shown + ": " + target.reason +
                       (target.isFolder ? " (folder not searched)" : " (not searched)"));
  }
  for (const search::UnreadTarget& target : report.readErrors)
    warnings.push_back(shownPath(target.path) + ": " + target.reason +
                       " (the file was read only up to there)");
  for (const search::EncodingNote& note : report.encodings)
    warnings.push_back(shownPath(note.path) + ": " + search::describeReadEncoding(note.how));
}

}  // namespace

SearchVerdict judgeSearch(const search::RunReport& report, bool interrupted) {
  SearchVerdict verdict;
  const search::RunOutcome outcome = report.outcome();
  // An interrupted run that already has another outcome, such as Results, is not unfinished in
  // this sense and takes the normal way below.
  const bool unfinished = interrupted && (outcome == search::RunOutcome::NoFileOpened ||
                                          outcome == search::RunOutcome::NoHit);
  if (unfinished) {
    // A failed listing is still worth saying, because the interruption does not explain it. The
    // status stays that of the interruption.
    if (report.listingFailed) verdict.messages.push_back(search::kListingFailedMessage);
    verdict.exitStatus = kExitInterrupted;
    addUnreadWarnings(report, verdict.warnings);
    verdict.targetsUnread = report.anyTargetUnread();
    return verdict;
  }
  verdict.messages = search::runEndMessages(report);
  switch (outcome) {
    case search::RunOutcome::Results:
    case search::RunOutcome::Stopped:
    case search::RunOutcome::LineCapReached:
      break;
    case search::RunOutcome::OutOfMemory:
      // The front end names the lines held; the report does not know them.
      verdict.exitStatus = kExitFailure;
      break;
    case search::RunOutcome::BadPattern:
      // The fault is dereferenced without a test, so a report whose outcome is BadPattern must
      // carry one.
      verdict.warnings.push_back(search::describePatternFault(*report.patternFault));
      verdict.exitStatus = kExitFailure;
      break;
    case search::RunOutcome::NoFileOpened:
      // The response file itself was readable here. With no open failures it named nothing;
      // otherwise what it named could not be opened.
      if (report.responseOpenFailed && report.responseFileOpened) {
        verdict.warnings.push_back(
            "response file " + shownPath(report.responsePath) +
            (report.openFailures.empty()
                 ? std::string(": lists no file")
                 : ": none of the files it lists could be opened"));
      }
      verdict.exitStatus = kExitFailure;
      break;
    case search::RunOutcome::NoHit:
      verdict.exitStatus = kExitNoHit;
      break;
  }
  addUnreadWarnings(report, verdict.warnings);
  if (report.lineCapReached) {
    verdict.warnings.push_back(search::lineCapMessage(report.lineCap) + " or use --max-lines");
  }
  // Replacements alone leave the status as it is; bytes that are no text
  // of the file's encoding mean it was not read as written.
  const bool undecodable =
      std::any_of(report.encodings.begin(), report.encodings.end(), search::undecodable);
  // Kept apart from exitStatus, which is not changed for it here; the caller applies it after the
  // later steps.
  verdict.targetsUnread = report.anyTargetUnread() || undecodable ||
                          (!report.responsePath.empty() && !report.responseFileOpened);
  // Placed after the switch so that a failed listing overrides the status of every outcome, even
  // of a run with hits.
  if (report.listingFailed) verdict.exitStatus = kExitFailure;
  return verdict;
}

std::vector<std::string> unreadWarnings(const search::RunReport& report) {
  std::vector<std::string> warnings;
  addUnreadWarnings(report, warnings);
  return warnings;
}

// Walks whole UTF-8 sequences so that the cut never splits one. For 61 characters of three bytes
// each the loop stops at byte 180, and the result is those 180 bytes followed by "... (183 bytes
// in all)". With 60 such characters the end is reached and the value comes back whole.
std::string shownValue(std::string_view utf8) {
  constexpr std::size_t kShown = 60;
  std::size_t end = 0;
  std::size_t characters = 0;
  while (end < utf8.size() && characters < kShown) {
    ++end;
    // Continuation bytes belong to the character before them.
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    ++characters;
  }
  if (end == utf8.size()) return std::string(utf8);
  return std::string(utf8.substr(0, end)) + "... (" + groupedNumber(utf8.size()) +
         " bytes in all)";
}

// The line feed is joined to the text first, so both go to writeAll as one piece.
void printMessage(std::string_view utf8) {
  std::string line(utf8);
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

void printError(std::string_view utf8) {
  std::string line = "mzrw-cli: ";
  line += utf8;
  line += '\n';
  writeAll(STDERR_FILENO, line);
}

}  // namespace mzrw::cli
