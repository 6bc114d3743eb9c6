// The fast engine against the line-by-line one: up to three files made of
// the input (a part may be repeated to pass the reader's block size), a
// search type, keywords and options taken from its first bytes. Both runs
// must write the same lines and end the same way.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/drive_table.h"
#include "search/kwic_run.h"
#include "search/kwoc_run.h"
#include "search/run_control.h"
#include "search/search_options.h"
#include "search/search_sink.h"
#include "settings/profile.h"
#include "text/sjis.h"

namespace {

namespace s = mzrw::search;

// Runs one search twice over the same files, first with the reference engine and then with the
// fast one, and aborts if the two differ. The input is spent in order on settings, search type,
// keywords and file contents. The settings are written to a profile and read back through
// loadOptions, and the files go to a scratch folder reached as drive D:. Each run builds its own
// input, sink and run control, so nothing the first run collects reaches the second.
const char* const kSwitches[] = {
    "IgnoreCase", "CtrlCode",  "DelSpace1",  "DelSpace3", "NoCRLF",
    "CRLF",       "KW1Both",   "KW1Mae",     "KW1Ato",    "KW1Apo",
    "KW1Hyph",    "KW2Both",   "KW2Mae",     "KW2Ato",    "Mae",
    "Bummatsu",   "NotSearch", "TagAsIs",    "TagFName",  "TagForm",
    "LineNumber", "NoSeparator", "SepMatched", "Count",   "CountMatched",
    "OffsetLeft", "Exclude",   "ByteMatch",
};

// Words that the generated text is likely to hold.
const char* const kWords[] = {
    "cat", "of the", "a", "x", "Cat", "\x93\xfa\x96\x7b", "\x83\x41", "A",
    "the/", " cat", "/", "c\tt", "ab", "\x82\x60", "z", "\x8b\x82",
};

// Keeps the result lines in memory and refuses any beyond the cap. The cap starts at 0, so every
// line is refused until setLineCap has been called.
class Sink : public s::SearchSink {
 public:
  void setLineCap(std::uint32_t cap) override { cap_ = cap; }
  bool AddSearchLine(std::string& line) override {
    if (lines.size() >= cap_) return false;
    lines.push_back(line);
    return true;
  }
  // Whether the merge knows the cap before it hands a file's lines over,
  // or learns it from the refusal.
  std::size_t searchLineRoom() const override {
    // SIZE_MAX tells of no limit, so the caller meets the cap only when AddSearchLine returns
    // false. Otherwise the room left is given: with a cap of 3, two lines leave 1 and three leave
    // 0. The comparison keeps the unsigned subtraction from wrapping.
    if (!tellsRoom) return SIZE_MAX;
    return lines.size() < cap_ ? cap_ - lines.size() : 0;
  }
  std::vector<std::string> lines;
  bool tellsRoom = false;

 private:
  std::uint32_t cap_ = 0;
};

// Draws from the word list or makes up to six bytes of the input's own. The result is never empty:
// an empty draw becomes "a".
std::string keyword(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return kWords[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kWords) - 1)];
  std::string word = in.ConsumeRandomLengthString(6);
  return word.empty() ? "a" : word;
}

