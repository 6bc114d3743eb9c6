/*
 * Checks how search options and requests travel between a settings Profile and their structs. A
 * Profile is built from INI-style bytes or starts empty, a load function fills the struct, and
 * several tests compare saved output byte for byte, which makes key order and CRLF line ends part
 * of the contract. loadOptions and saveOptions handle only the keys of a search start and also
 * normalise the values, while loadAllOptionKeys and saveAllOptionKeys go through the whole key
 * table. Further tests cover target derivation, the exclude lists and the handing over of the AND
 * choice.
 */
#include "search/search_options.h"

#include <string>

#include <gtest/gtest.h>

#include "search/search_request.h"
#include "settings/profile.h"

namespace mzrw::search {
namespace {

using settings::Profile;

TEST(SearchOptions, SettingsFileWithoutOptionsGivesTheDefaults) {
  const Profile profile = Profile::fromBytes("[Setting]\r\nKeyword1=x\r\n");
  SearchOptions o;
  o.Separator = 0;  // loading must not keep stale values of read keys
  o.AndSearch = 0;
  loadOptions(profile, o);
  EXPECT_EQ(o.Separator, 1);
  EXPECT_EQ(o.OffsetRight, 1);
  EXPECT_EQ(o.OffsetLeft, 0);
  EXPECT_EQ(o.AndSearch, 1);
  EXPECT_EQ(o.NotSearch, 0);
  EXPECT_EQ(o.Xsize, "80");
  EXPECT_EQ(o.Offset, "0");
  EXPECT_EQ(o.IgnoreKeta, "0");
  EXPECT_EQ(o.LineEndMarker, "/");
  EXPECT_EQ(o.kwoc.AndSearch, 0);
  EXPECT_EQ(o.kwoc.ContextMae, "0");
  EXPECT_EQ(o.sort.Reverse, 0);
  EXPECT_EQ(o.sort.Alphabetical, 1);
  EXPECT_EQ(o.extraction.AndSearch, 1);
  EXPECT_EQ(o.extraction.NotSearch, 0);
}

TEST(SearchOptions, LoadReadsOnlyTheKeysOfASearchStartAndNormalises) {
  // The profile mixes keys that loadOptions reads with keys it passes over. Subdir, Exclude,
  // MaxLine16 and WordList are given here with values other than their defaults, and the
  // expectations below show that the struct keeps the defaults: MaxLine16=10 leaves "65535" in
  // place.
  const Profile profile = Profile::fromBytes(
      "[Options]\r\nNoCRLF=1\r\nNotSearch=0\r\nAndSearch=0\r\nOrSearch=1\r\n"
      "Subdir=1\r\nExclude=1\r\nMaxLine16=10\r\nWordList=1\r\nXsize=120\r\n"
      "TagFName=1\r\n"
      "[KWOCOptions]\r\nContextMae=3\r\nContextAto=5\r\nKWOrder=1\r\n"
      "AndSearch=1\r\nOrSearch=1\r\nSepMatched=1\r\n"
      "[Sort]\r\nReverse=1\r\nAlphabetical=0\r\nMode=3\r\n"
      "[ExtractionOptions]\r\nreMae=1\r\nHyph=1\r\nAndSearch=0\r\n");
  SearchOptions o;
  loadOptions(profile, o);
  EXPECT_EQ(o.NoCRLF, 1);
  // The marker is not a key in the profile. It is derived during the load: NoCRLF=1 without CRLF
  // gives an empty marker, where the default is "/".
  EXPECT_EQ(o.LineEndMarker, "");
  EXPECT_EQ(o.AndSearch, 1) << "AND and NOT both 0 normalise to AND";
  EXPECT_EQ(o.OrSearch, 0) << "not read at search start";
  EXPECT_EQ(o.Subdir, 0);
  EXPECT_EQ(o.Exclude, 0);
  EXPECT_EQ(o.MaxLine16, "65535");
  EXPECT_EQ(o.WordList, 0);
  EXPECT_EQ(o.Xsize, "120");
  EXPECT_EQ(o.TagFName, 1);
  EXPECT_EQ(o.kwoc.ContextMae, "3");
  EXPECT_EQ(o.kwoc.ContextAto, "5");
  EXPECT_EQ(o.kwoc.KWOrder, 1);
  EXPECT_EQ(o.kwoc.AndSearch, 1);
  // AND and OR are both 1 in the KWOC section and both stay, so the rule that AND drops OR applies
  // to the main options only.
  EXPECT_EQ(o.kwoc.OrSearch, 1);
  EXPECT_EQ(o.kwoc.SepMatched, 1);
  EXPECT_EQ(o.sort.Reverse, 1);
  EXPECT_EQ(o.sort.Alphabetical, 0);
  EXPECT_EQ(o.extraction.reMae, 1);
  EXPECT_EQ(o.extraction.Hyph, 1);
  // AND stays 0 although NOT is 0 too: the fallback to AND does not reach the extraction options.
  EXPECT_EQ(o.extraction.AndSearch, 0);
}

// One row of the table below, filled by position, so a field added or moved here must be added or
// moved in each row as well. The capitalised fields are inputs and the lower-case ones are the
// expected results.
struct NormaliseCase {
  const char* name;
  // in
  int TagAsIs, TagFName, NoSeparator, SepMatched, Separator;
  int OffsetLeft, OffsetRight, AndSearch, NotSearch, OrSearch, CRLF, NoCRLF;
  // out
  int separator, offsetLeft, offsetRight, andSearch, notSearch, orSearch;
  const char* marker;
};

class Normalise : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(Normalise, MakesChoicesConsistent) {
  const NormaliseCase& c = GetParam();
  SearchOptions o;
  o.TagAsIs = c.TagAsIs;
  o.TagFName = c.TagFName;
  o.NoSeparator = c.NoSeparator;
  o.SepMatched = c.SepMatched;
  o.Separator = c.Separator;
  o.OffsetLeft = c.OffsetLeft;
  o.OffsetRight = c.OffsetRight;
  o.AndSearch = c.AndSearch;
  o.NotSearch = c.NotSearch;
  o.OrSearch = c.OrSearch;
  o.CRLF = c.CRLF;
  o.NoCRLF = c.NoCRLF;
  // No row expects "?", so the test fails if normaliseOptions leaves the marker as it was.
  o.LineEndMarker = "?";
  // Separator is turned on only when it and the four flags TagAsIs, TagFName, NoSeparator and
  // SepMatched are all 0. Of the two offsets, left survives only when it is set alone: 1/1 and 0/0
  // both become left 0, right 1. AND and NOT work the same way in favour of AND, so 1/1 and 0/0
  // both become AND 1, NOT 0.
  normaliseOptions(o);
  EXPECT_EQ(o.Separator, c.separator);
  EXPECT_EQ(o.OffsetLeft, c.offsetLeft);
  EXPECT_EQ(o.OffsetRight, c.offsetRight);
  EXPECT_EQ(o.AndSearch, c.andSearch);
  EXPECT_EQ(o.NotSearch, c.notSearch);
  EXPECT_EQ(o.OrSearch, c.orSearch);
  EXPECT_EQ(o.LineEndMarker, c.marker);
}

// Columns: TagAsIs TagFName NoSep SepMatched Separator | OffL OffR And Not Or
// CRLF NoCRLF | expected Separator OffL OffR And Not Or marker.
const NormaliseCase kNormaliseCases[] = {
    {"NoSeparatorChoiceMeansSeparator", 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0,
     1, 0, 1, 1, 0, 0, "/"},
    {"TagAsIsKeepsSeparatorOff", 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0,
     0, 0, 1, 1, 0, 0, "/"},
    {"TagFNameKeepsSeparatorOff", 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0,
     0, 0, 1, 1, 0, 0, "/"},
    {"NoSeparatorKeepsSeparatorOff", 0, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0,
     0, 0, 1, 1, 0, 0, "/"},
    {"SepMatchedKeepsSeparatorOff", 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0,
     0, 0, 1, 1, 0, 0, "/"},
    {"BothOffsetsBecomeRight", 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0,
     1, 0, 1, 1, 0, 0, "/"},
    {"NoOffsetBecomesRight", 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0,
     1, 0, 1, 1, 0, 0, "/"},
    {"LeftOffsetStays", 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0,
     1, 1, 0, 1, 0, 0, "/"},
    {"NeitherAndNorNotBecomesAnd", 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0,
     1, 0, 1, 1, 0, 0, "/"},
    {"BothAndAndNotBecomeAnd", 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0,
     1, 0, 1, 1, 0, 0, "/"},
    {"NotAloneStays", 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0,
     1, 0, 1, 0, 1, 0, "/"},
    {"OrWithAndIsDropped", 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0,
     1, 0, 1, 1, 0, 0, "/"},
    {"OrWithNotStays", 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 0, 0,
     1, 0, 1, 0, 1, 1, "/"},
    // The AND rule runs before the OR rule, so OR falls too.
    {"OrDroppedAfterAndIsForced", 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0,
     1, 0, 1, 1, 0, 0, "/"},
    {"CrLfMarkerIsBlank", 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 0,
     1, 0, 1, 1, 0, 0, " "},
    {"NoCrLfMarkerIsEmpty", 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1,
     1, 0, 1, 1, 0, 0, ""},
    {"CrLfWinsOverNoCrLf", 0, 0, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1,
     1, 0, 1, 1, 0, 0, " "},
};

// The row's name becomes part of the test's name, so googletest needs it to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, Normalise, ::testing::ValuesIn(kNormaliseCases),
                         [](const auto& info) { return info.param.name; });

TEST(SearchOptions, SaveNormalisesAndWritesTheSearchStartKeysInOrder) {
  Profile profile;
  SearchOptions o;
  o.AndSearch = 0;  // normalised back to 1 before writing
  o.NotSearch = 0;
  o.NoCRLF = 1;     // never written at search start
  o.Subdir = 1;
  o.Xsize = "132";
  saveOptions(profile, o);
  // saveOptions normalises the caller's own struct, not just the text it writes, so the caller
  // sees the corrected value afterwards.
  EXPECT_EQ(o.AndSearch, 1);
  // NoCRLF and Subdir were set to 1 above and have no line here. Keys with the value 0 are written
  // out too, so the section always has the same lines in the same order.
  EXPECT_EQ(profile.bytes(),
            "[Options]\r\nMae=0\r\nBummatsu=0\r\nIgnoreCase=0\r\nKW1Both=0\r\n"
            "KW1Mae=0\r\nKW1Ato=0\r\nKW1Alnum=0\r\nKW1Hyph=0\r\nKW1Apo=0\r\n"
            "KW2Both=0\r\nKW2Mae=0\r\nKW2Ato=0\r\nKW2Alnum=0\r\nKW2Hyph=0\r\n"
            "KW2Apo=0\r\nLineNumber=0\r\nCRLF=0\r\nCtrlCode=0\r\n"
            "DelSpace1=0\r\nDelSpace3=0\r\nSeparator=1\r\nSepMatched=0\r\n"
            "NoSeparator=0\r\nTagAsIs=0\r\nTagFName=0\r\nTagForm=0\r\n"
            "Count=0\r\nCountMatched=0\r\nBeep=0\r\nOffsetLeft=0\r\n"
            "OffsetRight=1\r\nXsize=132\r\nIgnoreKeta=0\r\nOffset=0\r\n"
            "AndSearch=1\r\nOrSearch=0\r\nNoDialog=0\r\n");
}

TEST(SearchOptions, EveryOptionKeyRoundTripsThroughTheDialogForm) {
  SearchOptions written;
  // Counting from 2 gives each key a value of its own that differs from the switch defaults 0 and
  // 1. Two keys that were swapped, or one that was never loaded, therefore show up as a mismatch.
  int n = 2;
  for (const OptionKey& k : optionKeys()) {
    // A key points to either an int member or a text member, and a null intMember means that
    // textMember is the one to use.
    if (k.intMember != nullptr) {
      written.*k.intMember = n++;
    } else {
      written.*k.textMember = "t" + std::to_string(n++);
    }
  }
  Profile profile;
  saveAllOptionKeys(profile, written);
  SearchOptions read;
  loadAllOptionKeys(profile, read);
  for (const OptionKey& k : optionKeys()) {
    if (k.intMember != nullptr) {
      EXPECT_EQ(read.*k.intMember, written.*k.intMember) << k.key;
    } else {
      EXPECT_EQ(read.*k.textMember, written.*k.textMember) << k.key;
    }
  }
  // The count is fixed so that adding or dropping a key has to be a deliberate change here as
  // well. With 48 keys the values above run from 2 to 49.
  EXPECT_EQ(optionKeys().size(), 48u);
}

TEST(SearchOptions, PositionedKwicKeysInDialogOrder) {
  PositionedKwicOptions p;
  p.pos2 = 1;
  p.prev5 = 1;
  Profile profile;
  savePositionedKwic(profile, p);
  EXPECT_EQ(profile.bytes(),
            "[PositionedKwic]\r\npos1=0\r\npos2=1\r\npos3=0\r\npos4=0\r\n"
            "pos5=0\r\nprev1=0\r\nprev2=0\r\nprev3=0\r\nprev4=0\r\nprev5=1\r\n"
            "kw1pos=0\r\n");
  const PositionedKwicOptions back = loadPositionedKwic(profile);
  EXPECT_EQ(back.pos2, 1);
  EXPECT_EQ(back.prev5, 1);
  EXPECT_EQ(back.kw1pos, 0);
}

TEST(SearchOptions, ExcludeSwitchesDefaultOnWithTheirLists) {
  // Exec and User have no key here and come out as 1, so a missing switch means on. A switch and
  // its list are independent: Pict=0 turns the class off, yet PictExt still gets its default list.
  const Profile profile =
      Profile::fromBytes("[Exclude]\r\nPict=0\r\nUserExt=.BAK|.TMP\r\n");
  const ExcludeOptions e = loadExclude(profile);
  EXPECT_EQ(e.Exec, 1);
  EXPECT_EQ(e.ExecExt, ".EXE|.COM|.DLL|.SYS|.DRV|.VBX|.OCX");
  EXPECT_EQ(e.Pict, 0);
  EXPECT_EQ(e.PictExt, ".BMP|.GIF|.JPG|.PCX|.TIF|.PCD");
  EXPECT_EQ(e.DataExt, ".AVI|.MOV|.WAV|.HLP");
  EXPECT_EQ(e.ArcExt, ".LZH|.ZIP|.ARJ|.ARC|.SIT|.CPT");
  EXPECT_EQ(e.User, 1);
  EXPECT_EQ(e.UserExt, ".BAK|.TMP");
  ASSERT_EQ(excludeClasses().size(), 5u);
  // Position matters in this table: the user's own list is the last of the five classes.
  EXPECT_STREQ(excludeClasses()[4].listKey, "UserExt");
}

// ---------------------------------------------------------------- request

TEST(SearchRequest, TargetsAreDerivedOnlyFromNonEmptyNames) {
  struct Case {
    const char* dir;
    const char* name;
    const char* resDir;
    const char* resFile;
    const char* spec;
    const char* response;
  };
  const Case cases[] = {
      {"C:\\TEXT\\", "*.TXT", "C:\\", "LIST.RES", "C:\\TEXT\\*.TXT",
       "C:\\LIST.RES"},
      {"C:\\TEXT\\", "", "C:\\", "", "", ""},
      {"", "A.TXT", "", "L.RES", "A.TXT", "L.RES"},
  };
  for (const Case& c : cases) {
    SearchRequest r;
    r.directory = c.dir;
    r.fileName = c.name;
    r.responseDirectory = c.resDir;
    r.responseFile = c.resFile;
    // Folder and name are simply joined, so the folder has to bring its own trailing backslash:
    // "C:\TEXT\" and "*.TXT" give "C:\TEXT\*.TXT". With an empty name the result is empty rather
    // than the bare folder, which would otherwise look like a given target.
    r.deriveTargets();
    EXPECT_EQ(r.targetSpecification, c.spec);
    EXPECT_EQ(r.responsePath, c.response);
  }
}

TEST(SearchRequest, SettingKeysRoundTripInTheirOrder) {
  SearchRequest r;
  // These bytes lie outside ASCII and must pass through the profile unchanged, without any
  // conversion.
  r.keyword1 = "\x8c\xea";
  r.keyword2 = "of";
  r.fileName = "*.TXT";
  r.directory = "C:\\TEXT\\";
  r.responseFile = "L.RES";
  r.responseDirectory = "C:\\";
  r.extractionWord = "the";
  // The two flags get different values, so exchanging their keys would be noticed.
  r.keyword2IsGroup = true;
  r.keyword2IsWord = false;
  Profile profile;
  saveSearchSettings(profile, r);
  EXPECT_EQ(profile.bytes(),
            "[Setting]\r\nKeyword1=\x8c\xea\r\nKeyword2=of\r\nFilename=*.TXT\r\n"
            "Directory=C:\\TEXT\\\r\nResFile=L.RES\r\nResFileDir=C:\\\r\n"
            "ExtractionWord=the\r\nKW2_Group=1\r\nKW2_Tango=0\r\n");
  SearchRequest back;
  loadSearchSettings(profile, back);
  EXPECT_EQ(back.keyword1, r.keyword1);
  EXPECT_EQ(back.keyword2, "of");
  EXPECT_EQ(back.fileName, "*.TXT");
  EXPECT_EQ(back.directory, "C:\\TEXT\\");
  EXPECT_EQ(back.responseFile, "L.RES");
  EXPECT_EQ(back.responseDirectory, "C:\\");
  EXPECT_EQ(back.extractionWord, "the");
  EXPECT_TRUE(back.keyword2IsGroup);
  EXPECT_FALSE(back.keyword2IsWord);
}

TEST(SearchRequest, FreshSettingsGiveEmptyInputsAndAllFiles) {
  SearchRequest r;
  // Loading from an empty profile must still overwrite what the request held before. An absent key
  // resets its field to the default, which is "*.*" for the file name and empty for the keyword.
  r.keyword1 = "stale";
  loadSearchSettings(Profile(), r);
  EXPECT_EQ(r.keyword1, "");
  EXPECT_EQ(r.fileName, "*.*");
  EXPECT_FALSE(r.keyword2IsGroup);
  EXPECT_FALSE(r.keyword2IsWord);
  const WordGroupChoice choice = loadWordGroupChoice(Profile());
  EXPECT_EQ(choice.Word1, 1);
  EXPECT_EQ(choice.Group1, 0);
  EXPECT_EQ(choice.Word2, 1);
  EXPECT_EQ(choice.Group2, 0);
  Profile profile;
  // The braces fill Word1, Group1, Word2 and Group2 in that order, the same order in which they
  // are written.
  saveWordGroupChoice(profile, {0, 1, 1, 0});
  EXPECT_EQ(profile.bytes(),
            "[Setting]\r\nWord1=0\r\nGroup1=1\r\nWord2=1\r\nGroup2=0\r\n");
}

}  // namespace
}  // namespace mzrw::search

namespace mzrw::search {
namespace {

TEST(SearchOptions, APositionalSearchHandsItsAndChoiceToTheRefines) {
  settings::Profile profile = settings::Profile::fromBytes(
      "[ExtractionOptions]\r\nAndSearch=1\r\nNotSearch=1\r\n");
  SearchOptions options;
  options.AndSearch = 0;
  // The AND choice goes to two places, the extraction options in memory and the
  // [ExtractionOptions] section of the profile. NotSearch in that section is left as it was, even
  // though it is 1.
  handAndSearchToRefines(profile, options);
  EXPECT_EQ(options.extraction.AndSearch, 0);
  // Each fallback value is the opposite of the expected one, so a key that had vanished from the
  // profile would fail the test instead of passing by default.
  EXPECT_EQ(profile.GetProfileInt("ExtractionOptions", "AndSearch", 1), 0);
  EXPECT_EQ(profile.GetProfileInt("ExtractionOptions", "NotSearch", 0), 1);
}

}  // namespace
}  // namespace mzrw::search
