/*
 * Lets the user pick the sort keys and the options that go with them, and stores them in the
 * program's profile. The constructor builds the controls, reads the profile into options_ and
 * shows it; accept() reads the controls back, writes the profile and only then closes. In between,
 * keysChanged() runs on each change of a position and keeps the used keys without a gap. The item
 * data of the boxes carries the values, so the shown texts are never parsed.
 */
#include "dialogs/advanced_sort_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/sort_line_limit_field.h"
#include "dialogs/ui_text.h"

namespace mzrw::dialogs {
namespace {

// Item data of a position box when the key is not used.
constexpr int kNoKey = 99;

// The marker %1 stands twice in the text and arg() fills both: mode -2 gives the text with "2" and
// "L2".
QString positionText(int mode) {
  if (mode == 0) return QStringLiteral("KW1の語 (KW1)");
  if (mode < 0) return QStringLiteral("KW1の前 %1語目 (L%1)").arg(-mode);
  return QStringLiteral("KW1の後ろ %1語目 (R%1)").arg(mode);
}

// Positions as they stand in the line: L5 first, R5 last.
QComboBox* positionBox(int key, bool optional, QWidget* parent) {
  // The item data is the mode itself. Only an optional box has the entry for no key, and it comes
  // first, so choose() falls back on it.
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("key%1Position").arg(key));
  if (optional) box->addItem(QStringLiteral("(なし)"), kNoKey);
  for (int mode = -5; mode <= 5; ++mode) box->addItem(positionText(mode), mode);
  return box;
}

// The data is true for ascending; as the first item it is also what choose() falls back on.
QComboBox* orderBox(int key, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("key%1Order").arg(key));
  box->addItem(QStringLiteral("昇順"), true);
  box->addItem(QStringLiteral("降順"), false);
  return box;
}

// A value the box does not hold selects item 0. In the box of key 1 that is L5, which is why
// showOptions() checks that key again.
void choose(QComboBox* box, const QVariant& value) {
  const int at = box->findData(value);
  box->setCurrentIndex(at < 0 ? 0 : at);
}

bool used(const QComboBox* box) { return box->currentData().toInt() != kNoKey; }

}  // namespace

AdvancedSortDialog::AdvancedSortDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgAdvancedSort"));
  setWindowTitle(QStringLiteral("詳細並べ替え"));

  auto* keys = new QGroupBox(QStringLiteral("並べ替えのキー (KW1からの単語位置)"), this);
  auto* grid = new QGridLayout(keys);
  grid->addWidget(new QLabel(QStringLiteral("単語位置"), keys), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("順序"), keys), 0, 2);
  for (int k = 0; k < kKeys; ++k) {
    const auto i = static_cast<std::size_t>(k);
    positions_[i] = positionBox(k + 1, k > 0, keys);
    orders_[i] = orderBox(k + 1, keys);
    auto* label = new QLabel(QStringLiteral("第%1キー(&%1)").arg(k + 1), keys);
    label->setBuddy(positions_[i]);
    grid->addWidget(label, k + 1, 0);
    grid->addWidget(positions_[i], k + 1, 1);
    grid->addWidget(orders_[i], k + 1, 2);
    // Connected after the box is filled: adding the first item already changes the index, and
    // keysChanged() would then meet boxes of later keys that are still null.
    connect(positions_[i], &QComboBox::currentIndexChanged, this, [this] { keysChanged(); });
  }
  auto* tie = new QLabel(
      QStringLiteral("同じキーの行は次のキーで、すべて同じなら行全体 (第1キーの順序) で並べます。"),
      keys);
  tie->setWordWrap(true);
  grid->addWidget(tie, kKeys + 1, 0, 1, 3);

  sentenceFinal_ = namedBox(135, QStringLiteral("簡易文末判定(&E)"), this);
  european_ = namedBox(474, QStringLiteral("欧州言語対応(&U)"), this);
  maxLines_ = namedEdit(541, this);
  maxLines_->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
  auto* maxLabel = new QLabel(QStringLiteral("最大ｿｰﾄ行数(&M)"), this);
  maxLabel->setBuddy(maxLines_);

  auto* options = new QHBoxLayout;
  options->addWidget(sentenceFinal_);
  options->addWidget(european_);
  options->addStretch(1);
  auto* limit = new QHBoxLayout;
  limit->addWidget(maxLabel);
  limit->addWidget(maxLines_);
  limit->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(keys);
  layout->addLayout(options);
  layout->addLayout(limit);
  layout->addWidget(makeOkCancelButtons(this));

  const settings::Profile& profile = programState().profile;
  options_ = document::openingSortOptions(profile);
  // Keys 2 and 3 are read apart from the other options and added here, before showOptions() needs
  // them.
  options_.moreKeys = document::readMoreSortKeys(profile).keys;
  showOptions();
}

void AdvancedSortDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void AdvancedSortDialog::showOptions() {
  // Mode outside -5..5 is not a position of this dialog: key 1 then opens on
  // R1, the sort's default.
  choose(positions_[0], options_.mode);
  if (positions_[0]->findData(options_.mode) < 0) choose(positions_[0], 1);
  choose(orders_[0], options_.alphabetical);
  // The keys are set in rising order because each change runs keysChanged(): were key 3 set while
  // key 2 is still unused, it would be cleared again. Box k shows moreKeys[k - 1], as key 1 lives
  // in mode and alphabetical.
  for (std::size_t k = 1; k < positions_.size(); ++k) {
    const bool given = k - 1 < options_.moreKeys.size();
    choose(positions_[k], given ? options_.moreKeys[k - 1].mode : kNoKey);
    choose(orders_[k], given ? options_.moreKeys[k - 1].ascending : true);
  }
  sentenceFinal_->setChecked(options_.sentenceFinal);
  european_->setChecked(options_.european);
  maxLines_->setText(fromCp932(options_.maxLine16));
  // Needed even after the calls above, since a box whose index did not change sends no signal and
  // the enabled states would not be set.
  keysChanged();
}

// Walks from key 2 on; before says whether all earlier keys are used. With key 2 set to none and
// key 3 to R2, key 3 is disabled and cleared. That clearing calls this method again through the
// signal, which ends because a second choice of the same item changes nothing.
void AdvancedSortDialog::keysChanged() {
  bool before = true;
  for (std::size_t k = 1; k < positions_.size(); ++k) {
    positions_[k]->setEnabled(before);
    if (!before) choose(positions_[k], kNoKey);
    before = before && used(positions_[k]);
    orders_[k]->setEnabled(used(positions_[k]));
  }
}

void AdvancedSortDialog::accept() {
  // Works on a copy, so that a line limit that is not accepted leaves options_ as it was and the
  // dialog open.
  document::SortOptions taken = options_;
  if (!takeSortLineLimit(this, maxLines_, taken.maxLine16)) return;
  taken.mode = positions_[0]->currentData().toInt();
  taken.alphabetical = orders_[0]->currentData().toBool();
  // Both fields describe the direction of key 1 and have to stay opposites.
  taken.reverse = !taken.alphabetical;
  taken.sentenceFinal = sentenceFinal_->isChecked();
  taken.european = european_->isChecked();
  taken.moreKeys.clear();
  // Stops at the first unused key, so moreKeys holds a run without gaps: none, key 2, or keys 2
  // and 3.
  for (std::size_t k = 1; k < positions_.size() && used(positions_[k]); ++k) {
    taken.moreKeys.push_back(document::SortKey{positions_[k]->currentData().toInt(),
                                               orders_[k]->currentData().toBool()});
  }
  options_ = std::move(taken);
  settings::Profile& profile = programState().profile;
  document::writeSortOptions(profile, options_);
  document::writeMoreSortKeys(profile, options_.moreKeys);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
