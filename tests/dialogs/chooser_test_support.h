// What the chooser tests share: the temporary tree of the platform tests as
// drive D:, installed as the program's drive table, and ways to pick list
// entries the way a user does.
#pragma once

#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/entry_list.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "platform/temp_tree.h"

namespace mzrw::dialogs::testing {

class ChooserTest : public platform::fixtures::TempTree {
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

  template <typename T>
  static T* control(QWidget& dialog, int id) {
    T* found = dialog.findChild<T*>(QStringLiteral("ctl%1").arg(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
  }
  static QString text(QWidget& dialog, int id) {
    return control<QLineEdit>(dialog, id)->text();
  }
  static QStringList entries(QWidget& dialog, int id) {
    QStringList out;
    auto* list = control<QListWidget>(dialog, id);
    for (int row = 0; row < list->count(); ++row) out << list->item(row)->text();
    return out;
  }
  // A double-click on the entry, with the mouse. The events go to the list
  // directly, so that quick double-clicks in a row are not taken for one
  // triple click.
  static void doubleClick(QWidget& dialog, int id, const QString& entry) {
    auto* list = control<QListWidget>(dialog, id);
    const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry.toStdString();
    list->scrollToItem(items.front());
    const QPointF centre = list->visualItemRect(items.front()).center();
    const QPointF global = list->viewport()->mapToGlobal(centre);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                    QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const bool down = type != QEvent::MouseButtonRelease;
      QMouseEvent event(type, centre, global, Qt::LeftButton,
                        down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &event);
    }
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
  static void click(QWidget& dialog, int id) {
    QTest::mouseClick(control<QAbstractButton>(dialog, id), Qt::LeftButton);
  }

  ProgramState state_;
  QStringList messages_;
};

}  // namespace mzrw::dialogs::testing
