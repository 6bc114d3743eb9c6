// Message boxes with the program's caption, and the warning beep that comes
// before them unless the user turned beeps off.
#pragma once

#include <functional>

#include <QMessageBox>
#include <QString>

class QWidget;

namespace mzrw::dialogs {

enum class MessageKind { Information, Warning, Question };

// Beeps are off while Options/Beep is 1; the program keeps that value in
// its search options, so whoever loads them tells this module.
void setBeepsOff(bool off);
bool beepsOff();
// The platform's default beep, unless beeps are off.
void beep();
// While a listener is set, beeps go to it instead of the speaker (tests
// count them this way); an empty function sounds them again.
void setBeepListener(std::function<void()> listener);

// A modal box with the caption "RADOzorizevAZUV for Win16" (or `caption`),
// preceded by the beep. Returns the button pressed.
QMessageBox::StandardButton showMessage(
    QWidget* parent, const QString& text, MessageKind kind = MessageKind::Warning,
    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
    const QString& caption = QString());

// What showMessage() puts into its box: caption, text, icon, the buttons in
// Japanese, and a width that shows the whole caption.
void fillMessageBox(QMessageBox& box, const QString& text, MessageKind kind,
                    QMessageBox::StandardButtons buttons,
                    QMessageBox::StandardButton defaultButton, const QString& caption);

// Yes/No question; true for Yes.
bool askYesNo(QWidget* parent, const QString& text,
              QMessageBox::StandardButton defaultButton = QMessageBox::Yes);

// While a responder is set, boxes go to it instead of the screen (tests
// answer them this way); an empty function shows them again.
using MessageResponder = std::function<QMessageBox::StandardButton(
    const QString& text, MessageKind kind, QMessageBox::StandardButtons buttons)>;
void setMessageResponder(MessageResponder responder);

}  // namespace mzrw::dialogs
