/*
 * Moves search settings between the profile and the options record by walking tables that pair a
 * key name with a member pointer. A search start goes through loadOptions and saveOptions, which
 * obey the load and save flags of the table and normalise the record; the option dialog's pair
 * ignores the flags and does not normalise. Smaller loaders read one section or a few keys
 * straight from the profile, for callers that hold no full record. The positioned and exclude
 * parts are not filled by loadOptions but returned by loaders of their own.
 */
#include "search/search_options.h"

#include <iterator>

#include "settings/profile.h"

namespace mzrw::search {

namespace {

using O = SearchOptions;

// Leaves the text pointer null. readKey and writeKey tell the two kinds of key apart by intMember
// alone, so an entry must set exactly one pointer.
constexpr OptionKey intKey(const char* key, int O::*member, bool load,
                           bool save) {
  return {key, member, nullptr, load, save};
}
constexpr OptionKey textKey(const char* key, std::string O::*member, bool load,
                            bool save) {
  return {key, nullptr, member, load, save};
}

// Table order is the order saveOptions writes. The keys read by the run
// itself (Subdir, Exclude, MaxLine16) and WordList are neither loaded nor
// saved at search start.
constexpr OptionKey kOptionKeys[] = {
    intKey("Mae", &O::Mae, true, true),
    intKey("Bummatsu", &O::Bummatsu, true, true),
    intKey("IgnoreCase", &O::IgnoreCase, true, true),
    intKey("KW1Both", &O::KW1Both, true, true),
    intKey("KW1Mae", &O::KW1Mae, true, true),
    intKey("KW1Ato", &O::KW1Ato, true, true),
    intKey("KW1Alnum", &O::KW1Alnum, true, true),
    intKey("KW1Hyph", &O::KW1Hyph, true, true),
    intKey("KW1Apo", &O::KW1Apo, true, true),
    intKey("KW2Both", &O::KW2Both, true, true),
    intKey("KW2Mae", &O::KW2Mae, true, true),
    intKey("KW2Ato", &O::KW2Ato, true, true),
    intKey("KW2Alnum", &O::KW2Alnum, true, true),
    intKey("KW2Hyph", &O::KW2Hyph, true, true),
    intKey("KW2Apo", &O::KW2Apo, true, true),
    intKey("LineNumber", &O::LineNumber, true, true),
    intKey("CRLF", &O::CRLF, true, true),
    intKey("NoCRLF", &O::NoCRLF, true, false),
    intKey("CtrlCode", &O::CtrlCode, true, true),
    intKey("DelSpace1", &O::DelSpace1, true, true),
    intKey("DelSpace3", &O::DelSpace3, true, true),
    intKey("Separator", &O::Separator, true, true),
    intKey("SepMatched", &O::SepMatched, true, true),
    intKey("NoSeparator", &O::NoSeparator, true, true),
    intKey("TagAsIs", &O::TagAsIs, true, true),
    intKey("TagFName", &O::TagFName, true, true),
    intKey("TagForm", &O::TagForm, true, true),
    intKey("Count", &O::Count, true, true),
    intKey("CountMatched", &O::CountMatched, true, true),
    intKey("Beep", &O::Beep, true, true),
    intKey("OffsetLeft", &O::OffsetLeft, true, true),
    intKey("OffsetRight", &O::OffsetRight, true, true),
    textKey("Xsize", &O::Xsize, true, true),
    textKey("IgnoreKeta", &O::IgnoreKeta, true, true),
    textKey("Offset", &O::Offset, true, true),
    intKey("AndSearch", &O::AndSearch, true, true),
    intKey("NotSearch", &O::NotSearch, true, false),
    intKey("OrSearch", &O::OrSearch, false, true),
    intKey("NoDialog", &O::NoDialog, true, true),
    intKey("Subdir", &O::Subdir, false, false),
    intKey("Exclude", &O::Exclude, false, false),
    textKey("MaxLine16", &O::MaxLine16, false, false),
    intKey("WordList", &O::WordList, false, false),
    // Written by the options dialog only, so a search start leaves a file
    // that never had it as it was.
    intKey("ByteMatch", &O::ByteMatch, true, false),
    textKey("InputEncoding", &O::InputEncoding, false, false),
    intKey("WordModel", &O::WordModel, true, false),
    intKey("WordForm", &O::WordForm, true, false),
    intKey("SkipSymbols", &O::SkipSymbols, true, false),
};

// These lists repeat the initialisers of ExcludeOptions. Change both together, or a default record
// will differ from one loaded from a profile without the keys.
constexpr ExcludeClass kExcludeClasses[] = {
    {"Exec", "ExecExt", ".EXE|.COM|.DLL|.SYS|.DRV|.VBX|.OCX",
     &ExcludeOptions::Exec, &ExcludeOptions::ExecExt},
    {"Pict", "PictExt", ".BMP|.GIF|.JPG|.PCX|.TIF|.PCD", &ExcludeOptions::Pict,
     &ExcludeOptions::PictExt},
    {"Data", "DataExt", ".AVI|.MOV|.WAV|.HLP", &ExcludeOptions::Data,
     &ExcludeOptions::DataExt},
    {"Arc", "ArcExt", ".LZH|.ZIP|.ARJ|.ARC|.SIT|.CPT", &ExcludeOptions::Arc,
     &ExcludeOptions::ArcExt},
    {"User", "UserExt", "", &ExcludeOptions::User, &ExcludeOptions::UserExt},
};

struct PositionKey {
  const char* key;
  int PositionedKwicOptions::*member;
};
// Table order is the order savePositionedKwic writes. It is not the order of positionFlags, which
// runs from prev5 to pos5, so the two must not be indexed alike.
constexpr PositionKey kPositionKeys[] = {
    {"pos1", &PositionedKwicOptions::pos1},
    {"pos2", &PositionedKwicOptions::pos2},
    {"pos3", &PositionedKwicOptions::pos3},
    {"pos4", &PositionedKwicOptions::pos4},
    {"pos5", &PositionedKwicOptions::pos5},
    {"prev1", &PositionedKwicOptions::prev1},
    {"prev2", &PositionedKwicOptions::prev2},
    {"prev3", &PositionedKwicOptions::prev3},
    {"prev4", &PositionedKwicOptions::prev4},
    {"prev5", &PositionedKwicOptions::prev5},
    {"kw1pos", &PositionedKwicOptions::kw1pos},
};

struct ExtractionKey {
  const char* key;
  int ExtractionOptions::*member;
};
// Used for loading only. Of these keys AndSearch alone is written in this code, by
// handAndSearchToRefines.
constexpr ExtractionKey kExtractionKeys[] = {
    {"Both", &ExtractionOptions::Both},
    {"Mae", &ExtractionOptions::Mae},
    {"Ato", &ExtractionOptions::Ato},
    {"Alnum", &ExtractionOptions::Alnum},
    {"Hyph", &ExtractionOptions::Hyph},
    {"Apo", &ExtractionOptions::Apo},
    {"reMae", &ExtractionOptions::reMae},
    {"Bummatsu", &ExtractionOptions::Bummatsu},
    {"Sep", &ExtractionOptions::Sep},
    {"SepMatched", &ExtractionOptions::SepMatched},
    {"IgnoreCase", &ExtractionOptions::IgnoreCase},
    {"AndSearch", &ExtractionOptions::AndSearch},
    {"NotSearch", &ExtractionOptions::NotSearch},
};

// The member's present value is the fallback, so an absent key leaves it alone: Xsize stays "80"
// in a fresh record, but in a reused record it keeps whatever was loaded before.
void readKey(const settings::Profile& profile, const OptionKey& k,
             SearchOptions& options) {
  if (k.intMember != nullptr) {
    int& value = options.*k.intMember;
    value = profile.GetProfileInt(kOptionsSection, k.key, value);
    return;
  }
  std::string& text = options.*k.textMember;
  text = profile.GetProfileString(kOptionsSection, k.key, text);
}

void writeKey(settings::Profile& profile, const OptionKey& k,
              const SearchOptions& options) {
  if (k.intMember != nullptr) {
    profile.WriteProfileInt(kOptionsSection, k.key, options.*k.intMember);
    return;
  }
  profile.WriteProfileString(kOptionsSection, k.key, options.*k.textMember);
}

// Falls back to a fresh KwocOptions and not to the values in `kwoc`, so unlike readKey an absent
// key resets its member. Numbers are taken as stored; reducing them to 0 or 1 is left to
// presetKwocChoice.
void loadKwoc(const settings::Profile& profile, KwocOptions& kwoc) {
  const KwocOptions defaults;
  kwoc.ContextMae = profile.GetProfileString(kKwocOptionsSection, "ContextMae",
                                             defaults.ContextMae);
  kwoc.ContextAto = profile.GetProfileString(kKwocOptionsSection, "ContextAto",
                                             defaults.ContextAto);
  kwoc.SepMatched = profile.GetProfileInt(kKwocOptionsSection, "SepMatched",
                                          defaults.SepMatched);
  kwoc.KWOrder =
      profile.GetProfileInt(kKwocOptionsSection, "KWOrder", defaults.KWOrder);
  kwoc.AndSearch = profile.GetProfileInt(kKwocOptionsSection, "AndSearch",
                                         defaults.AndSearch);
  kwoc.NotSearch = profile.GetProfileInt(kKwocOptionsSection, "NotSearch",
                                         defaults.NotSearch);
  kwoc.OrSearch =
      profile.GetProfileInt(kKwocOptionsSection, "OrSearch", defaults.OrSearch);
}

}  // namespace

std::span<const OptionKey> optionKeys() { return kOptionKeys; }

std::span<const ExcludeClass> excludeClasses() { return kExcludeClasses; }

void loadOptions(const settings::Profile& profile, SearchOptions& options) {
  for (const OptionKey& k : kOptionKeys) {
    // OrSearch is skipped here yet written by saveOptions, so what reaches the file is the value
    // the caller's record holds, after normalising.
    if (k.load) readKey(profile, k, options);
  }
  loadKwoc(profile, options.kwoc);
  const SortKeys sortDefaults;
  options.sort.Reverse =
      profile.GetProfileInt("Sort", "Reverse", sortDefaults.Reverse);
  options.sort.Alphabetical =
      profile.GetProfileInt("Sort", "Alphabetical", sortDefaults.Alphabetical);
  const ExtractionOptions extractionDefaults;
  for (const ExtractionKey& k : kExtractionKeys) {
    options.extraction.*k.member = profile.GetProfileInt(
        "ExtractionOptions", k.key, extractionDefaults.*k.member);
  }
  options.regex = loadRegexOptions(profile);
  // Must come last: it settles choices and derives the line-end marker from the values just read.
  normaliseOptions(options);
}

RegexOptions loadRegexOptions(const settings::Profile& profile) {
  RegexOptions regex;
  regex.Keyword1 = profile.GetProfileInt(kRegexSection, "Keyword1", 0) == 1 ? 1 : 0;
  regex.Keyword2 = profile.GetProfileInt(kRegexSection, "Keyword2", 0) == 1 ? 1 : 0;
  return regex;
}

void saveRegexOptions(settings::Profile& profile, const RegexOptions& regex) {
  // Only a changed choice is written, so that a file whose keywords were
  // never patterns keeps its bytes.
  const RegexOptions stored = loadRegexOptions(profile);
  // An absent key reads as 0, so a choice of 0 adds no key to the file. With 0 stored and 1
  // chosen, 1 is written.
  if (stored.Keyword1 != regex.Keyword1)
    profile.WriteProfileInt(kRegexSection, "Keyword1", regex.Keyword1 == 1 ? 1 : 0);
  if (stored.Keyword2 != regex.Keyword2)
    profile.WriteProfileInt(kRegexSection, "Keyword2", regex.Keyword2 == 1 ? 1 : 0);
}

// Changes the record in place, and running it twice gives the same result as once. The order
// counts: the AND/NOT pair is settled before OR is tested against AND.
void normaliseOptions(SearchOptions& o) {
  // Turns Separator on when none of the four other choices is on. It does not clear Separator when
  // one of them is, so both can be 1 afterwards.
  if (o.TagAsIs != 1 && o.TagFName != 1 && o.NoSeparator != 1 &&
      o.SepMatched != 1) {
    o.Separator = 1;
  }
  // Equal values, whether both 0 or both 1, settle on the right side. Values that differ are kept
  // as they are.
  if (o.OffsetRight == o.OffsetLeft) {
    o.OffsetLeft = 0;
    o.OffsetRight = 1;
  }
  if (o.AndSearch == o.NotSearch) {
    o.NotSearch = 0;
    o.AndSearch = 1;
  }
  // Reads the AndSearch settled just above. AND 0, NOT 0, OR 1 first becomes AND 1, NOT 0, and
  // then OR drops to 0; with AND 0, NOT 1, OR 1 nothing changes and OR stays on.
  if (o.OrSearch == 1 && o.AndSearch == 1) o.OrSearch = 0;
  // CRLF wins when both it and NoCRLF are 1. The marker is recomputed on each call, so a value put
  // into LineEndMarker by hand is lost at the next one.
  if (o.CRLF == 1) {
    o.LineEndMarker = " ";
  } else if (o.NoCRLF == 1) {
    o.LineEndMarker.clear();
  } else {
    o.LineEndMarker = "/";
  }
}

// Takes the record by reference because normalising changes the caller's copy too, which keeps
// memory and file in step for the keys written. Keys without the save flag, such as NoCRLF and
// NotSearch, are left in the file as they were.
void saveOptions(settings::Profile& profile, SearchOptions& options) {
  normaliseOptions(options);
  for (const OptionKey& k : kOptionKeys) {
    if (k.save) writeKey(profile, k, options);
  }
}

// Reads the profile and not options.InputEncoding, because loadOptions does not load that key and
// a record's copy may still hold its default.
text::InputEncodingChoice inputEncodingSetting(const settings::Profile& profile) {
  return text::parseInputEncodingChoice(
             profile.GetProfileString(kOptionsSection, "InputEncoding", "auto"))
      .value_or(text::InputEncodingChoice::Auto);
}

// Reads also the keys a search start skips. It does not normalise, so the record shows the stored
// choices even where they conflict, and LineEndMarker keeps its earlier value.
void loadAllOptionKeys(const settings::Profile& profile,
                       SearchOptions& options) {
  for (const OptionKey& k : kOptionKeys) readKey(profile, k, options);
}

// Writes the record as it stands, without normalising. A caller that wants consistent choices in
// the file has to call normaliseOptions first.
void saveAllOptionKeys(settings::Profile& profile,
                       const SearchOptions& options) {
  for (const OptionKey& k : kOptionKeys) writeKey(profile, k, options);
}

// Absent keys read as 0. Stored numbers are kept unchanged; positionFlags later decides which of
// them count as on.
PositionedKwicOptions loadPositionedKwic(const settings::Profile& profile,
                                         std::string_view section) {
  PositionedKwicOptions positions;
  for (const PositionKey& k : kPositionKeys) {
    positions.*k.member = profile.GetProfileInt(section, k.key, 0);
  }
  return positions;
}

// Copies AndSearch as it is, so the record should be normalised before this. The NotSearch of the
// refines is left alone, and like the other writers this does not flush.
void handAndSearchToRefines(settings::Profile& profile, SearchOptions& options) {
  options.extraction.AndSearch = options.AndSearch;
  profile.WriteProfileInt("ExtractionOptions", "AndSearch", options.AndSearch);
}

PositionFlags positionFlags(const PositionedKwicOptions& p) {
  // The order fixes the meaning of each index: 0 is prev5, 4 is prev1, 5 is kw1pos, 6 is pos1 and
  // 10 is pos5. The loop below runs to flags.size(), so this list needs as many entries as
  // PositionFlags.
  const int values[] = {p.prev5, p.prev4, p.prev3, p.prev2, p.prev1, p.kw1pos,
                        p.pos1,  p.pos2,  p.pos3,  p.pos4,  p.pos5};
  PositionFlags flags{};
  for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = values[i] == 1;
  return flags;
}

void presetKwocChoice(const settings::Profile& profile, KwocOptions& kwoc) {
  // A box is on only at 1, as the run reads it; a hand-written 2 is off.
  auto box = [&profile](const char* key, int fallback) {
    return profile.GetProfileInt(kKwocOptionsSection, key, fallback) == 1 ? 1 : 0;
  };
  kwoc.AndSearch = box("AndSearch", 1);
  kwoc.NotSearch = box("NotSearch", 0);
  kwoc.OrSearch = box("OrSearch", 0);
  // True only when all three are equal, which works because box has already cut them to 0 or 1. A
  // file with 2, 2, 2 gives 0, 0, 0 and so ends as 1, 0, 0, while 1, 1, 0 is kept.
  if (kwoc.AndSearch == kwoc.NotSearch && kwoc.NotSearch == kwoc.OrSearch) {
    kwoc.AndSearch = 1;
    kwoc.NotSearch = 0;
    kwoc.OrSearch = 0;
  }
}

// The section is fixed here, whereas loadPositionedKwic can be given another one; positions loaded
// from elsewhere would be saved into PositionedKwic.
void savePositionedKwic(settings::Profile& profile,
                        const PositionedKwicOptions& positions) {
  for (const PositionKey& k : kPositionKeys) {
    profile.WriteProfileInt(kPositionedKwicSection, k.key, positions.*k.member);
  }
}

// The fallback comes from a default SearchOptions, so the default is stated once, in the record.
bool byteMatchRule(const settings::Profile& profile) {
  return profile.GetProfileInt(kOptionsSection, "ByteMatch",
                               SearchOptions{}.ByteMatch) == 1;
}

text::WordModel wordModelOf(const SearchOptions& options) {
  return text::WordModel{options.WordModel == 1, options.WordForm == 1,
                         options.SkipSymbols == 1};
}

// Only the three members that wordModelOf reads are filled in; the rest of this local record stays
// at its defaults. Going through wordModelOf keeps one rule for a loaded record and for the bare
// profile.
text::WordModel wordModelRule(const settings::Profile& profile) {
  const SearchOptions defaults;
  SearchOptions options;
  options.WordModel = profile.GetProfileInt(kOptionsSection, "WordModel", defaults.WordModel);
  options.WordForm = profile.GetProfileInt(kOptionsSection, "WordForm", defaults.WordForm);
  options.SkipSymbols =
      profile.GetProfileInt(kOptionsSection, "SkipSymbols", defaults.SkipSymbols);
  return wordModelOf(options);
}

// A class without a switch key counts as 1. The result is only returned: a caller that wants it in
// SearchOptions::exclude has to store it there.
ExcludeOptions loadExclude(const settings::Profile& profile) {
  ExcludeOptions exclude;
  for (const ExcludeClass& c : kExcludeClasses) {
    exclude.*c.switchMember =
        profile.GetProfileInt(kExcludeSection, c.switchKey, 1);
    exclude.*c.listMember =
        profile.GetProfileString(kExcludeSection, c.listKey, c.defaultList);
  }
  return exclude;
}

}  // namespace mzrw::search
