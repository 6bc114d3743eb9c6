/*
 * Counts the words around keyword 1 through a callback and shows the statistics as a table that
 * can be sorted and saved. measure() stores the controls in options_, runs the callback and keeps
 * its table in table_; fillTable() then draws from table_ and options_. orderBy() sorts the kept
 * table without counting again, and save() writes that same table. measured_ tells whether there
 * is a table to show, and running_ guards the time in which the callback works: a second start is
 * refused and closing only asks for a stop.
 */
#include "dialogs/collocation_stats_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <climits>
#include <string>

#include "dialogs/centre_on_screen.h"
#include "dialogs/file_name_dialogs.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"
#include "platform/atomic_file.h"
#include "search/run_control.h"

namespace mzrw::dialogs {
namespace {

using document::StatsColumn;

constexpr int kColumns = 8;
// The order has to match StatsColumn, since indexes into this list, the table and the sort box are
// cast to it and back.
const char* const kHeaders[kColumns] = {"word", "observed", "frequency", "expected",
                                        "MI",   "t",        "G2",        "logDice"};

QString positionText(int mode) {
  if (mode == 0) return QStringLiteral("KW1の語 (KW1)");
  if (mode < 0) return QStringLiteral("KW1の前 %1語目 (L%1)").arg(-mode);
  return QStringLiteral("KW1の後ろ %1語目 (R%1)").arg(mode);
}

// The view need not end in a null character, so its length is passed along.
QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The fields of one line of the table as mzrw-cli writes it.
QStringList fieldsOf(const std::string& line) {
  std::string_view text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  QStringList fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = text.find('\t', start);
    // After the last tab, tab is npos and the count becomes huge; substr cuts it at the end of the
    // text, which gives the last field.
    const std::string_view field = text.substr(start, tab - start);
    // The first field is the word in CP932, the others are read as UTF-8.
    fields << (fields.isEmpty() ? fromCp932(field) : utf8(field));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

}  // namespace

// Builds the controls, then reads the stored options and shows them. Nothing is counted yet:
// measured_ is still false, so the closing fillTable() only puts up the hint and disables saving.
CollStatsWindow::CollStatsWindow(Measure measurer, QWidget* parent)
    : QDialog(parent), measure_(std::move(measurer)) {
  setObjectName(QStringLiteral("dlgCollStats"));
  setWindowTitle(QStringLiteral("共起の統計量"));
  setSizeGripEnabled(true);

  auto* places = new QGroupBox(QStringLiteral("数える語の位置"), this);
  byPosition_ = new QRadioButton(QStringLiteral("位置(&P)"), places);
  byPosition_->setObjectName(QStringLiteral("byPosition"));
  byWindow_ = new QRadioButton(QStringLiteral("窓(&W)"), places);
  byWindow_->setObjectName(QStringLiteral("byWindow"));
  position_ = new QComboBox(places);
  position_->setObjectName(QStringLiteral("position"));
  for (int mode = -5; mode <= 5; ++mode) position_->addItem(positionText(mode), mode);
  window_ = new QComboBox(places);
  window_->setObjectName(QStringLiteral("window"));
  for (int n = 1; n <= 5; ++n)
    window_->addItem(QStringLiteral("L%1..R%1 (KW1の前後 %1語ずつ)").arg(n), n);
  auto* placeGrid = new QGridLayout(places);
  placeGrid->addWidget(byPosition_, 0, 0);
  placeGrid->addWidget(position_, 0, 1);
  placeGrid->addWidget(byWindow_, 1, 0);
  placeGrid->addWidget(window_, 1, 1);
  // The two buttons share a parent and exclude each other, so watching one of them is enough to
  // switch both boxes.
  connect(byPosition_, &QRadioButton::toggled, this, [this](bool on) {
    position_->setEnabled(on);
    window_->setEnabled(!on);
  });
  // The choice goes on in the box beside the button just chosen.
  connect(byPosition_, &QRadioButton::clicked, position_, [this] { position_->setFocus(); });
  // clicked() comes from the user and not from setChecked(), so showOptions() does not move the
  // focus.
  connect(byWindow_, &QRadioButton::clicked, window_, [this] { window_->setFocus(); });

  minFreq_ = new QSpinBox(this);
  minFreq_->setObjectName(QStringLiteral("minFreq"));
  // The upper end is the most a spin box can hold; showOptions() cuts larger stored values down to
  // it.
  minFreq_->setRange(1, INT_MAX);
  auto* minLabel = new QLabel(QStringLiteral("最小頻度(&F)"), this);
  minLabel->setBuddy(minFreq_);
  sentenceFinal_ = new QCheckBox(QStringLiteral("簡易文末判定(&E)"), this);
  sentenceFinal_->setObjectName(QStringLiteral("sentenceFinal"));
  european_ = new QCheckBox(QStringLiteral("欧州言語対応(&U)"), this);
  european_->setObjectName(QStringLiteral("european"));
  run_ = new QPushButton(QStringLiteral("計算(&R)"), this);
  run_->setObjectName(QStringLiteral("measure"));
  // Enter starts the count; the other buttons below give up autoDefault so that they do not take
  // this role when focused.
  run_->setDefault(true);
  connect(run_, &QPushButton::clicked, this, [this] { measure(); });

  auto* more = new QGridLayout;
  more->addWidget(minLabel, 0, 0);
  more->addWidget(minFreq_, 0, 1);
  more->addWidget(sentenceFinal_, 1, 0, 1, 2);
  more->addWidget(european_, 2, 0, 1, 2);
  more->setRowStretch(3, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(places, 1);
  top->addLayout(more);
  auto* runColumn = new QVBoxLayout;
  runColumn->addWidget(run_);
  runColumn->addStretch(1);
  top->addLayout(runColumn);

  sortColumn_ = new QComboBox(this);
  sortColumn_->setObjectName(QStringLiteral("sortColumn"));
  for (const char* header : kHeaders) sortColumn_->addItem(QString::fromLatin1(header));
  auto* sortLabel = new QLabel(QStringLiteral("並べ替えの列(&O)"), this);
  sortLabel->setBuddy(sortColumn_);
  ascending_ = new QCheckBox(QStringLiteral("昇順(&A)"), this);
  ascending_->setObjectName(QStringLiteral("ascending"));
  // Connected after the items are added, as the first one changes the index and would call
  // orderBy(), which writes the settings before they have been read. The test leaves out -1, the
  // index of no choice.
  connect(sortColumn_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) orderBy(static_cast<StatsColumn>(index), ascending_->isChecked());
  });
  connect(ascending_, &QCheckBox::toggled, this,
          [this](bool on) { orderBy(options_.sortBy, on); });
  auto* order = new QHBoxLayout;
  order->addWidget(sortLabel);
  order->addWidget(sortColumn_);
  order->addWidget(ascending_);
  order->addStretch(1);

