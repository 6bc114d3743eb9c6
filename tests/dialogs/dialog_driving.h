// Reaching and working the controls of a dialog as a user does: by their
// names ("ctl" + id), with the mouse and the keyboard.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

namespace mzrw::dialogs::testing {

class DialogDriving {
 protected:
  template <typename T>
  static T* control(QWidget& dialog, int id) {
    T* found = dialog.findChild<T*>(QStringLiteral("ctl%1").arg(id));
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
  }
  // Mouse clicks reach only a window on the screen.
  static void click(QWidget& dialog, int id) {
    if (!dialog.isVisible()) dialog.show();
    auto* button = control<QAbstractButton>(dialog, id);
    // A check box takes clicks on its box and text only, not on the rest of
    // its row.
    QPoint at = button->rect().center();
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      at = box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center();
    }
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
  }
  static bool checked(QWidget& dialog, int id) {
    return control<QAbstractButton>(dialog, id)->isChecked();
  }
  static QString text(QWidget& dialog, int id) {
    return control<QLineEdit>(dialog, id)->text();
  }
  // Types into a field as a user does: select all, then the keys.
  static void retype(QWidget& dialog, int id, const QString& typed) {
    if (!dialog.isVisible()) dialog.show();
    auto* edit = control<QLineEdit>(dialog, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const char32_t c : typed.toUcs4()) {
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                          Qt::NoModifier);
    }
  }
  static QStringList entries(QWidget& dialog, int id) {
    QStringList out;
    auto* list = control<QListWidget>(dialog, id);
    for (int row = 0; row < list->count(); ++row) out << list->item(row)->text();
    return out;
  }
  static void select(QWidget& dialog, int id, const QString& entry) {
    auto* list = control<QListWidget>(dialog, id);
    const QList<QListWidgetItem*> items = list->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry.toStdString();
    list->setCurrentItem(items.front());
  }
  // A double-click with the mouse, sent to the list's viewport directly so
  // that double-clicks in a row are not taken for triple clicks.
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
};

}  // namespace mzrw::dialogs::testing
