// Dialog 151: the note shown while a document is written to a file or read
// from a work file. It blocks input to the other windows for that time, so
// nothing can close or change the document under the write; paints still
// go on through the run control's pump.
#pragma once

#include <QDialog>

namespace mzrw::dialogs {

class SerializingDialog : public QDialog {
  Q_OBJECT

 public:
  // Shown and painted at once; destroying it takes it away.
  explicit SerializingDialog(QWidget* parent = nullptr);

 protected:
  // The write cannot be abandoned half way: Esc and closing do nothing.
  void reject() override {}
};

}  // namespace mzrw::dialogs
