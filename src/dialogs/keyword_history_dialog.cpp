/*
 * Supplies the caption, list label and warning text for a history pick dialog and sets its object
 * name; the picking and the OK handling are the base class's.
 */
#include "dialogs/keyword_history_dialog.h"

namespace mzrw::dialogs {

KeywordHistoryDialog::KeywordHistoryDialog(
    QWidget* parent, const std::vector<std::string>& entries,
    const std::string& preset)
    : HistoryPickDialog(parent,
                        {QStringLiteral("キーワード履歴"),
                         QStringLiteral("選択候補(&L)"),
                         QStringLiteral("まだ選んでないじゃない(ｰｰ;)")},
                        entries, preset) {
  setObjectName(QStringLiteral("dlg128"));
}

}  // namespace mzrw::dialogs
