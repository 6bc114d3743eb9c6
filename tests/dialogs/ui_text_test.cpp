/*
 * Checks the conversion between Qt text and CP932 bytes in both directions, including text that
 * has no CP932 form and bytes that have no Unicode form.
 */
#include "dialogs/ui_text.h"

#include <gtest/gtest.h>

#include "dialogs/message_box.h"

namespace mzrw::dialogs {
namespace {

TEST(UiText, TypedTextReachesTheCoreAsCp932) {
  const Cp932Conversion converted = toCp932(QStringLiteral("言葉 word ｱ"));
  ASSERT_TRUE(converted.bytes);
  // Each kanji takes two bytes, the half-width kana one.
  EXPECT_EQ(*converted.bytes, "\x8c\xbe\x97\x74 word \xb1");
  EXPECT_EQ(fromCp932(*converted.bytes), QStringLiteral("言葉 word ｱ"));
}

TEST(UiText, CharacterWithoutCp932FormIsRefusedByName) {
  const Cp932Conversion converted = toCp932(QStringLiteral("ab\u00e9c"));
  EXPECT_FALSE(converted.bytes);
  EXPECT_TRUE(converted.refusal.contains(QStringLiteral("「\u00e9」")));
  EXPECT_TRUE(converted.refusal.contains(QStringLiteral("U+00E9")));

  QString shown;
  setMessageResponder([&](const QString& text, MessageKind, QMessageBox::StandardButtons) {
    shown = text;
    return QMessageBox::Ok;
  });
  // A refused conversion must leave the caller's string untouched.
  std::string out = "kept";
  // The emoji is a surrogate pair in a QString, yet must be reported as one code point.
  EXPECT_FALSE(takeCp932(nullptr, QString::fromUcs4(U"x\U0001F600"), out));
  setMessageResponder({});
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(shown.contains(QStringLiteral("U+1F600")));
}

// 0x81 begins a two-byte character whose second byte is absent here.
TEST(UiText, BytesWithoutUnicodeFormShowAsReplacement) {
  EXPECT_EQ(fromCp932("a\x81"), QStringLiteral("a\ufffd"));
}

}  // namespace
}  // namespace mzrw::dialogs
