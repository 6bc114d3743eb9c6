/*
 * Holds the table of profile keys that --set checks, with a line of help for each, and gives
 * access to it as a list, a lookup by section and a printable text. Each section has its own
 * array, and kSections ties the arrays to their section names. The functions read kSections alone,
 * so an array without a row there is neither found nor printed. The tables are constants with
 * static lifetime, so what the functions hand out stays valid.
 */
#include "cli/setting_keys.h"

#include <algorithm>
#include <array>

#include "settings/section_names.h"

namespace mzrw::cli {
namespace {

// The array size is written out and must change with the rows. Too many rows fail to compile, but
// too few compile and leave empty entries at the end.
constexpr std::array<SettingKey, 7> kKwoc{{
    {"ContextMae", "context lines before a matching line, 0-5"},
    {"ContextAto", "context lines after it, 0-5"},
    {"SepMatched", "1: one separator per file (with both counts 0)"},
    {"KWOrder", "1: keyword 2 must follow keyword 1"},
    {"AndSearch", "1: keyword 2 required"},
    {"NotSearch", "1: keyword 2 forbidden"},
    {"OrSearch", "1: keyword 1 alone decides"},
}};

// prev5..prev1, kw1pos, pos1..pos5: the word positions around keyword 1.
#define MZRW_POSITION_KEYS(what)                                               \
  {{{"prev5", "1: " what " 5 words before keyword 1"},                         \
    {"prev4", "1: ... 4 words before"},                                         \
    {"prev3", "1: ... 3 words before"},                                         \
    {"prev2", "1: ... 2 words before"},                                         \
    {"prev1", "1: ... 1 word before"},                                          \
    {"kw1pos", "1: ... in keyword 1's own word"},                               \
    {"pos1", "1: ... 1 word after"},                                            \
    {"pos2", "1: ... 2 words after"},                                           \
    {"pos3", "1: ... 3 words after"},                                           \
    {"pos4", "1: ... 4 words after"},                                           \
    {"pos5", "1: ... 5 words after"}}}

// `what` is joined to its neighbours as adjacent string literals, so it must be a literal itself.
// Only the first row spells it out; the others shorten it to "...", so they make sense only when
// printed below that row.
constexpr std::array<SettingKey, 11> kPositionedKwic =
    MZRW_POSITION_KEYS("poskwic looks for keyword 2");
// The same eleven keys as for poskwic, stored in a section of their own, so setting a position for
// one command leaves the other alone.
constexpr std::array<SettingKey, 11> kPositionedZuviv =
    MZRW_POSITION_KEYS("refine-pos looks for its keyword");
#undef MZRW_POSITION_KEYS

// Switches for the keywords whose texts stand under the same two key names in section Setting; a
// key has a meaning only together with its section.
constexpr std::array<SettingKey, 2> kRegex{{
    {"Keyword1", "1: keyword 1 is a regular expression"},
    {"Keyword2", "1: keyword 2 is a regular expression"},
}};

// The help is written to be read in order: "its directory" and "it names a word group" refer to
// the row above, so rows cannot be moved one by one.
constexpr std::array<SettingKey, 16> kSetting{{
    {"Keyword1", "keyword 1"},
    {"Keyword2", "keyword 2"},
    {"Directory", "target directory (DOS form)"},
    {"Filename", "target file name or pattern"},
    {"ResFile", "response file name"},
    {"ResFileDir", "its directory"},
    {"Word1", "1: keyword 1 is a word"},
    {"Group1", "1: keyword 1 names a word group"},
    {"Word2", "1: keyword 2 is a word"},
    {"Group2", "1: keyword 2 names a word group"},
    {"KW2_Group", "the search dialog's keyword-2 group box"},
    {"KW2_Tango", "the search dialog's keyword-2 word box"},
    {"ExtractionWord", "the refine keyword"},
    {"GroupName", "the refine keyword's word group"},
    {"Word", "1: the range refine keyword is a word"},
    {"Group", "1: it names a word group"},
}};

// This name differs from the next section's by its final "s" only. The lookup compares whole
// names, so the two are not mixed up, but a typing slip reaches the other table.
constexpr std::array<SettingKey, 13> kExtractionOptions{{
    {"Both", "1: the refine keyword as a whole word"},
    {"Mae", "1: a word start before it"},
    {"Ato", "1: a word end after it"},
    {"Alnum", "1: letters and digits only count as word characters"},
    {"Hyph", "1: a hyphen after it ends no word"},
    {"Apo", "1: an apostrophe after it ends no word"},
    {"reMae", "1: refine-range looks before keyword 1 too"},
    {"Bummatsu", "1: the range stops at the sentence end"},
    {"Sep", "1: keep separator lines"},
    {"SepMatched", "1: keep only the separators of files with lines kept"},
    {"IgnoreCase", "1: ignore ASCII case"},
    {"AndSearch", "1: keep lines with the keyword"},
    {"NotSearch", "1: keep lines without it"},
}};

// Word and Group here belong to refine-pos; the keys of the same names in Setting belong to the
// range refine.
constexpr std::array<SettingKey, 2> kExtractionOption{{
    {"Word", "1: the refine-pos keyword is a word"},
    {"Group", "1: it names a word group"},
}};

// MaxLine16 is one less than the number of lines sorted: 99 sorts the first 100. For Key2, empty
// and 0 differ, as 0 is the position of keyword 1 itself.
constexpr std::array<SettingKey, 10> kSort{{
    {"Mode", "key 1: the word at -5..-1 before keyword 1, 0 its own, 1..5 after"},
    {"Alphabetical", "1: ascending"},
    {"Reverse", "1: descending"},
    {"SentenceFinal", "1: words stop at the sentence end"},
    {"European", "1: compare bytes as they are (ASCII case counts)"},
    {"MaxLine16", "sort the first N + 1 lines (at most 19000; -1: all)"},
    {"Key2", "key 2, a position -5..5 (empty: none)"},
    {"Key2Ascending", "0: key 2 descending"},
    {"Key3", "key 3, after key 2"},
    {"Key3Ascending", "0: key 3 descending"},
}};

constexpr std::array<SettingKey, 5> kColloq{{
    {"Mode", "the word counted: -5..-1 before keyword 1, 0 its own, 1..5 after"},
    {"SentenceFinal", "1: words stop at the sentence end"},
    {"FreqOrder", "1: by count, highest first"},
    {"Percent", "1: with each word's share"},
    {"European", "1: ASCII case counts"},
}};

// Mode matters only while Window is 0; with a Window of 1 to 5 the words around keyword 1 are
// counted instead of one position.
constexpr std::array<SettingKey, 7> kCollStats{{
    {"Mode", "the position -5..5 counted (with Window 0)"},
    {"Window", "1-5: every word that many around keyword 1"},
    {"SentenceFinal", "1: words stop at the sentence end"},
    {"European", "1: ASCII case counts"},
    {"MinFreq", "leave out words observed fewer times"},
    {"SortBy", "the column sorted by (default g2)"},
    {"Ascending", "1: lowest first"},
}};

// MinFreq is the lowest count kept: with 3, words met once or twice are left out.
constexpr std::array<SettingKey, 6> kWordList{{
    {"Order", "1: in word order, else by frequency"},
    {"MinFreq", "leave out words met fewer times"},
    {"European", "1: ASCII case counts"},
    {"WordModel", "1: Japanese morphemes (the desktop word list)"},
    {"WordForm", "1: base forms"},
    {"SkipSymbols", "1: leave punctuation and symbols out"},
}};

// The modes are listed by separator and not by number: 0 and 3 use a tab, 1, 2 and 4 a comma.
// "<TAB>" is printed as it stands, not as a tab.
constexpr std::array<SettingKey, 2> kSpreadSheet{{
    {"Mode", "0 \"W<TAB>\"W, 3 W<TAB>W, 1 \"W,\"W, 2 \"\"W\",\"\"W\", 4 \"W\",\"W\""},
    {"TagInfo", "1: a first column with file and line"},
}};

// Encoding takes a word as its value, where the other keys here are switches turned on by 1.
constexpr std::array<SettingKey, 9> kSaveOptions{{
    {"DispOnly", "1: --save writes the set shown only"},
    {"Disp", "1: with its header"},
    {"SaveAll", "1: every set"},
    {"SearchResult", "1: the search result, with its header"},
    {"Extracted", "1: the refined set"},
    {"Sorted", "1: the sorted set"},
    {"Colloq", "1: the collocation table"},
    {"Spreadsheet", "1: the spreadsheet rows"},
    {"Encoding", "cp932 (default) or utf-8"},
}};

// The order of the rows is the order of the help text. Were a section entered twice, the lookup
// would return the first row only.
constexpr std::array<SectionKeys, 13> kSections{{
    {"KWOCOptions", kKwoc},
    {"PositionedKwic", kPositionedKwic},
    {"Regex", kRegex},
    {"Setting", kSetting},
    {"ExtractionOptions", kExtractionOptions},
    {"ExtractionOption", kExtractionOption},
    {"PositionedZuviv", kPositionedZuviv},
    {"Sort", kSort},
    {"Colloq", kColloq},
    {"CollStats", kCollStats},
    {"WordList", kWordList},
    {"SpreadSheet", kSpreadSheet},
    {"SaveOptions", kSaveOptions},
}};

}  // namespace

std::span<const SectionKeys> checkedSections() { return kSections; }

// Finds the section only; matching a key within it is left to the caller. Case is ignored, so
// "sort" finds "Sort", and an unknown section gives null, which callers must test for.
const SectionKeys* checkedSection(std::string_view section) {
  for (const SectionKeys& entry : kSections) {
    if (settings::equalIgnoringAsciiCase(entry.section, section)) return &entry;
  }
  return nullptr;
}

std::string settingKeysHelp() {
  std::string text = "Keys --set checks besides those of Options (any other key of these "
                     "sections is refused):\n";
  for (const SectionKeys& entry : kSections) {
    for (const SettingKey& key : entry.keys) {
      std::string line = "  " + std::string(entry.section) + "/" + std::string(key.key);
      // Pads the name to column 32 but keeps at least two blanks: "  Sort/Mode" has 11 characters
      // and grows to 32, while one of 31 would grow to 33 and push its text right. The type is
      // spelled out because std::max cannot deduce one from a size_t and an int.
      line.resize(std::max<std::size_t>(line.size() + 2, 32), ' ');
      text += line;
      text += key.what;
      text += '\n';
    }
  }
  return text;
}

}  // namespace mzrw::cli
