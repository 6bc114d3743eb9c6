// Option values that the options dialog checks reach a search from --set and
// from the settings file only as the dialog's OK would have stored them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// One row of the table below. The name appears in failure output through PrintTo, setting goes to
// --set unchanged, and err must match standard error to the last byte, so a change of wording in
// the program has to be made here too.
struct ValueCase {
  const char* name;
  std::string setting;  // --set argument
  int status;
  std::string err;      // standard error, whole
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ValueCase. Without it a failing case would be printed as raw bytes. The instantiation passes no
// name generator, so the tests are numbered and this text tells which row failed.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

// A refused --set is an argument error: the usage line follows.
const std::string kUsage =
    "Usage: mzrw-cli kwic|poskwic|kwoc [options] [KEYWORD [TARGET...]] | mzrw-cli open "
    "WORKFILE [options]  (--help for more)\n";

// The parameterized tests register as Set/OptionValues, while the plain TESTs further down
// register as OptionValues. They are separate suites, so the plain ones do not use this fixture
// and have no GetParam.
class OptionValues : public ::testing::TestWithParam<ValueCase> {};

// Runs one kwic search per row in a fresh sandbox where the word "hit" is present. With a hit
// certain, a status other than 0 comes from the setting and not from an empty result.
TEST_P(OptionValues, AreCorrectedOrRefusedAsTheDialogWould) {
  const ValueCase& c = GetParam();
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "one hit here\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  const CliRun run = box.run({"kwic", "--kw1", "hit", "--set", c.setting});
  EXPECT_EQ(run.status, c.status) << run.err;
  // Compared even when the status is 0: a corrected value must be corrected silently, with no
  // warning on standard error.
  EXPECT_EQ(run.err, c.err);
  // An accepted or corrected value must let the search run to its hit. A refused one must stop it
  // before a line is written.
  if (c.status == 0) {
    EXPECT_NE(run.out.find("one hit here"), std::string::npos) << run.out;
  } else {
    EXPECT_EQ(run.out, "");
  }
}

// A bad value is reported as section/key=value with the message alone, while a bad name starts
// with "--set" and ends with kUsage. The width rows meet different checks: -80 has three
// characters, so it passes the length limit and fails the range of 30 to 256, while 100000 has six
// and is stopped by its length. For the line cap, -1 means no limit and 0 is refused. A leading
// "+" skips the check of names.
INSTANTIATE_TEST_SUITE_P(
    Set, OptionValues,
    ::testing::Values(
        ValueCase{"AnEmptyWidthBecomesEighty", "Options/Xsize=", 0, ""},
        ValueCase{"AWidthThatIsNoNumberBecomesEighty", "Options/Xsize=abc", 0, ""},
        ValueCase{"AZeroWidthBecomesEighty", "Options/Xsize=0", 0, ""},
        ValueCase{"ANegativeWidthIsRefused", "Options/Xsize=-80", 2,
                  "mzrw-cli: Options/Xsize=-80: 指定できる範囲は30桁以上256桁までです!\n"},
        ValueCase{"AWideWidthIsRefused", "Options/Xsize=257", 2,
                  "mzrw-cli: Options/Xsize=257: 指定できる範囲は30桁以上256桁までです!\n"},
        ValueCase{"AnOverLongWidthIsRefused", "Options/Xsize=100000", 2,
                  "mzrw-cli: Options/Xsize=100000: Please enter no more than 3 "
                  "characters.\n"},
        ValueCase{"ANegativeOffsetIsRefused", "Options/Offset=-5", 2,
                  "mzrw-cli: Options/Offset=-5: マイナスはちょっと・・・\n"},
        ValueCase{"AnOffsetAboveHalfTheWidthIsRefused", "Options/Offset=41", 2,
                  "mzrw-cli: Options/Offset=41: "
                  "すみません。もう少し控えめな値を与えて下さい。\n"},
        ValueCase{"AZeroLineCapIsRefused", "Options/MaxLine16=0", 2,
                  "mzrw-cli: Options/MaxLine16=0: 値が不正です。最大出力行数には1以上の"
                  "数か、制限なしを表す-1を指定して下さい\n"},
        ValueCase{"ALineCapThatIsNoNumberIsRefused", "Options/MaxLine16=abc", 2,
                  "mzrw-cli: Options/MaxLine16=abc: 値が不正です。最大出力行数には1以上の"
                  "数か、制限なしを表す-1を指定して下さい\n"},
        ValueCase{"NoLineCapIsAllowed", "Options/MaxLine16=-1", 0, ""},
        ValueCase{"ALineCapAboveSixteenBitsIsAllowed", "Options/MaxLine16=100000", 0, ""},
        // Read by its leading digits, "1e3" would be a cap of one line.
        ValueCase{"ALineCapInExponentFormIsRefused", "Options/MaxLine16=1e3", 2,
                  "mzrw-cli: Options/MaxLine16=1e3: 値が不正です。整数を指定して下さい\n"},
        ValueCase{"AWidthWithWordsAfterItIsRefused", "Options/Xsize=80x", 2,
                  "mzrw-cli: Options/Xsize=80x: 値が不正です。整数を指定して下さい\n"},
        ValueCase{"AFractionalOffsetIsRefused", "Options/Offset=1.5", 2,
                  "mzrw-cli: Options/Offset=1.5: 値が不正です。整数を指定して下さい\n"},
        ValueCase{"ASignedLineCapWithBlanksIsAWholeNumber", "Options/MaxLine16= +5 ", 0, ""},
        // Mistyped names are refused with the nearest one the program keeps.
        ValueCase{"AMistypedSectionIsRefusedWithTheNearest", "Optoins/MaxLine16=5", 2,
                  "mzrw-cli: --set Optoins/MaxLine16=5: the program keeps no section "
                  "\"Optoins\"; did you mean \"Options\"? (a leading \"+\" sets it as "
                  "written: --set +Optoins/MaxLine16=...)\n" + kUsage},
        ValueCase{"AMistypedOptionsKeyIsRefusedWithTheNearest", "options/MaxLin16=5", 2,
                  "mzrw-cli: --set options/MaxLin16=5: section Options has no key "
                  "\"MaxLin16\"; did you mean \"MaxLine16\"? (a leading \"+\" sets it as "
                  "written: --set +options/MaxLin16=...)\n" + kUsage},
        ValueCase{"AnUnknownSectionFarFromAnyNamesNone", "Zzzzzzzz/K=1", 2,
                  "mzrw-cli: --set Zzzzzzzz/K=1: the program keeps no section "
                  "\"Zzzzzzzz\" (a leading \"+\" sets it as written: --set "
                  "+Zzzzzzzz/K=...)\n" + kUsage},
        ValueCase{"AMistypedKeyOfAnotherCheckedSectionIsRefused", "Sort/Mdoe=1", 2,
                  "mzrw-cli: --set Sort/Mdoe=1: section Sort has no key \"Mdoe\"; did "
                  "you mean \"Mode\"? (a leading \"+\" sets it as written: --set "
                  "+Sort/Mdoe=...)\n" + kUsage},
        ValueCase{"AnUnknownKwocKeyIsRefused", "KWOCOptions/Context=1", 2,
                  "mzrw-cli: --set KWOCOptions/Context=1: section KWOCOptions has no key "
                  "\"Context\" (a leading \"+\" sets it as written: --set "
                  "+KWOCOptions/Context=...)\n" + kUsage},
        ValueCase{"ALeadingPlusSetsAnUnknownKeyAsWritten", "+Colloq/Mystery=1", 0, ""},
        ValueCase{"CheckedKeysTakeAnyCase", "spreadsheet/taginfo=1", 0, ""},
        // Sections whose keys are the user's own stay open.
        ValueCase{"SectionsOfTheUsersOwnKeysTakeAnyKey", "Exclude/MyList=.bak", 0, ""},
        ValueCase{"ALeadingPlusSetsAnUnknownSectionAsWritten", "+MySection/Key=1", 0, ""},
        ValueCase{"KnownSectionsTakeAnyCase", "setting/ExtractionWord=x", 0, ""}));

// A huge bad value is quoted by its first 60 characters and its length.
TEST(OptionValues, ALongValueIsCutInTheMessage) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "one hit here\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  // One digit and 99,999 zeros make the 100,000 bytes that the message reports, with a comma
  // between the thousands.
  const std::string value = "1" + std::string(99'999, '0');
  const CliRun run = box.run({"kwic", "--kw1", "hit", "--set", "Options/Xsize=" + value});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzrw-cli: Options/Xsize=" + value.substr(0, 60) +
                         "... (100,000 bytes in all): Please enter no more than 3 characters.\n");
  // Shows that the cut counts characters and the total counts bytes. The kana is one character but
  // three bytes in UTF-8, so 60 characters are the kana and 59 of the x, and the total is 3 + 70 =
  // 73 bytes. A cut at 60 bytes would keep only 57 of the x.
  const std::string kana = "あ" + std::string(70, 'x');
  // The misspelled section sends the value through the message for unknown names, which must
  // shorten it in the same way as the message for a bad width.
  const CliRun set = box.run({"kwic", "--kw1", "hit", "--set", "Optoins/K=" + kana});
  EXPECT_EQ(set.status, 2);
  EXPECT_NE(set.err.find("K=あ" + std::string(59, 'x') + "... (73 bytes in all): "),
            std::string::npos)
      << set.err;
}

