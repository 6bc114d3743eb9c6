// Dialog 121: picks a refine keyword from the Extraction history.
#pragma once

#include "dialogs/history_pick_dialog.h"

namespace mzrw::dialogs {

class RefineKeywordDialog : public HistoryPickDialog {
  Q_OBJECT

 public:
  RefineKeywordDialog(QWidget* parent, const std::vector<std::string>& entries,
                      const std::string& preset);
};

}  // namespace mzrw::dialogs
