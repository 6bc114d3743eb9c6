// The association measures of the words around keyword 1 (section
// CollStats): the places counted (one position or a window L<n>..R<n>), the
// least observed count, the sentence-end test and the European comparison;
// the table of word, observed, frequency, expected, MI, t, G2 and logDice,
// ordered by any column from its header or from the keyboard, and saved as
// TSV or CSV.
#pragma once

#include <functional>

#include <QDialog>

#include "document/collocation_stats_task.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace mzrw::dialogs {

class CollStatsWindow : public QDialog {
  Q_OBJECT

 public:
  // Counts the files once more and measures the set shown with the options
  // given; the caller keeps everything else from starting meanwhile.
  using Measure = std::function<document::CollStatsReport(const document::CollStatsOptions&)>;

  // Opens on section CollStats of the program's settings, without a table.
  explicit CollStatsWindow(Measure measurer, QWidget* parent = nullptr);

  const document::CollStatsOptions& options() const { return options_; }
  const document::CollStatsTable& table() const { return table_; }

  // While the files are counted Esc asks the count to stop instead.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showOptions();
  bool takeOptions();
  void measure();
  void orderBy(document::StatsColumn column, bool ascending);
  void headerClicked(int section);
  void fillTable();
  void save(bool csv);

  Measure measure_;
  document::CollStatsOptions options_;
  document::CollStatsTable table_;
  bool measured_ = false;
  bool running_ = false;

  QRadioButton* byPosition_ = nullptr;
  QRadioButton* byWindow_ = nullptr;
  QComboBox* position_ = nullptr;
  QComboBox* window_ = nullptr;
  QSpinBox* minFreq_ = nullptr;
  QCheckBox* sentenceFinal_ = nullptr;
  QCheckBox* european_ = nullptr;
  QPushButton* run_ = nullptr;
  QComboBox* sortColumn_ = nullptr;
  QCheckBox* ascending_ = nullptr;
  QTableWidget* rows_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* saveTsv_ = nullptr;
  QPushButton* saveCsv_ = nullptr;
};

}  // namespace mzrw::dialogs
