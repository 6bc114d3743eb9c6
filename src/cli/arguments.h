// The command line of mzrw-cli, parsed into one options record. Texts stay
// as typed (UTF-8); converting them is the caller's step.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace mzrw::cli {

enum class Command { Kwic, PositionalKwic, Kwoc, Open, Words, List, Merge };

enum class OutputEncoding { Utf8, Cp932 };

// text: the lines as stored; the others one row per hit, UTF-8.
enum class OutputFormat { Text, Tsv, Csv, Jsonl };

enum class ColorMode { Auto, Always, Never };

enum class StepKind { RefineRange, RefinePosition, Sort, Collocation, Convert, Back, CollStats };

struct SettingOverride {
  std::string section;
  std::string key;
  std::string value;
};

// A keyword given on the command line: its text and whether it names a
// word group.
struct KeywordArgument {
  std::string text;
  bool group = false;
};

struct CliOptions {
  Command command = Command::Kwic;
  std::string iniPath;   // empty: the default location
  bool noIni = false;    // the built-in defaults, no settings file read
  std::string workFile;  // open only
  std::vector<std::string> mergeParts;  // merge only, in the order given

  std::optional<KeywordArgument> keyword1;
  std::optional<KeywordArgument> keyword2;
  std::optional<std::string> directory;
  std::optional<std::string> fileName;
  std::optional<std::string> responseFile;
  // Files and folders named after the keyword, native or DOS; "-" is
  // standard input.
  std::vector<std::string> targets;
  bool sentenceEnd = false;
  unsigned threads = 0;          // 0: one per core
  bool referenceEngine = false;  // the line-by-line engine
  // --part FIRST-LAST: only these targets (1-based, as list numbers them)
  // of the whole list, to be merged with the other parts.
  bool part = false;
  std::size_t partFirst = 0;  // 0-based
  std::size_t partCount = 0;
  // --part-carry N: the suspicious-line count one run has before the part.
  int partCarry = 0;
  // list --save-list FILE writes the target list for --part-list FILE.
  std::string saveList;
  std::string partList;

  // The short flags' keys first, then --set in the order given, so that an
  // explicit --set has the last word.
  std::vector<SettingOverride> overrides;
  // --max-lines: the search's line cap for this run (-1: none), applied
  // after the --set overrides.
  std::optional<long> maxLines;
  // --input-encoding: Options/InputEncoding for this run, applied after the
  // --set overrides.
  std::optional<std::string> inputEncoding;
  std::vector<StepKind> steps;

  std::string outputPath;  // empty: standard output
  OutputEncoding encoding = OutputEncoding::Utf8;
  OutputFormat format = OutputFormat::Text;
  ColorMode color = ColorMode::Auto;
  bool summary = false;  // jsonl: a last object with what the rows leave out
  std::string savePath;
  std::string saveWorkPath;
  // The dispersion plot of the concordance shown at the end, PNG or SVG by
  // the name's ending.
  std::string plotPath;
};

struct ParseResult {
  enum class Status { Run, Help, Version, Error };
  Status status = Status::Run;
  CliOptions options;
  std::string text;  // the help text, or the error (UTF-8)
};

ParseResult parseArguments(int argc, const char* const* argv);

// "mzrw-cli 0.1", for --version.
std::string versionLine();

// One line, for errors of the arguments.
std::string usageLine();

// "sort", "colloc", ... as typed in --then.
const char* stepName(StepKind kind);

}  // namespace mzrw::cli
