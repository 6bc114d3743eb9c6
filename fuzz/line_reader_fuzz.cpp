// A KWIC and a KWOC run over one file made of the input, with options and
// keywords taken from its first bytes. Every stored line ends in CR LF and
// holds no other line break; KWIC lines stay within the output width and
// their prefix.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "document/mzrw_doc.h"
#include "fuzz_support.h"
#include "platform/drive_table.h"
#include "search/keyword_lists.h"
#include "search/kwic_run.h"
#include "search/kwoc_run.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "settings/profile.h"

namespace {

using mzrw::document::CMzrwDoc;
using mzrw::document::ResultKind;

// Bit i of the 32-bit switch word turns on entry i, so 0x21 sets IgnoreCase (bit 0) and CRLF (bit
// 5). The list can hold at most 32 names, because a shift by 32 or more is undefined, and
// reordering it changes what a saved input means.
const char* const kSwitches[] = {
    "IgnoreCase", "CtrlCode",  "DelSpace1",  "DelSpace3", "NoCRLF",
    "CRLF",       "KW1Both",   "KW1Mae",     "KW1Ato",    "KW1Apo",
    "KW1Hyph",    "KW2Both",   "KW2Mae",     "KW2Ato",    "KW2Apo",
    "KW2Hyph",    "Mae",       "Bummatsu",   "NotSearch", "TagAsIs",
    "TagFName",   "TagForm",   "LineNumber", "NoSeparator", "SepMatched",
    "Count",      "CountMatched", "OffsetLeft",
};

// The limit counts the bytes before the CR LF, and 0 means no limit. "ab" with its CR LF has size
// 4 and its first LF at index 3, so it passes with a limit of 2 and aborts with 1.
void checkLines(const CMzrwDoc& doc, std::size_t longest) {
  for (const std::string_view line : doc.results(ResultKind::SearchResult)) {
    if (line.size() < 2 || !line.ends_with("\r\n")) std::abort();
    if (line.find('\n') != line.size() - 1) std::abort();
    if (longest != 0 && line.size() - 2 > longest) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  mzrw::settings::Profile profile;
  // The order of the Consume calls is the input format: moving, adding or dropping one makes saved
  // inputs decode to other options and keywords.
  const auto switches = in.ConsumeIntegral<std::uint32_t>();
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
    if ((switches >> i) & 1u) profile.WriteProfileString("Options", kSwitches[i], "1");
  }
  // Several ranges reach below zero, so the option loading and both runs must cope with negative
  // widths and offsets.
  profile.WriteProfileInt("Options", "Xsize", in.ConsumeIntegralInRange(-8, 300));
  profile.WriteProfileInt("Options", "IgnoreKeta", in.ConsumeIntegralInRange(-4, 100));
  profile.WriteProfileInt("Options", "Offset", in.ConsumeIntegralInRange(-100, 100));
  profile.WriteProfileInt("KWOCOptions", "ContextMae", in.ConsumeIntegralInRange(-1, 6));
  profile.WriteProfileInt("KWOCOptions", "ContextAto", in.ConsumeIntegralInRange(-1, 6));
  profile.WriteProfileInt("KWOCOptions", "KWOrder", in.ConsumeIntegralInRange(0, 1));
  const bool positional = in.ConsumeBool();
  const bool sentenceEnd = in.ConsumeBool();
  const auto places = in.ConsumeIntegral<std::uint16_t>();
  std::string keyword1 = in.ConsumeRandomLengthString(12);
  const std::string keyword2 = in.ConsumeRandomLengthString(12);
  // Takes whatever is left, so every other value has to be drawn before it.
  const std::string file = in.ConsumeRemainingBytesAsString();
  // Keyword 1 is never empty in either run, while keyword 2 may be.
  if (keyword1.empty()) keyword1 = "a";

  const std::string& root = mzrw::fuzz::scratchFolder();
  mzrw::fuzz::writeFile(root + "/A.TXT", file);
  mzrw::platform::DriveTable drives;
  // Drive 4 is D:, which lets the specification D:\*.TXT below find A.TXT in the scratch folder.
  drives.setRoot(4, root);
  const mzrw::search::RunEnvironment env{profile, drives};

  mzrw::search::SearchOptions options;
  mzrw::search::loadOptions(profile, options);

  {
    mzrw::search::KwicRunInput input;
    input.targets.targetSpecification = "D:\\*.TXT";
    input.keyword1 = keyword1;
    input.keyword2 = keyword2;
    mzrw::search::SetSearchKeywords(input.keyword1List,
                                    mzrw::search::KeywordKind::Keyword1Word,
                                    keyword1, profile, false);
    mzrw::search::SetSearchKeywords(
        input.keyword2List, mzrw::search::KeywordKind::Keyword2Word, keyword2,
        profile, !positional && options.Mae == 1);
    input.options = options;
    // Position mode needs a keyword 2; without one the run falls back to the ordinary search, and
    // the sentence-end stop is dropped with it.
    input.positionMode = positional && !keyword2.empty();
    for (std::size_t i = 0; i < input.positions.size(); ++i)
      input.positions[i] = (places >> i) & 1u;
    input.stopAtSentenceEnd = input.positionMode && sentenceEnd;
    CMzrwDoc doc;
    mzrw::search::RunControl control;
    const mzrw::search::RunReport report =
        mzrw::search::RunKwicSearch(input, env, doc, control);
    const auto& p = report.parameters;
    // Separator and count lines carry the tag and a few bytes around it.
    const int prefix = std::max(p.numberWidth, 0) + std::max(p.tagWidth, 0) + 24;
    // Negative widths count as 0, since a negative sum would turn into a huge limit in the cast.
    // Widths of 6, 10 and 80 give a prefix of 40 and a limit of 120. The 24 also keeps the limit
    // above 0, which would switch the check off.
    checkLines(doc, static_cast<std::size_t>(prefix + std::max(p.textWidth, 0)));
  }
  {
    mzrw::search::KwocRunInput input;
    input.targets.targetSpecification = "D:\\*.TXT";
    input.keyword1 = keyword1;
    input.keyword2 = keyword2;
    mzrw::search::SetSearchKeywords(input.keyword1List,
                                    mzrw::search::KeywordKind::Keyword1Word,
                                    keyword1, profile, false);
    mzrw::search::SetSearchKeywords(input.keyword2List,
                                    mzrw::search::KeywordKind::Keyword2Word,
                                    keyword2, profile, false);
    input.options = options;
    // Comes after the copy into input.options, which would otherwise overwrite anything this call
    // sets there.
    mzrw::search::takeKwocOptions(input, profile);
    CMzrwDoc doc;
    mzrw::search::RunControl control;
    mzrw::search::RunKwocSearch(input, env, doc, control);
    checkLines(doc, 0);
  }
  return 0;
}
