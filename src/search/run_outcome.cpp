/*
 * Turns the figures of a finished run into the texts a front end shows. runEndMessages picks the
 * closing messages from the report's outcome, while running out of memory and reaching the line
 * cap have builders of their own. Nothing here keeps state, and the counts are all printed through
 * groupedNumber.
 */
#include "search/run_outcome.h"

#include "text/input_encoding.h"

namespace mzrw::search {

std::vector<std::string_view> runEndMessages(const RunReport& report) {
  std::vector<std::string_view> messages;
  // Pushed ahead of the switch because a failed listing leaves the run without targets, so a
  // NoFileOpened text can follow it in the same result.
  if (report.listingFailed) messages.push_back(kListingFailedMessage);
  switch (report.outcome()) {
    case RunOutcome::Results:
    case RunOutcome::Stopped:
    case RunOutcome::LineCapReached:
    case RunOutcome::OutOfMemory:  // outOfMemoryMessage, with the lines kept
    case RunOutcome::BadPattern:   // describePatternFault
      break;
    case RunOutcome::NoFileOpened:
      if (report.targetOpenFailed) messages.push_back(kFileOpenFailedMessage);
      if (report.responseOpenFailed && !report.responseFileOpened) {
        messages.push_back(kResponseOpenFailedMessage);
      }
      break;
    case RunOutcome::NoHit:
      messages.push_back(kNoHitMessage);
      break;
  }
  return messages;
}

std::string groupedNumber(std::uint64_t number) {
  std::string digits = std::to_string(number);
  // Goes from right to left so that an inserted comma does not shift the positions still to come:
  // 1234567 becomes 1234,567 at position 4, then 1,234,567 at position 1.
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string outOfMemoryMessage(std::uint64_t lines) {
  return "out of memory after " + groupedNumber(lines) +
         (lines == 1 ? " line" : " lines");
}

std::string lineCapMessage(std::uint32_t cap) {
  return "line cap reached: " + groupedNumber(cap) + (cap == 1 ? " line" : " lines") +
         " kept; raise Options/MaxLine16";
}

std::string describeReadEncoding(const platform::ReadEncoding& how) {
  std::string text;
  // With looksLike set the file was still read as CP932, so the text names the likely encoding and
  // the setting that would use it.
  if (how.looksLike) {
    text = "read as CP932, but looks like ";
    text += text::fileEncodingName(*how.looksLike);
    text += "; set the input encoding to auto (Options/InputEncoding=auto)";
  } else {
    text = "read as ";
    text += text::fileEncodingName(how.encoding);
    if (how.byteOrderMark) text += " (byte order mark)";
  }
  const text::DecodeCounts& counts = how.counts;
  if (counts.replaced > 0) {
    text += "; " + groupedNumber(counts.replaced) +
            (counts.replaced == 1 ? " character" : " characters") +
            " without a CP932 form replaced by 〓 or ?";
  }
  if (counts.invalid > 0) {
    text += "; " + groupedNumber(counts.invalid) +
            (counts.invalid == 1 ? " invalid byte sequence" : " invalid byte sequences") +
            ", the first at line " + groupedNumber(counts.firstInvalidLine) + " (byte " +
            groupedNumber(counts.firstInvalidOffset) + "), read as ?";
  }
  return text;
}

}  // namespace mzrw::search