TEST(OptionValues, TheSettingsFileIsCheckedTooAndLeftAsItWas) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "one hit here\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nXsize=abc\n");
  // Read back from the sandbox rather than taken from the literal above, so the comparison holds
  // whatever form writeIni stores the text in.
  const std::string before = box.readFile("MZRW.INI");
  const CliRun corrected = box.run({"kwic", "--kw1", "hit"});
  EXPECT_EQ(corrected.status, 0) << corrected.err;
  EXPECT_NE(corrected.out.find("one hit here"), std::string::npos);
  EXPECT_EQ(box.readFile("MZRW.INI"), before);

  // Replaces the settings with a width that is a number but lies below the minimum of 30. It is
  // refused in the same words as a value from --set, without a usage line.
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nXsize=20\n");
  const CliRun refused = box.run({"kwic", "--kw1", "hit"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "mzrw-cli: Options/Xsize=20: 指定できる範囲は30桁以上256桁までです!\n");
}

// The allowed range of ContextAto is 0 to 5, so 6 is the first value above it. The same setting is
// given to both commands: kwoc refuses it and kwic runs on.
TEST(OptionValues, KwocContextCountsAreCheckedForTheKwocSearchOnly) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "one hit here\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  const CliRun refused =
      box.run({"kwoc", "--kw1", "hit", "--set", "KWOCOptions/ContextAto=6"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "mzrw-cli: KWOCOptions/ContextAto=6: すみません。０行から５行までなんです\n");
  EXPECT_EQ(refused.out, "");
  const CliRun kwic = box.run({"kwic", "--kw1", "hit", "--set", "KWOCOptions/ContextAto=6"});
  EXPECT_EQ(kwic.status, 0) << kwic.err;
  // The general options are checked for kwoc as well: a line cap of 0 is refused here as it is for
  // kwic.
  const CliRun zero = box.run({"kwoc", "--kw1", "hit", "--set", "Options/MaxLine16=0"});
  EXPECT_EQ(zero.status, 2) << zero.err;
}

// The key MaxLine16 exists in both Options and Sort. A 0 under Options stops a search, but under
// Sort it must not matter to a run that has no sort step.
TEST(OptionValues, ASortCapOfZeroIsNotTheSearchsConcern) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "one hit here\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Sort]\nMaxLine16=0\n");
  const CliRun run = box.run({"kwic", "--kw1", "hit"});
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace mzrw::cli::testing
