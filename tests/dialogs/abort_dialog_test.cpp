/*
 * Checks the window that lets a user stop a running search. Each dialog gets a RunControl declared
 * before it, and the tests read StopRequested back from there: the button, Escape and closing the
 * window set it, while closeForRunEnd hides the window and leaves it false.
 */
#include "dialogs/abort_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "search/run_control.h"

namespace mzrw::dialogs {
namespace {

// Labels without text are left out. The order is that of findChildren, and the comparison depends
// on it.
QStringList labelTexts(const QWidget& dialog) {
  QStringList texts;
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (!label->text().isEmpty()) texts << label->text();
  }
  return texts;
}

TEST(AbortDialog, ShowsItsTextsAndItsButtonAsksTheRunToStop) {
  search::RunControl control;
  AbortDialog dialog(control, nullptr);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("がんばろう! REZI"));
  EXPECT_EQ(labelTexts(dialog), (QStringList{QStringLiteral("I'm searching ..."),
                                             QStringLiteral("φ(..)ﾁｮｯﾄﾏｯﾃﾈ､ｻｶﾞｼﾃｲﾙｶﾗ")}));
  auto* stop = dialog.findChild<QPushButton*>(QStringLiteral("ctl1"));
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->text(), QStringLiteral("検索中断"));
  EXPECT_FALSE(dialog.isModal());
  QTest::mouseClick(stop, Qt::LeftButton);
  EXPECT_TRUE(control.StopRequested);
  EXPECT_FALSE(dialog.isVisible());
}

TEST(AbortDialog, EscapeAndClosingStopAsTheButtonDoes) {
  search::RunControl escaped;
  AbortDialog first(escaped, nullptr);
  first.show();
  QTest::keyClick(&first, Qt::Key_Escape);
  EXPECT_TRUE(escaped.StopRequested);

  // A control of its own, since the first one already has its stop set and would prove nothing.
  search::RunControl closed;
  AbortDialog second(closed, nullptr);
  second.show();
  second.close();
  EXPECT_TRUE(closed.StopRequested);
}

TEST(AbortDialog, TheRunsEndClosesItWithoutAStop) {
  search::RunControl control;
  AbortDialog dialog(control, nullptr);
  dialog.show();
  dialog.closeForRunEnd();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(control.StopRequested);
}

}  // namespace
}  // namespace mzrw::dialogs
