// What the chooser tests share: the temporary tree of the platform tests as
// drive D:, installed as the program's drive table, the messages shown, and
// the keyboard's ways through the lists.
#pragma once

#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "dialog_driving.h"
#include "dialogs/entry_list.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "platform/temp_tree.h"

namespace mzrw::dialogs::testing {

class ChooserTest : public platform::fixtures::TempTree, protected DialogDriving {
 protected:
  void SetUp() override {
    TempTree::SetUp();
    state_.drives = drives_;
    installProgramState(&state_);
    setMessageResponder([this](const QString& text, MessageKind, QMessageBox::StandardButtons) {
      messages_.push_back(text);
      return QMessageBox::Ok;
    });
  }
  void TearDown() override {
    setMessageResponder({});
    installProgramState(nullptr);
    TempTree::TearDown();
  }

  // The program's drive table follows changes to the fixture's.
  void mapDrive(char letter, const std::string& relative) {
    drives_.setRoot(platform::driveNumber(letter), native(relative));
    state_.drives = drives_;
  }

  // Typing text that QTest::keyClicks cannot spell (beyond ASCII).
  static void type(QWidget* edit, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, text, Qt::NoModifier);
  }
  // The same with the keyboard: select the entry, press Enter.
  static void pressEnterOn(QWidget& dialog, int id, const QString& entry) {
    auto* list = control<QListWidget>(dialog, id);
    const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry.toStdString();
    list->setFocus();
    list->setCurrentItem(items.front());
    QTest::keyClick(list, Qt::Key_Return);
  }
  // The object names of the controls Tab visits, from the focused one on.
  static QStringList tabChain(QWidget& dialog, int count) {
    QStringList names;
    QWidget* at = dialog.focusWidget();
    for (int i = 0; i < count && at != nullptr; ++i) {
      names << at->objectName();
      at = at->nextInFocusChain();
      while (at != nullptr && (at->focusPolicy() & Qt::TabFocus) == 0) at = at->nextInFocusChain();
    }
    return names;
  }

  ProgramState state_;
  QStringList messages_;
};

}  // namespace mzrw::dialogs::testing
