/*
 * Checks the texts of the option dialog's number fields on OK, while typing, and as stored in a
 * profile. checkOnOk corrects its argument in place and returns a refusal or nothing;
 * typingWarnings returns messages and may rewrite the text; checkStoredOptions puts its
 * corrections into the profile itself. The tests therefore look at two results, the verdict and
 * the text left behind.
 */
#include "search/option_checks.h"

#include <string>

#include <gtest/gtest.h>

#include "settings/profile.h"

namespace mzrw::search {
namespace {

using settings::Profile;

// All four arguments are strings, so swapped values still compile. The default cap passes the
// checks, which lets a row leave it out.
OptionTexts texts(std::string ignoreKeta, std::string xsize, std::string offset,
                  std::string maxLine16 = "65535") {
  OptionTexts t;
  t.IgnoreKeta = std::move(ignoreKeta);
  t.Xsize = std::move(xsize);
  t.Offset = std::move(offset);
  t.MaxLine16 = std::move(maxLine16);
  return t;
}

TEST(OptionChecks, OkCorrectsOrRefusesTheWidthOffsetColumnsAndCap) {
  struct Case {
    OptionTexts in;
    const char* refusedKey;  // nullptr: accepted
    std::string_view message;
    OptionTexts out;  // after the corrections, when accepted
  };
  // A width that is blank, not a number or 0 becomes 80; other values must lie in 30 to 256. The
  // offset may reach half the width in whole numbers: 80 allows 40 and refuses 41. A blank width
  // with offset 40 passes, as the offset is measured against the 80 filled in. IgnoreKeta has no
  // range on OK, so -3 and 200 pass. For MaxLine16, a 0, a blank and abc are refused alike, while
  // -1 is accepted.
  const Case cases[] = {
      {texts("0", "", "0"), nullptr, {}, texts("0", "80", "0")},
      {texts("0", "abc", "0"), nullptr, {}, texts("0", "80", "0")},
      {texts("0", "0", "0"), nullptr, {}, texts("0", "80", "0")},
      {texts("0", "29", "0"), "Xsize", kWidthRangeMessage, {}},
      {texts("0", "257", "0"), "Xsize", kWidthRangeMessage, {}},
      {texts("0", "-80", "0"), "Xsize", kWidthRangeMessage, {}},
      {texts("0", "30", "0"), nullptr, {}, texts("0", "30", "0")},
      {texts("0", "256", "0"), nullptr, {}, texts("0", "256", "0")},
      {texts("0", "80", "40"), nullptr, {}, texts("0", "80", "40")},
      {texts("0", "80", "41"), "Offset", kOffsetTooLargeMessage, {}},
      {texts("0", "", "40"), nullptr, {}, texts("0", "80", "40")},
      {texts("0", "81", "40"), nullptr, {}, texts("0", "81", "40")},
      {texts("0", "80", "-5"), "Offset", kNegativeValueMessage, {}},
      {texts("0", "80", "x"), nullptr, {}, texts("0", "80", "0")},
      {texts("", "80", ""), nullptr, {}, texts("0", "80", "0")},
      {texts("-3", "80", "0"), nullptr, {}, texts("-3", "80", "0")},
      {texts("200", "80", "0"), nullptr, {}, texts("200", "80", "0")},
      {texts("0", "80", "0", "0"), "MaxLine16", kZeroLineCapMessage, {}},
      {texts("0", "80", "0", "abc"), "MaxLine16", kZeroLineCapMessage, {}},
      {texts("0", "80", "0", ""), "MaxLine16", kZeroLineCapMessage, {}},
      {texts("0", "80", "0", "-1"), nullptr, {}, texts("0", "80", "0", "-1")},
      {texts("0", "80", "0", "1"), nullptr, {}, texts("0", "80", "0", "1")},
      {texts("0", "80", "0", "100000"), nullptr, {}, texts("0", "80", "0", "100000")},
      {texts(" 5", "90 ", " 1", " -1\t"), nullptr, {}, texts("5", "90", "1", "-1")},
      // Leading digits with more after them would be a number nobody typed.
      {texts("0", "80", "0", "1e3"), "MaxLine16", kNotAWholeNumberMessage, {}},
      {texts("0", "80x", "0"), "Xsize", kNotAWholeNumberMessage, {}},
      {texts("0", "80", "1.5"), "Offset", kNotAWholeNumberMessage, {}},
      {texts("3abc", "80", "0"), "IgnoreKeta", kNotAWholeNumberMessage, {}},
      {texts("0", "80", "0", "-1 0"), "MaxLine16", kNotAWholeNumberMessage, {}},
  };
  for (const Case& c : cases) {
    // checkOnOk writes its corrections into the text it is given, and the row's input is still
    // needed for the label.
    OptionTexts t = c.in;
    const auto refused = checkOnOk(t);
    const std::string label = c.in.IgnoreKeta + "/" + c.in.Xsize + "/" +
                              c.in.Offset + "/" + c.in.MaxLine16;
    if (c.refusedKey == nullptr) {
      // The text after << is evaluated on failure alone, when refused does hold a value to read
      // the message from.
      ASSERT_FALSE(refused) << label << ": " << refused->message;
      EXPECT_EQ(t.Xsize, c.out.Xsize) << label;
      EXPECT_EQ(t.Offset, c.out.Offset) << label;
      EXPECT_EQ(t.IgnoreKeta, c.out.IgnoreKeta) << label;
      EXPECT_EQ(t.MaxLine16, c.out.MaxLine16) << label;
      continue;
    }
    // Has to be an ASSERT: the next lines read through refused, which is empty if the row was
    // accepted.
    ASSERT_TRUE(refused) << label;
    EXPECT_STREQ(keyOf(refused->field), c.refusedKey) << label;
    EXPECT_EQ(refused->message, c.message) << label;
  }
}

// Lengths are judged before values: width 1000 also breaks the 256 limit, yet the length message
// comes back. The final check counts characters, not bytes: three Shift-JIS digits take six bytes
// and still fit a limit of five.
TEST(OptionChecks, OverLongTextsAreRefusedFirstWithTheirLimit) {
  struct Case {
    OptionTexts in;
    const char* key;
    const char* message;
  };
  // When Xsize and Offset are both too long, Xsize is the one reported.
  const Case cases[] = {
      {texts("123456", "80", "0"), "IgnoreKeta", "Please enter no more than 5 characters."},
      {texts("0", "1000", "0"), "Xsize", "Please enter no more than 3 characters."},
      {texts("0", "100000", "99999"), "Xsize", "Please enter no more than 3 characters."},
      {texts("0", "80", "1234"), "Offset", "Please enter no more than 3 characters."},
  };
  for (const Case& c : cases) {
    OptionTexts t = c.in;
    const auto refused = checkOnOk(t);
    ASSERT_TRUE(refused) << c.key;
    EXPECT_STREQ(keyOf(refused->field), c.key);
    EXPECT_EQ(refused->message, c.message);
    EXPECT_TRUE(refused->selectAll);
  }
  // A double-byte character is one character; the cap has no limit.
  EXPECT_FALSE(checkLengths(texts("\x82\x50\x82\x51\x82\x52", "80", "0",
                                  std::string(40, '9'))));
}

// Typing has to tolerate a half-entered number: a lone minus gives no warning, and neither does a
// cap of 0, which OK would refuse.
TEST(OptionChecks, TypingWarnsInTheOrderOfTheRowsAndKeepsTheText) {
  struct Case {
    OptionField typed;
    OptionTexts in;
    std::vector<std::string_view> messages;
  };
  // IgnoreKeta has to stay below the width: 79 passes for 80, and 80 does not. With -5 against a
  // width of -10 both messages come, since -5 is below zero and yet not below -10. Offset 41 for
  // width 81 is over the whole-number half, 40.
  const Case cases[] = {
      {OptionField::IgnoreKeta, texts("-", "80", "0"), {}},
      {OptionField::IgnoreKeta, texts("-1", "80", "0"), {kNegativeValueMessage}},
      {OptionField::IgnoreKeta, texts("79", "80", "0"), {}},
      {OptionField::IgnoreKeta, texts("80", "80", "0"), {kValueTooLargeMessage}},
      {OptionField::IgnoreKeta, texts("-5", "-10", "0"),
       {kNegativeValueMessage, kValueTooLargeMessage}},
      {OptionField::Xsize, texts("0", "-8", "0"), {kNegativeValueMessage}},
      {OptionField::Xsize, texts("0", "256", "0"), {}},
      {OptionField::Xsize, texts("0", "257", "0"), {kValueTooLargeMessage}},
      {OptionField::Offset, texts("0", "80", "-5"), {kNegativeValueMessage}},
      {OptionField::Offset, texts("0", "80", "40"), {}},
      {OptionField::Offset, texts("0", "81", "41"), {kValueTooLargeMessage}},
      {OptionField::Offset, texts("0", "-1", "0"), {}},
      {OptionField::MaxLine16, texts("0", "80", "0", "70000"), {}},
      {OptionField::MaxLine16, texts("0", "80", "0", "-1"), {}},
      {OptionField::MaxLine16, texts("0", "80", "0", "0"), {}},
  };
  for (const Case& c : cases) {
    OptionTexts t = c.in;
    const auto warnings = typingWarnings(c.typed, t);
    const std::string label = std::string(keyOf(c.typed)) + "=" + c.in.text(c.typed);
    // The sizes must agree before the loop uses a position in warnings to index the row's
    // messages.
    ASSERT_EQ(warnings.size(), c.messages.size()) << label;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_EQ(warnings[i].message, c.messages[i]) << label;
      EXPECT_EQ(warnings[i].field, c.typed) << label;
    }
    EXPECT_EQ(t.text(c.typed), c.in.text(c.typed)) << label;
  }
}

// Here typing does change the text: the warning is returned and the field goes back to 65535,
// while -1 passes in the table above.
TEST(OptionChecks, ANegativeCapOtherThanMinusOneIsSetBackToTheDefault) {
  OptionTexts t = texts("0", "80", "0", "-12");
  const auto warnings = typingWarnings(OptionField::MaxLine16, t);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message, kNegativeLineCapMessage);
  EXPECT_EQ(t.MaxLine16, "65535");
}

