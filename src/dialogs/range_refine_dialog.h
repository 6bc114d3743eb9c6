// The range refine dialog: the refine keyword must (AND) or must not (NOT)
// stand in a range after or before keyword 1, optionally only up to the
// sentence end.
#pragma once

#include "dialogs/refine_dialog.h"

namespace mzrw::dialogs {

class RangeRefineDialog : public RefineDialog {
  Q_OBJECT

 public:
  // `preset`: the refine keyword in memory and Setting/Word and Group.
  explicit RangeRefineDialog(const document::RefineKeyword& preset, QWidget* parent = nullptr);

  // The keyword check, then Options/WordList, Setting/GroupName for a group
  // and section ExtractionOptions written and flushed.
  void accept() override;
};

}  // namespace mzrw::dialogs