// What both engines must agree on. The lines are copied out, since the sink ends with its run.
struct Outcome {
  std::vector<std::string> lines;
  s::RunOutcome outcome;
  std::int32_t totalHits;
  bool lineCapReached;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  mzrw::settings::Profile profile;
  const auto switches = in.ConsumeIntegral<std::uint32_t>();
  // Switch i is bit i of the number, so the 28 names use bits 0 to 27, and the list may not grow
  // past 32. A switch whose bit is clear is left out of the profile, not written as 0.
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
    if ((switches >> i) & 1u) profile.WriteProfileString("Options", kSwitches[i], "1");
  }
  static const int kWidths[] = {30, 80, 256};
  profile.WriteProfileInt("Options", "Xsize", kWidths[in.ConsumeIntegralInRange(0, 2)]);
  profile.WriteProfileInt("Options", "IgnoreKeta", in.ConsumeIntegralInRange(0, 4));
  profile.WriteProfileInt("Options", "Offset", in.ConsumeIntegralInRange(-40, 40));
  static const char* const kCaps[] = {"-1", "0", "3", "40", "65535"};
  // The small caps, 0, 3 and 40, make runs stop at the cap, where the engines must agree on the
  // last line kept and on the flag.
  profile.WriteProfileString("Options", "MaxLine16", kCaps[in.ConsumeIntegralInRange(0, 4)]);
  profile.WriteProfileString("Exclude", "UserExt", ".BIN");

  // 0 is a plain KWIC search, 1 a KWIC search by word positions, 2 a KWOC search.
  const int kind = in.ConsumeIntegralInRange(0, 2);
  std::vector<std::string> keyword1{keyword(in)};
  if (in.ConsumeBool()) keyword1.push_back(keyword(in));
  std::vector<std::string> keyword2;
  if (in.ConsumeBool()) keyword2.push_back(keyword(in));
  // Each search type reads these bits in its own way, so one value means different options under
  // different types. Bit 15 goes to the sink in all of them.
  const auto variant = in.ConsumeIntegral<std::uint16_t>();
  const unsigned threads = in.ConsumeIntegralInRange(1, 3);

  const std::string& root = mzrw::fuzz::scratchFolder();
  static const char* const kNames[] = {"A.TXT", "B.TXT", "C.BIN"};
  const int files = in.ConsumeIntegralInRange(1, 3);
  for (int f = 0; f < 3; ++f) {
    const std::string path = root + "/" + kNames[f];
    if (f >= files) {
      // The folder outlives a single input, so a file left by an earlier one must go; otherwise
      // the result would depend on inputs run before, and a failure could not be repeated from its
      // input alone.
      std::filesystem::remove(path);
      continue;
    }
    std::string text = in.ConsumeRandomLengthString(4096);
    // About one file in four repeats its part, up to 300 times: 4,096 bytes then grow to more than
    // 1.2 million.
    const int repeat = in.ConsumeIntegralInRange(0, 3) == 0
                           ? in.ConsumeIntegralInRange(1, 300)
                           : 1;
    std::string whole;
    for (int r = 0; r < repeat; ++r) whole += text;
    whole += in.ConsumeRandomLengthString(512);
    // Most Shift-JIS text ends its lines with CR LF.
    if (in.ConsumeBool()) {
      // Every LF gets a CR before it, even one that already has one, so "\r\n" turns into
      // "\r\r\n".
      std::string crlf;
      for (char c : whole) {
        if (c == '\n') crlf += '\r';
        crlf += c;
      }
      whole.swap(crlf);
    }
    mzrw::fuzz::writeFile(path, whole);
  }

  mzrw::platform::DriveTable drives;
  // Drive 4 is D:, counting from A: as 1, and so matches the "D:\*.*" of both searches.
  drives.setRoot(4, root);
  const s::RunEnvironment env{profile, drives};
  s::SearchOptions options;
  s::loadOptions(profile, options);

  // Does one whole search with the chosen engine. Thread count, options and files are the same for
  // both calls, so only the reference flag can make the outcomes differ.
  const auto run = [&](bool reference) {
    s::EngineOptions engine;
    engine.reference = reference;
    engine.threads = threads;
    Sink sink;
    sink.tellsRoom = (variant >> 15) & 1;
    s::RunControl control;
    s::RunReport report;
    if (kind == 2) {
      s::KwocRunInput input;
      input.targets.targetSpecification = "D:\\*.*";
      input.keyword1 = keyword1.front();
      input.keyword2 = keyword2.empty() ? "" : keyword2.front();
      input.keyword1List = keyword1;
      input.keyword2List = keyword2;
      input.options = options;
      // The remainder of a division by 3 sets exactly one of the three ways to combine the
      // keywords: variant 7 leaves 1 and gives NotSearch.
      input.options.kwoc.AndSearch = variant % 3 == 0;
      input.options.kwoc.NotSearch = variant % 3 == 1;
      input.options.kwoc.OrSearch = variant % 3 == 2;
      // Shifted and cut to 0 to 6; 0 asks for nothing on that side.
      input.before = (variant >> 2) % 7;
      input.after = (variant >> 5) % 7;
      input.keywordOrder = (variant >> 8) & 1;
      input.perFileSeparator = (variant >> 9) & 1;
      input.engine = engine;
      report = s::RunKwocSearch(input, env, sink, control);
    } else {
      s::KwicRunInput input;
      input.targets.targetSpecification = "D:\\*.*";
      input.keyword1 = keyword1.front();
      input.keyword2 = keyword2.empty() ? "" : keyword2.front();
      input.keyword1List = keyword1;
      std::vector<std::string> stored = keyword2;
      // In the plain search with Mae on, the words of the keyword 2 list are handed over reversed,
      // while keyword2 itself stays as drawn. Position searches get the list unreversed.
      if (kind == 0 && options.Mae == 1)
        for (std::string& word : stored) mzrw::text::ReverseText(word);
      input.keyword2List = stored;
      input.options = options;
      if (kind == 1) {
        input.positionMode = true;
        for (std::size_t k = 0; k < input.positions.size(); ++k)
          input.positions[k] = (variant >> k) & 1;
        input.stopAtSentenceEnd = (variant >> 11) & 1;
        input.options.AndSearch = (variant >> 12) & 1;
      }
      input.engine = engine;
      report = s::RunKwicSearch(input, env, sink, control);
    }
    return Outcome{sink.lines, report.outcome(), report.totalHits,
                   report.lineCapReached};
  };

  const Outcome reference = run(true);
  const Outcome fast = run(false);
  // Compares content and order, so the same lines in another order fail too. With several threads
  // the fast engine must still deliver them in the order of the reference run.
  if (fast.lines != reference.lines) std::abort();
  if (fast.outcome != reference.outcome) std::abort();
  if (fast.totalHits != reference.totalHits) std::abort();
  if (fast.lineCapReached != reference.lineCapReached) std::abort();
  return 0;
}