// Corrected values are rewritten where they stand, so the section keeps its line order: abc
// becomes 80, the blank offset and x become 0.
TEST(OptionChecks, StoredValuesAreCorrectedInPlaceAsTheDialogWouldStoreThem) {
  Profile profile = Profile::fromBytes(
      "[Options]\r\nXsize=abc\r\nOffset=\r\nIgnoreKeta=x\r\nMaxLine16=-1\r\n");
  // An empty result means nothing was refused, although three values were changed.
  EXPECT_FALSE(checkStoredOptions(profile));
  EXPECT_EQ(profile.bytes(),
            "[Options]\r\nXsize=80\r\nOffset=0\r\nIgnoreKeta=0\r\nMaxLine16=-1\r\n");

  Profile empty;
  EXPECT_FALSE(checkStoredOptions(empty));
  EXPECT_EQ(empty.bytes(), "");  // defaults need no correction
}

TEST(OptionChecks, AStoredValueTheDialogRefusesIsNamedWithItsMessage) {
  struct Case {
    const char* file;
    const char* key;
    const char* value;
    std::string_view message;
  };
  // A width of 40 allows an offset up to 20, so 21 is refused. Xsize=100000 is out of range too,
  // but its six characters break the limit of three first.
  const Case cases[] = {
      {"[Options]\r\nXsize=-80\r\n", "Xsize", "-80", kWidthRangeMessage},
      {"[Options]\r\nXsize=100000\r\n", "Xsize", "100000",
       "Please enter no more than 3 characters."},
      {"[Options]\r\nOffset=-5\r\n", "Offset", "-5", kNegativeValueMessage},
      {"[Options]\r\nXsize=40\r\nOffset=21\r\n", "Offset", "21", kOffsetTooLargeMessage},
      {"[Options]\r\nMaxLine16=0\r\n", "MaxLine16", "0", kZeroLineCapMessage},
      {"[Options]\r\nMaxLine16=abc\r\n", "MaxLine16", "abc", kZeroLineCapMessage},
  };
  for (const Case& c : cases) {
    Profile profile = Profile::fromBytes(c.file);
    const auto refused = checkStoredOptions(profile);
    ASSERT_TRUE(refused) << c.file;
    EXPECT_EQ(refused->key, c.key);
    EXPECT_EQ(refused->value, c.value);
    EXPECT_EQ(refused->message, c.message);
    // A refusal must leave the profile as it was, still holding the value that the message is
    // about.
    EXPECT_EQ(profile.bytes(), c.file);
  }
}