  rows_ = new QTableWidget(0, kColumns, this);
  rows_->setObjectName(QStringLiteral("table"));
  QStringList headers;
  for (const char* header : kHeaders) headers << QString::fromLatin1(header);
  rows_->setHorizontalHeaderLabels(headers);
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Tab leaves the table for the next control instead of walking through its cells.
  rows_->setTabKeyNavigation(false);
  rows_->verticalHeader()->setVisible(false);
  rows_->horizontalHeader()->setSectionsClickable(true);
  rows_->horizontalHeader()->setSortIndicatorShown(true);
  rows_->horizontalHeader()->setStretchLastSection(true);
  connect(rows_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { headerClicked(section); });
  auto* tableLabel = new QLabel(QStringLiteral("表(&L)"), this);
  tableLabel->setBuddy(rows_);
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("summary"));

  saveTsv_ = new QPushButton(QStringLiteral("TSVで保存(&T)..."), this);
  saveTsv_->setObjectName(QStringLiteral("saveTsv"));
  saveTsv_->setAutoDefault(false);
  saveCsv_ = new QPushButton(QStringLiteral("CSVで保存(&C)..."), this);
  saveCsv_->setObjectName(QStringLiteral("saveCsv"));
  saveCsv_->setAutoDefault(false);
  connect(saveTsv_, &QPushButton::clicked, this, [this] { save(false); });
  connect(saveCsv_, &QPushButton::clicked, this, [this] { save(true); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("close"));
  buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  // reject() is virtual, so the button reaches the override of this class and cannot close the
  // window during a count.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(saveTsv_);
  bottom->addWidget(saveCsv_);
  bottom->addStretch(1);
  bottom->addWidget(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(order);
  layout->addWidget(tableLabel);
  layout->addWidget(rows_, 1);
  layout->addWidget(summary_);
  layout->addLayout(bottom);
  resize(760, 520);

  options_ = document::readCollStatsOptions(programState().profile);
  showOptions();
  fillTable();
}

void CollStatsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void CollStatsWindow::showOptions() {
  const bool window = options_.window > 0;
  byPosition_->setChecked(!window);
  byWindow_->setChecked(window);
  position_->setEnabled(!window);
  window_->setEnabled(window);
  position_->setCurrentIndex(position_->findData(options_.mode));
  window_->setCurrentIndex(window ? window_->findData(options_.window) : 0);
  // The stored value is 64 bits wide and is limited before the cast: 5000000000 is shown as
  // 2147483647.
  minFreq_->setValue(static_cast<int>(std::min<std::uint64_t>(options_.minFreq, INT_MAX)));
  sentenceFinal_->setChecked(options_.sentenceFinal);
  european_->setChecked(options_.european);
  // Unblocked, setting the column would call orderBy() with the old state of ascending_, which
  // would overwrite options_.ascending before it is shown and write the settings as well.
  const QSignalBlocker column(sortColumn_);
  const QSignalBlocker order(ascending_);
  sortColumn_->setCurrentIndex(static_cast<int>(options_.sortBy));
  ascending_->setChecked(options_.ascending);
}

// Copies the controls into options_ and stores them; the result tells how the flush went. The
// position is kept even when a window is chosen.
bool CollStatsWindow::takeOptions() {
  document::CollStatsOptions taken = options_;
  taken.mode = position_->currentData().toInt();
  // A window of 0 means that the single position in mode counts; showOptions() reads it the same
  // way.
  taken.window = byWindow_->isChecked() ? window_->currentData().toInt() : 0;
  taken.minFreq = static_cast<std::uint64_t>(minFreq_->value());
  taken.sentenceFinal = sentenceFinal_->isChecked();
  taken.european = european_->isChecked();
  taken.sortBy = static_cast<StatsColumn>(sortColumn_->currentIndex());
  taken.ascending = ascending_->isChecked();
  options_ = taken;
  document::writeCollStatsOptions(programState().profile, options_);
  return flushSettings(this);
}

void CollStatsWindow::measure() {
  // The callback can let events through, so another start could arrive while it is still at work.
  if (running_) return;
  takeOptions();
  running_ = true;
  const QString title = windowTitle();
  setWindowTitle(title + QStringLiteral(" 「計算中」"));
  // Only run_ is enabled again below; the save buttons are left to fillTable(), which goes by
  // measured_.
  for (QWidget* control : {static_cast<QWidget*>(run_), static_cast<QWidget*>(saveTsv_),
                           static_cast<QWidget*>(saveCsv_)})
    control->setEnabled(false);
  document::CollStatsReport report = measure_(options_);
  running_ = false;
  setWindowTitle(title);
  run_->setEnabled(true);
  // The outcomes are tested from the one that leaves least to the full one. In the first three
  // table_ and measured_ are not touched, so an earlier table stays on show and can still be
  // saved.
  if (report.outOfMemory) {
    showMessage(this, QStringLiteral("メモリが足りないため、表を作れませんでした。"));
  } else if (report.stopped) {
    showMessage(this, QStringLiteral("計算を中止しました。"));
  } else if (!report.listed) {
    QString text = QStringLiteral("検索したファイルをもう一度読めませんでした。");
    for (const std::string& problem : report.problems) text += QLatin1Char('\n') + utf8(problem);
    showMessage(this, text);
  } else {
    table_ = std::move(report.table);
    measured_ = true;
    // Files that could not be read do not discard the table; the message says that the frequencies
    // leave them out.
    if (!report.problems.empty()) {
      QString text = QStringLiteral("読めなかったファイルがあります。頻度はそれを除いて数えました。\n");
      for (const std::string& problem : report.problems)
        text += QLatin1Char('\n') + utf8(problem);
      showMessage(this, text);
    }
  }
  // Runs after failures too, since it also sets the save buttons again.
  fillTable();
  rows_->setFocus();
}

void CollStatsWindow::orderBy(StatsColumn column, bool ascending) {
  {
    // The call may come from a header click, so the controls have to follow. With their signals
    // on, each would call this method again; the block ends with the braces.
    const QSignalBlocker columnBlock(sortColumn_);
    const QSignalBlocker orderBlock(ascending_);
    sortColumn_->setCurrentIndex(static_cast<int>(column));
    ascending_->setChecked(ascending);
  }
  options_.sortBy = column;
  options_.ascending = ascending;
  // Kept so that mzrw-cli --then collstats writes the table in this order.
  settings::Profile& profile = programState().profile;
  // Reads the stored options afresh and changes only the order in them, so the other stored
  // settings stay as they are.
  document::CollStatsOptions stored = document::readCollStatsOptions(profile);
  stored.sortBy = column;
  stored.ascending = ascending;
  document::writeCollStatsOptions(profile, stored);
  flushSettings(this);
  // Without a table the order is only remembered, and the next count takes it up.
  if (!measured_) return;
  // Uses the comparison stored in options_, not the present state of the box, which counts only
  // from the next measure().
  document::sortCollStats(table_, column, ascending, options_.european);
  fillTable();
}

void CollStatsWindow::headerClicked(int section) {
  // The range is checked before the cast, as a section outside it names no StatsColumn.
  if (section < 0 || section >= kColumns) return;
  const auto column = static_cast<StatsColumn>(section);
  // A second click turns the order round; a new column starts with the
  // largest values (words from the start of the word order).
  const bool ascending =
      column == options_.sortBy ? !options_.ascending : column == StatsColumn::Word;
  orderBy(column, ascending);
}

void CollStatsWindow::fillTable() {
  // Drops the old rows and their items first, so nothing of an earlier table is left behind.
  rows_->setRowCount(0);
  rows_->horizontalHeader()->setSortIndicator(
      static_cast<int>(options_.sortBy), options_.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  saveTsv_->setEnabled(measured_);
  saveCsv_->setEnabled(measured_);
  if (!measured_) {
    summary_->setText(QStringLiteral("「計算」で検索したファイルの語を数え、表を作ります。"));
    return;
  }
  const std::vector<std::string> lines = document::collStatsTsv(table_);
  rows_->setRowCount(static_cast<int>(lines.size()) - 1);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const QStringList fields = fieldsOf(lines[i]);
    // Bounded by both counts, so a line with fewer fields leaves its last cells empty.
    for (int c = 0; c < kColumns && c < fields.size(); ++c) {
      auto* item = new QTableWidgetItem(fields[c]);
      if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes it with the row.
      rows_->setItem(static_cast<int>(i) - 1, c, item);
    }
  }
  rows_->resizeColumnsToContents();
  if (rows_->rowCount() > 0) rows_->setCurrentCell(0, 0);
  summary_->setText(QStringLiteral("%1 語 / 結果 %2 行, 数えた位置 %3, 検索したファイルの総語数 %4")
                        .arg(table_.rows.size())
                        .arg(table_.hits)
                        .arg(table_.places)
                        .arg(table_.corpus));
}

// Writes table_ in its present order, with a comma or a tab between the fields. A cancelled file
// dialog ends it without a message; a failed write is reported and leaves the table in the window.
void CollStatsWindow::save(bool csv) {
  if (!measured_) return;
  FileDialogRequest request;
  request.kind = csv ? FileDialogKind::SaveCsv : FileDialogKind::SaveTsv;
  request.caption = csv ? QStringLiteral("CSVで保存") : QStringLiteral("TSVで保存");
  request.suggested = QDir::current().filePath(csv ? QStringLiteral("collstats.csv")
                                                   : QStringLiteral("collstats.tsv"));
  const std::optional<QString> chosen = chooseFileName(this, request);
  if (!chosen) return;
  std::string bytes;
  // The lines bring their own line ends, so they are only joined.
  for (const std::string& line : document::collStatsTsv(table_, csv ? ',' : '\t')) bytes += line;
  std::string error;
  if (!platform::writeFileAtomically(QFile::encodeName(*chosen).toStdString(), bytes, &error)) {
    // Both texts go into one arg() call, so a % with a digit in the file name is not taken for a
    // marker.
    showMessage(this, QStringLiteral("%1 に保存できませんでした: %2").arg(*chosen, utf8(error)));
  }
}

// During a count the window has to stay, as measure() is still using its members. Closing then
// only asks the run to stop; measure() reports the stop, and the next attempt closes the window.
void CollStatsWindow::reject() {
  if (running_) {
    if (hasProgramState() && programState().runControl != nullptr)
      programState().runControl->StopRequested = true;
    return;
  }
  QDialog::reject();
}

}  // namespace mzrw::dialogs
