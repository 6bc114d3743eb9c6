// Dialog 136: the shown set as read-only text, from which the user copies a
// part or everything to the clipboard (as Unicode, as Linux programs expect).
#pragma once

#include <string>

#include <QDialog>
#include <QFont>

class QPlainTextEdit;

namespace mzrw::view {

class ClipboardTransferDialog : public QDialog {
  Q_OBJECT

 public:
  // `text` is the CP932 transfer text.
  explicit ClipboardTransferDialog(const std::string& text, QWidget* parent = nullptr);

  QPlainTextEdit* textBox() const { return text_; }
  // Shows the text in the result view's font, so columns line up as there.
  void setTextFont(const QFont& font, int tabDistance);

  // Button 1: the selection, or a message when there is none.
  void copySelection();
  // Button 397: everything.
  void copyAll();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void copied();
  QPlainTextEdit* text_;
};

}  // namespace mzrw::view
