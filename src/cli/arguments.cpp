/*
 * Turns the command line of mzrw-cli into one ParseResult: options to run with, a help or version
 * text, or an error message. parseArguments declares the options to CLI11, lets it parse, then
 * checks by hand the combinations CLI11 was not told about, and returns at the first mistake. What
 * passes is gathered in a CliOptions: direct fields, a list of settings overrides and a list of
 * steps. Order matters in both lists, since a later override wins and steps run as given. Nothing
 * is printed here; the caller gets the status and the text.
 */
#include "cli/arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/messages.h"
#include "cli/setting_keys.h"
#include "document/dispersion.h"

namespace mzrw::cli {
namespace {

// The one table for both directions: stepFromName reads it for --then, stepName to get the name
// back. The footer and the unknown-step message spell the names out again, so a new step needs an
// entry in all three.
constexpr std::array<std::pair<std::string_view, StepKind>, 7> kSteps{{
    {"refine-range", StepKind::RefineRange},
    {"refine-pos", StepKind::RefinePosition},
    {"sort", StepKind::Sort},
    {"colloc", StepKind::Collocation},
    {"tsv", StepKind::Convert},
    {"back", StepKind::Back},
    {"collstats", StepKind::CollStats},
}};

// Plain text that follows the option list; parseArguments puts settingKeysHelp() behind it. The
// caps, defaults and exit statuses told here are typed by hand and do not follow the code by
// themselves.
constexpr const char* kFooter =
    "Steps for --then, run in the order given on the result set shown:\n"
    "  refine-range  keep lines with the refine keyword in a range around "
    "keyword 1\n"
    "  refine-pos    keep lines with the refine keyword at chosen word "
    "positions\n"
    "  sort          sort by the word around keyword 1\n"
    "  colloc        count the words around keyword 1\n"
    "  tsv           convert to spreadsheet rows\n"
    "  back          show the result set shown before\n"
    "  collstats     association measures of the words around keyword 1\n"
    "                (TSV: word observed frequency expected mi t g2 logdice;\n"
    "                the last step, its table is the output)\n"
    "Their options come from the settings file (sections ExtractionOptions,\n"
    "ExtractionOption, PositionedZuviv, Sort, Colloq, SpreadSheet, CollStats;\n"
    "the word list's from WordList; the refine\n"
    "keyword from Setting/ExtractionWord); --set changes them for this run.\n"
    "\n"
    "Keywords (and refine keywords) match only where a character begins,\n"
    "never from the second byte of a double-byte character; --set\n"
    "Options/ByteMatch=1 brings back the old byte rule to reproduce a result.\n"
    "\n"
    "Japanese words: --words morph counts the morphemes of the analyser\n"
    "(Debian packages libmecab2 and mecab-ipadic-utf8) instead of runs between\n"
    "blanks; ASCII runs keep the plain rule and keyword 1 keeps the extent it\n"
    "matched. Options/WordForm=1 counts base forms, Options/SkipSymbols=1\n"
    "leaves punctuation and symbols out. The word list (words) has the same\n"
    "keys in section WordList, which follow Options where they are not set.\n"
    "\n"
    "One search in parts (on several machines: mzrw-dask): list, with the\n"
    "search's options, numbers its targets; each part searches a range of them\n"
    "(--part FIRST-LAST --save-work PART.mzw) with the line widths of the whole\n"
    "list; merge PART.mzw... (with the search's --count, --max-lines and --set)\n"
    "joins them in the order given into what one run writes, then --then,\n"
    "--save and --output as for open.\n"
    "\n"
    "Standard error names every target and folder that could not be read,\n"
    "with the system's reason, and every cap that cut a set, with its key:\n"
    "  Options/MaxLine16  the line cap: lines a search keeps (65535;\n"
    "                     --max-lines N for one run, -1 for none)\n"
    "  Sort/MaxLine16     a sort takes the first N + 1 lines (default and\n"
    "                     most 19000; -1 for every line)\n"
    "\n"
    "Ctrl-C stops a search and any further step: the lines so far go to\n"
    "--output (standard error says so) or standard output; the files of\n"
    "--save and --save-work are not written (standard error names them).\n"
    "A Ctrl-C during the final write lets every file be written whole and\n"
    "says so; a second one ends the program at once, writing nothing more.\n"
    "Memory running out in a search or a step writes nothing.\n"
    "\n"
    "Targets are read as Shift-JIS (CP932), UTF-8 (with or without a byte\n"
    "order mark), UTF-16 LE/BE (with one) or EUC-JP, detected per file\n"
    "(--input-encoding, Options/InputEncoding; auto: a byte order mark\n"
    "decides, then valid UTF-8, then CP932 or EUC-JP by the bytes and by\n"
    "uchardet). Standard error names every file read in another encoding\n"
    "than CP932, with the count of characters CP932 cannot hold (each\n"
    "became 〓 if wide, else ?) and of invalid byte sequences (each\n"
    "became ?, the first one located), and every file read as CP932 that\n"
    "looks like UTF-8.\n"
    "\n"
    "Exit status: 0 results, 1 no hit, 2 a target or folder could not be\n"
    "read (even with results), a target held invalid byte sequences (replaced\n"
    "characters alone leave the status as it is), no file opened, listing\n"
    "failed, a refused step, out of memory or wrong arguments, 130\n"
    "interrupted.";

// --sort KEY: L1-L5 the word that many before keyword 1, K keyword 1's own
// word, R1-R5 the word that many after it (Sort/Mode -5..5).
std::optional<int> sortModeFromKey(std::string_view key) {
  // The length is tested before key[1] is read, which also turns away an empty key. L3 gives -3,
  // r2 gives 2, K gives 0; L0, L6 and L12 are refused.
  if (key == "K" || key == "k") return 0;
  if (key.size() != 2 || key[1] < '1' || key[1] > '5') return std::nullopt;
  const int distance = key[1] - '0';
  if (key[0] == 'L' || key[0] == 'l') return -distance;
  if (key[0] == 'R' || key[0] == 'r') return distance;
  return std::nullopt;
}

std::optional<StepKind> stepFromName(std::string_view name) {
  for (const auto& [text, kind] : kSteps) {
    if (text == name) return kind;
  }
  return std::nullopt;
}

// "SECTION/KEY=VALUE"; the section ends at the first "/", the key at the
// first "=" after it.
std::optional<SettingOverride> parseOverride(std::string_view text) {
  // Splits and does not judge: whether the section or key exists is not asked here, and a leading
  // + stays in the section. Regex/Keyword1=a=b gives the value a=b, and an empty value is allowed;
  // /Key=1 and Sort/=1 are refused for a missing section or key.
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos || slash == 0) return std::nullopt;
  const std::size_t equals = text.find('=', slash + 1);
  if (equals == std::string_view::npos || equals == slash + 1) {
    return std::nullopt;
  }
  SettingOverride entry;
  entry.section = std::string(text.substr(0, slash));
  entry.key = std::string(text.substr(slash + 1, equals - slash - 1));
  entry.value = std::string(text.substr(equals + 1));
  return entry;
}

// The options may stand before or after the command's name, and the keyword
// and targets after it: CLI11's own usage line would put them before.
class UsageFormatter : public CLI::Formatter {
 public:
  // Ignores both arguments, so the same usage is printed whichever command the help was asked for.
  std::string make_usage(const CLI::App*, std::string) const override {
    return "\nUsage: mzrw-cli kwic|poskwic|kwoc [OPTIONS] [KEYWORD [TARGET...]]\n"
           "   or: mzrw-cli open WORKFILE [OPTIONS]\n"
           "   or: mzrw-cli list [OPTIONS] [KEYWORD [TARGET...]]\n"
           "   or: mzrw-cli merge PART... [OPTIONS]\n";
  }
};

// Marks an argument in square brackets on its way through CLI11; parseArguments adds it and takes
// it off again.
constexpr char kTypedMark = '\0';

// An error carries its text beside default options, so a caller must look at status before using
// them.
ParseResult errorResult(std::string text) {
  ParseResult result;
  result.status = ParseResult::Status::Error;
  result.text = std::move(text);
  return result;
}

}  // namespace

