// Answers the program's message boxes while a test runs and remembers
// their texts, so a test can check what the user would have been told.
#pragma once

#include <QString>
#include <QStringList>

#include "dialogs/message_box.h"

namespace mzrw::dialogs {

class RecordedMessages {
 public:
  explicit RecordedMessages(QMessageBox::StandardButton answer = QMessageBox::Ok)
      : answer_(answer) {
    setMessageResponder([this](const QString& text, MessageKind,
                               QMessageBox::StandardButtons) {
      texts.append(text);
      return answer_;
    });
  }
  ~RecordedMessages() { setMessageResponder({}); }
  RecordedMessages(const RecordedMessages&) = delete;
  RecordedMessages& operator=(const RecordedMessages&) = delete;

  void answer(QMessageBox::StandardButton button) { answer_ = button; }

  QStringList texts;

 private:
  QMessageBox::StandardButton answer_;
};

}  // namespace mzrw::dialogs
