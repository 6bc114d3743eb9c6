// Dialog 128: picks keyword 1 or keyword 2 from its history.
#pragma once

#include "dialogs/history_pick_dialog.h"

namespace mzrw::dialogs {

class KeywordHistoryDialog : public HistoryPickDialog {
  Q_OBJECT

 public:
  // `entries`: the Keyword1 or Keyword2 history; `preset`: the keyword now
  // in the search dialog (both CP932).
  KeywordHistoryDialog(QWidget* parent, const std::vector<std::string>& entries,
                       const std::string& preset);
};

}  // namespace mzrw::dialogs