// Both ends of the range are accepted. So are a blank and abc: text that is no number is not
// refused here.
TEST(OptionChecks, KwocContextCountsOutsideZeroToFiveAreRefused) {
  struct Case {
    const char* file;
    const char* key;  // nullptr: accepted
    const char* value;
  };
  const Case cases[] = {
      {"", nullptr, nullptr},
      {"[KWOCOptions]\r\nContextMae=5\r\nContextAto=0\r\n", nullptr, nullptr},
      {"[KWOCOptions]\r\nContextMae=\r\nContextAto=abc\r\n", nullptr, nullptr},
      {"[KWOCOptions]\r\nContextMae=6\r\n", "ContextMae", "6"},
      {"[KWOCOptions]\r\nContextAto=-1\r\n", "ContextAto", "-1"},
  };
  for (const Case& c : cases) {
    // The Profile is a temporary that is gone after this statement, so what refused holds must not
    // point into it.
    const auto refused = checkStoredKwocOptions(Profile::fromBytes(c.file));
    if (c.key == nullptr) {
      EXPECT_FALSE(refused) << c.file;
      continue;
    }
    ASSERT_TRUE(refused) << c.file;
    EXPECT_EQ(refused->key, c.key);
    EXPECT_EQ(refused->value, c.value);
    EXPECT_EQ(refused->message, "すみません。０行から５行までなんです");
  }
}

}  // namespace
}  // namespace mzrw::search
