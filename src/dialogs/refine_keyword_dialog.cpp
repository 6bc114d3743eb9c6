/*
 * Supplies the caption, list label and empty-choice message for picking a refine keyword, and
 * leaves the list handling and the result to the history pick dialog it derives from.
 */
#include "dialogs/refine_keyword_dialog.h"

namespace mzrw::dialogs {

RefineKeywordDialog::RefineKeywordDialog(QWidget* parent,
                                         const std::vector<std::string>& entries,
                                         const std::string& preset)
    : HistoryPickDialog(parent,
                        {QStringLiteral("絞込みキーワード指定"),
                         QStringLiteral("選択されたｷｰﾜｰﾄﾞ(&L)"),
                         QStringLiteral("絞込み用キーワードが指定されていません。")},
                        entries, preset) {
  setObjectName(QStringLiteral("dlg121"));
}

}  // namespace mzrw::dialogs
