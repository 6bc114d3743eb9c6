// The options record of the searches: every key of sections Options,
// KWOCOptions, PositionedKwic and Exclude under its own name, the two sort
// keys and the refine options the search commands load with them, and the
// line-end marker derived from them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "search/positional_match.h"
#include "text/input_encoding.h"
#include "text/word_model.h"

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

struct KwocOptions {
  std::string ContextMae = "0";
  std::string ContextAto = "0";
  int SepMatched = 0;
  int KWOrder = 0;
  int AndSearch = 0;  // 0 when a search starts; the KWOC dialog presets 1
  int NotSearch = 0;
  int OrSearch = 0;
};

struct PositionedKwicOptions {
  int pos1 = 0, pos2 = 0, pos3 = 0, pos4 = 0, pos5 = 0;
  int prev1 = 0, prev2 = 0, prev3 = 0, prev4 = 0, prev5 = 0;
  int kw1pos = 0;
};

struct ExcludeOptions {
  int Exec = 1;
  std::string ExecExt = ".EXE|.COM|.DLL|.SYS|.DRV|.VBX|.OCX";
  int Pict = 1;
  std::string PictExt = ".BMP|.GIF|.JPG|.PCX|.TIF|.PCD";
  int Data = 1;
  std::string DataExt = ".AVI|.MOV|.WAV|.HLP";
  int Arc = 1;
  std::string ArcExt = ".LZH|.ZIP|.ARJ|.ARC|.SIT|.CPT";
  int User = 1;
  std::string UserExt = "";
};

// One extension class of section Exclude: its switch key, list key and the
// list used when the list key is absent.
struct ExcludeClass {
  const char* switchKey;
  const char* listKey;
  const char* defaultList;
  int ExcludeOptions::*switchMember;
  std::string ExcludeOptions::*listMember;
};
// In the order their lists are joined.
std::span<const ExcludeClass> excludeClasses();

struct SortKeys {
  int Reverse = 0;
  int Alphabetical = 1;
};

struct ExtractionOptions {
  int Both = 0;
  int Mae = 0;
  int Ato = 0;
  int Alnum = 0;
  int Hyph = 0;
  int Apo = 0;
  int reMae = 0;
  int Bummatsu = 0;
  int Sep = 0;
  int SepMatched = 0;
  int IgnoreCase = 0;
  int AndSearch = 1;
  int NotSearch = 0;
};

// Section Regex: whether keyword 1 and keyword 2 are regular expressions.
// The search dialogs keep it beside the keywords; every search reads it.
struct RegexOptions {
  int Keyword1 = 0;
  int Keyword2 = 0;
};

struct SearchOptions {
  // Section Options.
  int Mae = 0;
  int Bummatsu = 0;
  int IgnoreCase = 0;
  int KW1Both = 0;
  int KW1Mae = 0;
  int KW1Ato = 0;
  int KW1Alnum = 0;
  int KW1Hyph = 0;
  int KW1Apo = 0;
  int KW2Both = 0;
  int KW2Mae = 0;
  int KW2Ato = 0;
  int KW2Alnum = 0;
  int KW2Hyph = 0;
  int KW2Apo = 0;
  int LineNumber = 0;  // 1: no line numbers
  int CRLF = 0;
  int NoCRLF = 0;
  int CtrlCode = 0;
  int DelSpace1 = 0;
  int DelSpace3 = 0;
  int Separator = 1;
  int SepMatched = 0;
  int NoSeparator = 0;
  int TagAsIs = 0;
  int TagFName = 0;
  int TagForm = 0;
  int Count = 0;
  int CountMatched = 0;
  int Beep = 0;  // 1: no beeps
  int OffsetLeft = 0;
  int OffsetRight = 1;
  std::string Xsize = "80";
  std::string IgnoreKeta = "0";
  std::string Offset = "0";
  int AndSearch = 1;
  int NotSearch = 0;
  int OrSearch = 0;
  int NoDialog = 0;
  int Subdir = 0;
  int Exclude = 0;
  std::string MaxLine16 = "65535";
  int WordList = 0;
  // 1: the old rule, under which a keyword may match from the second byte
  // of a double-byte character on.
  int ByteMatch = 0;
  // 1: words around keyword 1 are the analyser's morphemes, counted by
  // their surface (WordForm=0) or base form (1), without punctuation and
  // symbols when SkipSymbols=1.
  int WordModel = 0;
  int WordForm = 0;
  int SkipSymbols = 0;

