// An Alt chord is a command (an access key, a menu), never typing: on X11
// an edit field would otherwise insert the letter of an Alt chord that no
// access key of the window takes ("q" for Alt+Q).
#pragma once

#include <QObject>

namespace mzrw::dialogs {

// Installed on the application, it swallows the key presses of Alt chords
// that would reach a text field; access keys and shortcuts are matched
// before and keep working.
class AltChordGuard : public QObject {
  Q_OBJECT

 public:
  explicit AltChordGuard(QObject* parent = nullptr) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace mzrw::dialogs