std::string usageLine() {
  return "Usage: mzrw-cli kwic|poskwic|kwoc [options] [KEYWORD [TARGET...]] | "
         "mzrw-cli open WORKFILE [options]  (--help for more)";
}

std::string versionLine() { return "mzrw-cli " MZRW_VERSION; }

// The reverse of stepFromName. data() can serve as a C string because the table's views cover
// whole string literals, which end in NUL; a view cut from a longer text would break this.
const char* stepName(StepKind kind) {
  for (const auto& [text, step] : kSteps) {
    if (step == kind) return text.data();
  }
  return "?";
}

// Works in a fixed order: declare the options, parse, check combinations, then build overrides and
// steps. CLI11 keeps references to the variables bound to the options and fills them in app.parse,
// so they must outlive the parse, and their values count only after it. Checks that depend on the
// command wait until options.command is set.
ParseResult parseArguments(int argc, const char* const* argv) {
  CliOptions options;
  // Held apart from options because an empty text can be a real answer: count() on the option
  // later tells --file "" from no --file at all.
  std::string kw1, kw1Group, kw2, kw2Group, dir, file, resfile, encoding, inputEncoding;
  std::vector<std::string> sets, thens;

  CLI::App app{
      "KWIC, positional KWIC and KWOC searches over Shift-JIS text, and the "
      "work on their results.",
      "mzrw-cli"};
  // One command, no more and no fewer, so a single parsed() test below succeeds.
  app.require_subcommand(1, 1);
  app.formatter(std::make_shared<UsageFormatter>());
  app.footer(std::string(kFooter) + "\n\n" + settingKeysHelp());

  CLI::App* kwic = app.add_subcommand("kwic", "KWIC search (range test for keyword 2)");
  CLI::App* poskwic = app.add_subcommand(
      "poskwic", "positional KWIC search (keyword 2 at word positions)");
  CLI::App* kwoc = app.add_subcommand("kwoc", "KWOC search (whole lines)");
  CLI::App* open =
      app.add_subcommand("open", "open a work file and continue from it");
  open->add_option("WORKFILE", options.workFile, "the work file")->required();
  CLI::App* wordList = app.add_subcommand(
      "words", "word list of the target files (TSV: rank word frequency percent)");
  CLI::App* listCommand = app.add_subcommand(
      "list", "the targets a search with these options reads, in its order: "
              "size in bytes, a tab, the path (- for a size not known)");
  CLI::App* merge = app.add_subcommand(
      "merge", "merge the work files of --part runs of one search, in the "
               "order given, into its results (then as open)");
  merge->add_option("PART", options.mergeParts, "the parts' work files")->required();
  for (CLI::App* sub : {kwic, poskwic, kwoc, open, wordList, listCommand, merge}) {
    // Every option belongs to the main command, so --help shows them all and
    // they may follow the subcommand's name.
    sub->fallthrough();
    // Without a help flag of its own a command lets --help fall through to the main command, where
    // the full list is.
    sub->set_help_flag();
  }

  CLI::Option* iniOpt =
      app.add_option("--ini", options.iniPath,
                     "read this settings file instead of the default one")
          ->type_name("FILE");
  app.add_flag("--no-ini", options.noIni,
               "read no settings file: the built-in defaults")
      ->excludes(iniOpt);
  app.set_version_flag("--version", versionLine(), "print the version and end");
  CLI::Option* kw1Opt =
      app.add_option("--kw1", kw1, "keyword 1 as a word or phrase")
          ->type_name("TEXT");
  CLI::Option* kw1GroupOpt =
      app.add_option("--kw1-group", kw1Group, "keyword 1 as a word group")
          ->type_name("NAME");
  CLI::Option* kw2Opt =
      app.add_option("--kw2", kw2, "keyword 2 as a word or phrase (\"\" for none)")
          ->type_name("TEXT");
  CLI::Option* kw2GroupOpt =
      app.add_option("--kw2-group", kw2Group, "keyword 2 as a word group")
          ->type_name("NAME");
  // Text and group name are two ways to give one keyword. Refusing both together here means that
  // of the two assignments to keyword1, and of the two to keyword2, at most one runs.
  kw1Opt->excludes(kw1GroupOpt);
  kw2Opt->excludes(kw2GroupOpt);
  CLI::Option* dirOpt =
      app.add_option("--dir", dir,
                     "target directory, DOS (C:\\TEXT) or native (/home/me/text)")
          ->type_name("DIR");
  CLI::Option* fileOpt =
      app.add_option("--file", file, "target file name or pattern (\"\" for none)")
          ->type_name("PATTERN");
  CLI::Option* resOpt =
      app.add_option("--resfile", resfile,
                     "response file listing targets, DOS or native (\"\" for none)")
          ->type_name("FILE");
  CLI::Option* sentenceOpt = app.add_flag(
      "--sentence-end", options.sentenceEnd,
      "positional search: word positions stop at the sentence end");
  app.add_option("--threads", options.threads,
                 "search files, and make the rows of --then tsv written out, on N "
                 "threads (default: one per core the process "
                 "may run on, fewer under an address-space limit; 1: no extra "
                 "thread); the output is the same")
      ->type_name("N")
      ->check(CLI::Range(1u, 4096u));
  // Taken as text; the two numbers are split out and checked after the parse.
  std::string partRange;
  CLI::Option* partOpt =
      app.add_option("--part", partRange,
                     "search only targets FIRST to LAST (numbered from 1 as list "
                     "gives them) and save them with --save-work for merge")
          ->type_name("FIRST-LAST");
  CLI::Option* partCarryOpt =
      app.add_option("--part-carry", options.partCarry,
                     "with --part: the count of lines that look binary before the "
                     "part, as the part before it ends its total line (carry IN OUT)")
          ->type_name("N")
          ->check(CLI::Range(0, 10));
  CLI::Option* saveListOpt =
      app.add_option("--save-list", options.saveList,
                     "list: also save the target list for --part-list")
          ->type_name("FILE");
  CLI::Option* partListOpt =
      app.add_option("--part-list", options.partList,
                     "with --part: take the whole target list from this file (list "
                     "--save-list) instead of walking the folders again")
          ->type_name("FILE");
  app.add_flag("--reference-engine", options.referenceEngine,
               "search every line one by one on one thread, as the engine the "
               "fast one is checked against (slow)");
  // The flags of grep-like tools, each standing for one settings key.
  bool ignoreCase = false, word = false, recursive = false, count = false, regex = false;
  // Kept as text because they go into overrides as they stand; sortKey alone is translated first.
  std::string width, before, after, context, sortKey;
  app.add_flag("-i,--ignore-case", ignoreCase,
               "ignore ASCII case (Options/IgnoreCase=1)");
  app.add_flag("-w,--word", word,
               "keyword 1 as a whole word (Options/KW1Both=1)");
  app.add_flag("-E,--regex", regex,
               "keyword 1 and keyword 2 are regular expressions (Regex/Keyword1=1, "
               "Regex/Keyword2=1)");
  app.add_flag("-r,--recursive", recursive,
               "also every file in the folders below (Options/Subdir=1)");
  app.add_option("--width", width, "line width, 30-256 (Options/Xsize=N)")
      ->type_name("N");
  CLI::Option* beforeOpt =
      app.add_option("-B", before,
                     "kwoc: N lines before each line (KWOCOptions/ContextMae=N)")
          ->type_name("N");
  CLI::Option* afterOpt =
      app.add_option("-A", after,
                     "kwoc: N lines after each line (KWOCOptions/ContextAto=N)")
          ->type_name("N");
  CLI::Option* contextOpt =
      app.add_option("-C", context,
                     "kwoc: N lines before and after (both keys)")
          ->type_name("N");
  CLI::Option* sortOpt =
      app.add_option("--sort", sortKey,
                     "sort by the word at KEY: L1-L5 before keyword 1, K its "
                     "own, R1-R5 after (Sort/Mode=-5..5, then --then sort)")
          ->type_name("KEY");
  app.add_flag("--count", count,
               "per-file and total hit counts (Options/Count=1)");
  // One list takes keyword and targets alike. Whether its first entry is the keyword depends on
  // --kw1 and on the command, so that is settled after the parse.
  CLI::Option* targetsOpt =
      app.add_option("KEYWORD TARGET", options.targets,
                     "keyword 1 (unless --kw1 gives it), then files or "
                     "folders to search; - reads standard input")
          ->type_name("");

  std::string words;
  CLI::Option* wordsOpt =
      app.add_option("--words", words,
                     "what a word around keyword 1 is for word positions, "
                     "refine-pos, sort, colloc and tsv: plain (blanks and "
                     "punctuation; default) or morph (Japanese morphemes, "
                     "MeCab); sets Options/WordModel for this run")
          ->type_name("MODEL")
          ->check(CLI::IsMember({"plain", "morph"}));
  // An option bound to a vector would otherwise take the words after it as further values: in
  // --set Options/Count=1 cat a.txt, the keyword and the target would be swallowed.
  CLI::Option* setOpt = app.add_option("--set", sets,
                 "change a settings key for this run only (repeatable); an unknown "
                 "section, or an unknown key of Options or of a section listed "
                 "below, is refused unless written +SECTION/KEY=VALUE")
      ->type_name("SECTION/KEY=VALUE")
      ->allow_extra_args(false);
  long maxLines = 0;
  (void)setOpt;
  CLI::Option* maxLinesOpt =
      app.add_option("--max-lines", maxLines,
                     "keep at most N lines of a search (-1: no cap); the "
                     "default is Options/MaxLine16, 65535")
          ->type_name("N")
          ->check(CLI::Validator(
              [](std::string& text) -> std::string {
                // Any positive count of a signed 32-bit line counter, or -1.
                long value = 0;
                // How much of the text stol read. It stops at the first character that is no
                // digit, so 12x leaves used at 2 against a size of 3 and is refused.
                std::size_t used = 0;
                try {
                  value = std::stol(text, &used);
                } catch (const std::exception&) {
                  // No number at all, or one too large for long, ends up refused by the test below
                  // instead of leaving the validator as an exception.
                  used = 0;
                }
                if (used != text.size() || used == 0 || value == 0 ||
                    value < -1 || value > 2147483647L)
                  return text + " is no positive number of lines, nor -1 "
                                "for no cap";
                // An empty string tells CLI11 that the value is accepted.
                return {};
              },
              "", "LINECOUNT"));
  // One value per --then, for the same reason as --set; how the steps stand relative to --sort is
  // recovered later from parse_order.
  CLI::Option* thenOpt =
      app.add_option("--then", thens, "post-processing step (repeatable, in order)")
      ->type_name("STEP")
      ->allow_extra_args(false);
  app.add_option("--output", options.outputPath,
                 "write the lines here instead of standard output")
      ->type_name("FILE");
  app.add_option("--encoding", encoding,
                 "utf-8 (default): converted, LF line ends; cp932: the stored "
                 "bytes, CR LF")
      ->type_name("ENC")
      ->check(CLI::IsMember({"utf-8", "cp932"}));
  CLI::Option* inputEncodingOpt =
      app.add_option("--input-encoding", inputEncoding,
                     "how targets are read: auto (default: detected per file), "
                     "cp932, utf-8, euc-jp; Options/InputEncoding")
          ->type_name("ENC")
          ->check(CLI::IsMember({"auto", "cp932", "utf-8", "euc-jp"}));
  // Preset because neither option need be given; both are compared with the known names after the
  // parse.
  std::string format = "text", color = "auto";
  CLI::Option* formatOpt =
      app.add_option("--format", format,
                     "text (default): the lines as stored; tsv, csv, jsonl: one "
                     "row per hit with the fields file, line, left, keyword, "
                     "right (kwoc: file, line, role, hit, text; after colloc: "
                     "word, count, percent; after tsv: file, line, l5..l1, k, "
                     "r1..r5; after sort also sort_key) in UTF-8")
          ->type_name("FORMAT")
          ->check(CLI::IsMember({"text", "tsv", "csv", "jsonl"}));
  CLI::Option* summaryOpt = app.add_flag(
      "--summary", options.summary,
      "jsonl: end with {\"summary\":{...}}: rows, hits, the per-file counts "
      "and total (Options/Count=1), a collocation's tokens and types");
  app.add_option("--color", color,
                 "keyword 1 in colour: auto (default: when standard output is "
                 "a terminal and NO_COLOR is not set), always, never")
      ->type_name("WHEN")
      ->check(CLI::IsMember({"auto", "always", "never"}));
  app.add_option("--save", options.savePath,
                 "save as text at the end (SaveOptions choose the parts)")
      ->type_name("FILE");
  app.add_option("--save-work", options.saveWorkPath,
                 "suspend the work into a work file at the end")
      ->type_name("FILE");
  CLI::Option* plotOpt =
      app.add_option("--plot", options.plotPath,
                     "draw the dispersion plot of the concordance shown at the "
                     "end: a bar per file, a tick per hit (FILE.png or FILE.svg)")
          ->type_name("FILE");

  // CLI11 reads a positional value (the keyword and targets, merge's parts)
  // that is "[...]" as a list and splits it at commas: "[言語][葉語]" would arrive as "言語][葉語", a file "[draft]"
  // as "draft". Such values go in behind a NUL, which no argument can
  // hold, and every option takes it off again before it checks the value.
  const auto unmark = [](const std::string& value) {
    // A value without the mark passes through unchanged.
    return value.starts_with(kTypedMark) ? value.substr(1) : value;
  };
  for (CLI::App* command : std::vector<CLI::App*>{&app, kwic, poskwic, kwoc, open,
                                                   wordList, listCommand, merge}) {
    for (CLI::Option* opt : command->get_options()) {
      // A size of 0 means a flag, which takes no value to unmark. transform puts its function
      // ahead of the checks already attached, so IsMember and the others see the plain text.
      if (opt->get_type_size_max() > 0) opt->transform(unmark);
    }
  }
  std::vector<std::string> args;  // CLI11 takes them last first
  // Stops before argv[0], the program's name: kwic cat a.txt arrives as a.txt, cat, kwic.
  for (int i = argc - 1; i > 0; --i) {
    std::string arg = argv[i];
    // The size test comes first because front() and back() need a non-empty string. Separate
    // values of options such as --kw1 are marked here as well, which is why unmark sits on more
    // than the positional lists.
    if (arg.size() >= 2 && arg.front() == '[' && arg.back() == ']')
      arg.insert(arg.begin(), kTypedMark);
    args.push_back(std::move(arg));
  }

  // CLI11 reports help and version as exceptions too. Both derive from ParseError, so they must be
  // caught before it, or a request for help would come back as an error.
  try {
    app.parse(std::move(args));
  } catch (const CLI::CallForHelp&) {
    ParseResult result;
    result.status = ParseResult::Status::Help;
    // The whole list even after a command name: every option belongs to the
    // main command, and a command's own help would show none of them.
    result.text = app.get_formatter()->make_help(&app, app.get_name(),
                                                 CLI::AppFormatMode::Normal);
    return result;
  } catch (const CLI::CallForVersion&) {
    ParseResult result;
    result.status = ParseResult::Status::Version;
    result.text = versionLine() + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    return errorResult(e.what());
  }

  if (kwic->parsed()) options.command = Command::Kwic;
  if (poskwic->parsed()) options.command = Command::PositionalKwic;
  if (kwoc->parsed()) options.command = Command::Kwoc;
  if (open->parsed()) options.command = Command::Open;
  if (listCommand->parsed()) options.command = Command::List;
  if (merge->parsed()) {
    options.command = Command::Merge;
    // CLI11 accepts the shared options beside any command, so each command has to turn away what
    // it cannot use. These would choose what to search, while merge takes its results from the
    // parts.
    for (const CLI::Option* opt : {kw1Opt, kw1GroupOpt, kw2Opt, kw2GroupOpt,
                                   dirOpt, fileOpt, resOpt, sentenceOpt}) {
      if (opt->count() > 0)
        return errorResult(opt->get_name() + " belongs to a search, not to merge");
    }
  }
  // count() and not the value is tested, since 0 is a valid carry.
  if (partCarryOpt->count() > 0 && partOpt->count() == 0)
    return errorResult("--part-carry belongs to --part");
  if (partListOpt->count() > 0 && partOpt->count() == 0)
    return errorResult("--part-list belongs to --part");
  if (saveListOpt->count() > 0 && options.command != Command::List)
    return errorResult("--save-list belongs to list");
  if (partOpt->count() > 0) {
    if (options.command != Command::Kwic && options.command != Command::PositionalKwic &&
        options.command != Command::Kwoc)
      return errorResult("--part belongs to a search");
    unsigned long first = 0, last = 0;
    char dash = 0, extra = 0;
    // Exactly three conversions means number, character, number and nothing after: 3-7x fills
    // extra and makes four. %lu would also take blanks and signs, as in 3-+7, so the last test
    // allows digits and dashes alone.
    if (std::sscanf(partRange.c_str(), "%lu%c%lu%c", &first, &dash, &last, &extra) != 3 ||
        dash != '-' || first == 0 || last < first ||
        partRange.find_first_not_of("0123456789-") != std::string::npos)
      return errorResult("--part " + shownValue(partRange) +
                         ": expected FIRST-LAST, two target numbers from 1, "
                         "FIRST not above LAST");
    // --sort is tested along with --then because it becomes a step too.
    if (!thens.empty() || sortOpt->count() > 0)
      return errorResult("--part: the steps run after merge, not on a part");
    options.part = true;
    // From numbers counted from 1 to a start counted from 0 and a length: 3-7 gives partFirst 2
    // and partCount 5.
    options.partFirst = first - 1;
    options.partCount = last - first + 1;
  }
  if (wordList->parsed()) {
    options.command = Command::Words;
    // The word list has no keyword, so the keyword options are refused, but --dir, --file and
    // --resfile stay allowed because it does read target files.
    for (const CLI::Option* opt : {kw1Opt, kw1GroupOpt, kw2Opt, kw2GroupOpt, sentenceOpt}) {
      if (opt->count() > 0)
        return errorResult(opt->get_name() + " belongs to a search, not to words");
    }
    if (!thens.empty()) return errorResult("--then belongs to a search, not to words");
    if (plotOpt->count() > 0) return errorResult("--plot belongs to a search, not to words");
  }
  if (plotOpt->count() > 0) {
    if (options.command == Command::Kwoc)
      return errorResult("--plot draws the hits of a KWIC concordance; kwoc lists whole lines "
                         "with their context");
    // The name is judged now, so that a wrong ending is reported by the parser and not after a
    // long search.
    if (!document::plotFormatOf(options.plotPath))
      return errorResult("--plot " + options.plotPath + ": the name must end in .png or .svg");
  }

  if (options.command == Command::Open) {
    // A work file takes the place of a search, so options that choose keywords or targets have
    // nothing to act on. Open refuses more further down: targets, --input-encoding and
    // --max-lines.
    for (const CLI::Option* opt : {kw1Opt, kw1GroupOpt, kw2Opt, kw2GroupOpt,
                                   dirOpt, fileOpt, resOpt, sentenceOpt}) {
      if (opt->count() > 0) {
        return errorResult(opt->get_name() + " belongs to a search, not to open");
      }
    }
  }
  if (sentenceOpt->count() > 0 && options.command != Command::PositionalKwic) {
    return errorResult("--sentence-end belongs to poskwic");
  }
  for (const CLI::Option* opt : {beforeOpt, afterOpt, contextOpt}) {
    if (opt->count() > 0 && options.command != Command::Kwoc)
      return errorResult(opt->get_name() + " belongs to kwoc (context lines)");
  }
  if (options.command == Command::Open && targetsOpt->count() > 0)
    return errorResult("open takes one work file");

  // Set when the option was given, even with an empty text; the second field says whether the text
  // names a group.
  if (kw1Opt->count() > 0) options.keyword1 = KeywordArgument{kw1, false};
  if (kw1GroupOpt->count() > 0) options.keyword1 = KeywordArgument{kw1Group, true};
  // grep's order: the first word is the keyword unless a flag gave it.
  if (!options.keyword1 && !options.targets.empty() &&
      options.command != Command::Open && options.command != Command::Words &&
      options.command != Command::Merge) {
    // kwic cat a.txt b.txt searches two files for cat; with --kw1 dog all three words stay
    // targets.
    options.keyword1 = KeywordArgument{options.targets.front(), false};
    options.targets.erase(options.targets.begin());
  }
  // Counted after the keyword has left the list, so a keyword of - does not count. Standard input
  // can be read through once, which rules out a second mention.
  if (std::count(options.targets.begin(), options.targets.end(), "-") > 1)
    return errorResult("- (standard input) can be a target only once");
  // An option left out leaves its field untouched, so it can be told from one given as "" for
  // none.
  if (kw2Opt->count() > 0) options.keyword2 = KeywordArgument{kw2, false};
  if (kw2GroupOpt->count() > 0) options.keyword2 = KeywordArgument{kw2Group, true};
  if (dirOpt->count() > 0) options.directory = dir;
  if (fileOpt->count() > 0) options.fileName = file;
  if (resOpt->count() > 0) options.responseFile = resfile;
  // utf-8, text and auto set nothing and rely on the defaults of CliOptions; names outside the
  // lists were already refused in the parse.
  if (encoding == "cp932") options.encoding = OutputEncoding::Cp932;
  if (format == "tsv") options.format = OutputFormat::Tsv;
  if (format == "csv") options.format = OutputFormat::Csv;
  if (format == "jsonl") options.format = OutputFormat::Jsonl;
  if (color == "always") options.color = ColorMode::Always;
  if (color == "never") options.color = ColorMode::Never;
  if (options.format != OutputFormat::Text &&
      options.encoding == OutputEncoding::Cp932)
    return errorResult("--format " + format + " writes UTF-8; --encoding cp932 "
                       "belongs to the text format");
  (void)formatOpt;
  if (summaryOpt->count() > 0 && options.format != OutputFormat::Jsonl)
    return errorResult("--summary belongs to --format jsonl");
  if (inputEncodingOpt->count() > 0) {
    if (options.command == Command::Open)
      return errorResult("--input-encoding belongs to a search, not to open");
    options.inputEncoding = inputEncoding;
  }
  // maxLines is left alone without the option, so that the cap from the settings can still apply.
  // The validator has already held the value to -1 or 1 to 2147483647.
  if (maxLinesOpt->count() > 0) {
    if (options.command == Command::Open)
      return errorResult("--max-lines belongs to a search, not to open");
    options.maxLines = maxLines;
  }

  // The short flags become the same kind of override that --set makes. They are pushed before the
  // --set entries and a later entry wins, so -i with --set Options/IgnoreCase=0 ends with 0.
  auto flagKey = [&options](const char* section, const char* key,
                            std::string value) {
    options.overrides.push_back(SettingOverride{section, key, std::move(value)});
  };
  if (ignoreCase) flagKey("Options", "IgnoreCase", "1");
  if (word) flagKey("Options", "KW1Both", "1");
  if (regex) {
    flagKey("Regex", "Keyword1", "1");
    flagKey("Regex", "Keyword2", "1");
  }
  if (recursive) flagKey("Options", "Subdir", "1");
  if (count) flagKey("Options", "Count", "1");
  // An empty width counts as not given.
  if (!width.empty()) flagKey("Options", "Xsize", width);
  // -C goes in before -B and -A, so the narrower flag wins wherever it stands: -C 5 -B 2 gives 2
  // lines before and 5 after.
  if (contextOpt->count() > 0) {
    flagKey("KWOCOptions", "ContextMae", context);
    flagKey("KWOCOptions", "ContextAto", context);
  }
  if (beforeOpt->count() > 0) flagKey("KWOCOptions", "ContextMae", before);
  if (afterOpt->count() > 0) flagKey("KWOCOptions", "ContextAto", after);
  if (sortOpt->count() > 0) {
    // L2 becomes Sort/Mode -2. This sets the key alone; the sort step itself is added in the loop
    // over parse_order.
    const std::optional<int> mode = sortModeFromKey(sortKey);
    if (!mode)
      return errorResult("--sort " + sortKey +
                         ": expected L1-L5, K or R1-R5 (the word that many "
                         "before keyword 1, its own, or after it)");
    flagKey("Sort", "Mode", std::to_string(*mode));
  }

  // In the order given, so of two --set entries for one key the later wins.
  for (const std::string& text : sets) {
    std::optional<SettingOverride> entry = parseOverride(text);
    if (!entry) {
      return errorResult("--set " + shownValue(text) + ": expected SECTION/KEY=VALUE");
    }
    options.overrides.push_back(std::move(*entry));
  }
  // After the --set entries, so --words wins over --set Options/WordModel.
  if (wordsOpt->count() > 0) {
    // The check on --words lets two names through, so anything but morph is plain here.
    const std::string model = words == "morph" ? "1" : "0";
    options.overrides.push_back({"Options", "WordModel", model});
    // The word list has a model of its own; --words chooses it too.
    if (options.command == Command::Words)
      options.overrides.push_back({"WordList", "WordModel", model});
  }
  // --sort is a sort step where it stands among the --then steps.
  std::size_t nextThen = 0;
  // thens has the step texts but not where --sort stood between them. parse_order lists an option
  // once for each time it was given, so nextThen can pair each --then with its text: --then colloc
  // --sort L1 --then tsv gives Collocation, Sort, Convert.
  for (const CLI::Option* opt : app.parse_order()) {
    if (opt == sortOpt) {
      options.steps.push_back(StepKind::Sort);
      continue;
    }
    // Options other than --sort and --then also turn up in parse_order and are passed over.
    if (opt != thenOpt || nextThen >= thens.size()) continue;
    const std::string& text = thens[nextThen++];
    std::optional<StepKind> step = stepFromName(text);
    if (!step) {
      return errorResult("--then " + text +
                         ": unknown step (refine-range, refine-pos, sort, "
                         "colloc, tsv, back, collstats)");
    }
    if (!options.steps.empty() && options.steps.back() == StepKind::CollStats)
      return errorResult("--then collstats: must be the last step (its table is the output)");
    options.steps.push_back(*step);
  }

  ParseResult result;
  // Moved out as a whole once no check is left, so a half-filled set does not go out with an
  // error.
  result.options = std::move(options);
  return result;
}

}  // namespace mzrw::cli