  // "auto", "cp932", "utf-8" or "euc-jp": how target files are decoded.
  std::string InputEncoding = "auto";

  KwocOptions kwoc;
  PositionedKwicOptions positioned;
  ExcludeOptions exclude;
  SortKeys sort;
  ExtractionOptions extraction;
  RegexOptions regex;

  // Stands for a line end in processed lines: " ", "" or "/".
  std::string LineEndMarker = "/";
};

// One key of section Options with its member and whether the search start
// reads it (load) and writes it (save). Exactly one member pointer is set.
struct OptionKey {
  const char* key;
  int SearchOptions::*intMember;
  std::string SearchOptions::*textMember;
  bool load;
  bool save;
};
// Every key of section Options in table order.
std::span<const OptionKey> optionKeys();

inline constexpr const char* kOptionsSection = "Options";
inline constexpr const char* kKwocOptionsSection = "KWOCOptions";
inline constexpr const char* kPositionedKwicSection = "PositionedKwic";
inline constexpr const char* kExcludeSection = "Exclude";
inline constexpr const char* kRegexSection = "Regex";

// Reads the Options keys a search start reads, section KWOCOptions, the sort
// keys Reverse and Alphabetical, section ExtractionOptions and section
// Regex; then normalises. Keys that are not read keep the record's values.
void loadOptions(const settings::Profile& profile, SearchOptions& options);

// Makes the tag, separator, offset and AND/NOT choices consistent and
// recomputes the line-end marker.
void normaliseOptions(SearchOptions& options);

// Normalises, then writes the Options keys a search start writes, in table
// order. The caller flushes the settings file.
void saveOptions(settings::Profile& profile, SearchOptions& options);

// Every key of section Options, for the option dialog.
void loadAllOptionKeys(const settings::Profile& profile, SearchOptions& options);
void saveAllOptionKeys(settings::Profile& profile, const SearchOptions& options);

// Section PositionedKwic, read and written by the positional search dialog
// in the order pos1..pos5, prev1..prev5, kw1pos. The position refine keeps
// the same keys in a section of its own.
PositionedKwicOptions loadPositionedKwic(
    const settings::Profile& profile,
    std::string_view section = kPositionedKwicSection);
void savePositionedKwic(settings::Profile& profile,
                        const PositionedKwicOptions& positions);

// A positional search hands its AND/NOT choice on to the refines, so that
// their dialogs open with it: ExtractionOptions/AndSearch takes
// Options/AndSearch, in `options` and in the settings file, where it is
// written with the search's own settings.
void handAndSearchToRefines(settings::Profile& profile, SearchOptions& options);

// The eleven position flags, five words before keyword 1 first.
PositionFlags positionFlags(const PositionedKwicOptions& positions);

// AND, NOT and OR of section KWOCOptions as the KWOC dialog presets them,
// each 0 or 1 (only 1 is on): AND when the file leaves the three all on or
// all off.
void presetKwocChoice(const settings::Profile& profile, KwocOptions& kwoc);

// Options/ByteMatch as a refine reads it when it starts: whether keywords
// may match from the second byte of a double-byte character on.
bool byteMatchRule(const settings::Profile& profile);

// Options/InputEncoding of the settings file; a value that names no
// encoding reads as "auto".
text::InputEncodingChoice inputEncodingSetting(const settings::Profile& profile);
// Options/WordModel, WordForm and SkipSymbols as a run or task reads them
// when it starts.
text::WordModel wordModelOf(const SearchOptions& options);
text::WordModel wordModelRule(const settings::Profile& profile);

// Section Regex, in the order Keyword1, Keyword2. Only 1 turns a choice on;
// saving writes only the keys whose choice changed.
RegexOptions loadRegexOptions(const settings::Profile& profile);
void saveRegexOptions(settings::Profile& profile, const RegexOptions& regex);

// Section Exclude (read only; kept by hand).
ExcludeOptions loadExclude(const settings::Profile& profile);

}  // namespace mzrw::search
