// The post-processing commands of the edit menu chosen from the real menu
// bar with the keyboard alone, their dialogs worked with keys too.
#include <fstream>
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/main_frame.h"
#include "app/result_window.h"
#include "dialogs/advanced_sort_dialog.h"
#include "dialogs/collocation_stats_window.h"
#include "dialogs/file_name_dialogs.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/kwic_search_dialog.h"
#include "dialogs/sort_dialog.h"
#include "document/concordance_sort.h"
#include "document/document_state.h"
#include "frame_fixture.h"
#include "platform/drive_table.h"
#include "resources/command_ids.h"
#include "search/concordance_line.h"
#include "view/document_files.h"
#include "view/kwic_search_command.h"
#include "view/dispersion_plot_command.h"
#include "view/dispersion_window.h"
#include "view/post_process_commands.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

// Key 1 ties on a, then on b 1; key 3 then decides where key 2 does not.
constexpr const char* kCorpus = "kw b 1 y\r\nkw a 8 z\r\nkw b 1 x\r\nkw a 9 z\r\n";

class PostProcessMenusTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    const QString corpus = folder_.filePath(QStringLiteral("corpus"));
    ASSERT_TRUE(QDir().mkpath(corpus));
    std::ofstream(QFile::encodeName(corpus + QStringLiteral("/A.TXT")).toStdString(),
                  std::ios::binary)
        << kCorpus;
    useSettings("[Drives]\r\nD=" + QFile::encodeName(corpus).toStdString() + "\r\n");
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    state_.runControl = &guiRun_;
    view::registerKwicSearchCommand();
    view::registerPostProcessCommands();
    view::registerDocumentFileCommands();
    frame_ = std::make_unique<CMainFrame>();
    application_ = std::make_unique<ApplicationCommands>(*frame_);
    frame_->setApplicationLink(application_.get());
    frame_->show();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  }
  void TearDown() override {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    dialogs::setFileDialogResponder({});
    application_.reset();
    frame_.reset();
    FrameTest::TearDown();
  }

  // Alt and the menu's access key, then the item's key.
  void choose(Qt::Key menuKey, int id, Qt::Key itemKey) {
    if (QApplication::activeWindow() != frame_.get()) {
      frame_->windowHandle()->requestActivate();
      ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == frame_.get(); }));
    }
    QTest::keyClick(frame_.get(), menuKey, Qt::AltModifier);
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_FALSE(menu.isNull());
    bool found = false;
    for (QAction* item : menu->actions()) {
      if (item->data().toInt() == id && item->isVisible()) {
        found = true;
        ASSERT_TRUE(item->isEnabled()) << id;
      }
    }
    ASSERT_TRUE(found) << id;
    QTest::keyClick(menu.data(), itemKey);
    QApplication::processEvents();
  }

  // Runs `work` on the next modal dialog of type `Dialog` once it is on the
  // screen; `opened` tells whether one came.
  template <typename Dialog>
  void whenOpen(std::function<void(Dialog&)> work) {
    auto* waiting = new QTimer(frame_.get());
    QObject::connect(waiting, &QTimer::timeout, waiting, [this, waiting, work] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isActiveWindow()) return;
      waiting->deleteLater();
      opened_ = true;
      QPointer<Dialog> open(dialog);
      work(*dialog);
      // A check that failed half-way must not leave the test waiting.
      if (open && open->isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        open->reject();
      }
    });
    waiting->start(10);
  }

  void search() {
    chooseNew();
    whenOpen<dialogs::KwicSearchDialog>([](dialogs::KwicSearchDialog& dialog) {
      dialog.findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(QStringLiteral("kw"));
      dialog.findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(QStringLiteral("*.TXT"));
      dialog.findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(QStringLiteral("D:\\"));
      dialog.accept();
    });
    choose(Qt::Key_K, cmd::kKwicSearch, Qt::Key_R);
    ASSERT_NE(frame_->activeResultWindow(), nullptr);
    opened_ = false;  // the next dialog is the one under test
  }
  void chooseNew() { choose(Qt::Key_F, cmd::kFileNew, Qt::Key_N); }

  document::CMzrwDoc& doc() { return frame_->activeResultWindow()->document()->core(); }
  // The concordance lines shown, separators left out.
  std::vector<std::string> shown() {
    std::vector<std::string> lines;
    for (std::string_view line : doc().currentResults()) {
      if (!search::isSeparatorLine(line)) lines.emplace_back(line);
    }
    return lines;
  }
  // Each line shown from keyword 1 to the end of its own line of the file.
  std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    const document::DocumentState& state = frame_->activeResultWindow()->resultView()->state();
    for (const std::string& line : shown()) {
      std::string_view text = document::textPartOf(line, state.prefixFormat);
      text.remove_prefix(std::min<std::size_t>(text.size(), state.kw1Column - 1));
      texts.emplace_back(text.substr(0, text.find('/')));
    }
    return texts;
  }

  // An access key presses its button only after the button has shown
  // itself pressed: `done` says when that has happened.
  static void accessKey(QWidget& target, Qt::Key key, const std::function<bool()>& done) {
    keys(target, key, 1, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor(done, 3000)) << "Alt+" << QKeySequence(key).toString().toStdString();
  }

  static void keys(QWidget& target, Qt::Key key, int times = 1,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr ? focus : &target, key, modifiers);
    }
  }

  QTemporaryDir folder_;
  dialogs::GuiRunControl guiRun_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ApplicationCommands> application_;
  bool opened_ = false;
};

// A pattern search by keyboard from the menu: each match is a hit, and the
// view marks the match, not the pattern's text, as keyword 1.
TEST_F(PostProcessMenusTest, APatternSearchFromTheMenuMarksEachMatchAsKeyword1) {
  chooseNew();
  whenOpen<dialogs::KwicSearchDialog>([](dialogs::KwicSearchDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(QStringLiteral("[ab] 9?[18]?"));
    dialog.findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(QStringLiteral("*.TXT"));
    dialog.findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(QStringLiteral("D:\\"));
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("ctl2001"));
    accessKey(dialog, Qt::Key_X, [box] { return box->isChecked(); });
    keys(dialog, Qt::Key_Return);
  });
  choose(Qt::Key_K, cmd::kKwicSearch, Qt::Key_R);
  EXPECT_TRUE(opened_);
  ASSERT_NE(frame_->activeResultWindow(), nullptr);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"b 1 y", "a 8 z", "b 1 x", "a 9 z"}));
  const document::Keyword1Marker marker =
      frame_->activeResultWindow()->resultView()->keyword1Marker();
  for (const std::string& line : shown()) {
    const auto span = marker.span(line);
    ASSERT_TRUE(span.has_value()) << line;
    EXPECT_EQ(span->length, 3u) << line;
  }
  EXPECT_NE(settingsFile().find("[Regex]\r\nKeyword1=1\r\n"), std::string::npos);
}

TEST_F(PostProcessMenusTest, AdvancedSortTakesThreeKeysByKeyboardAndStoresThemForMzrwCli) {
  search();
  ASSERT_EQ(shown().size(), 4u);
  whenOpen<dialogs::AdvancedSortDialog>([](dialogs::AdvancedSortDialog& dialog) {
    // Key 1 opens on R1, ascending. Key 2: (なし), L5..L1, KW1, R1, R2.
    keys(dialog, Qt::Key_2, 1, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("key2Position"));
    keys(dialog, Qt::Key_Down, 8);
    keys(dialog, Qt::Key_Tab);
    keys(dialog, Qt::Key_Down);  // descending
    keys(dialog, Qt::Key_3, 1, Qt::AltModifier);
    keys(dialog, Qt::Key_Down, 9);  // R3
    keys(dialog, Qt::Key_Return);
  });
  choose(Qt::Key_E, cmd::kAdvancedSort, Qt::Key_K);
  EXPECT_TRUE(opened_);
  EXPECT_EQ(doc().currentKind(), document::ResultKind::Sorted);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"kw a 9 z", "kw a 8 z", "kw b 1 x",
                                                    "kw b 1 y"}));
  const document::MoreSortKeys stored = document::readMoreSortKeys(
      settings::Profile::load(path_));
  EXPECT_EQ(stored.keys, (std::vector<document::SortKey>{{2, false}, {3, true}}));

  // Key 2 taken away: the keys after it go too, and the sort is the one-key
  // sort again, lines of equal keys by their whole text.
  opened_ = false;
  whenOpen<dialogs::AdvancedSortDialog>([](dialogs::AdvancedSortDialog& dialog) {
    auto* key3 = dialog.findChild<QComboBox*>(QStringLiteral("key3Position"));
    EXPECT_TRUE(key3->isEnabled());
    keys(dialog, Qt::Key_2, 1, Qt::AltModifier);
    keys(dialog, Qt::Key_Home);
    EXPECT_FALSE(key3->isEnabled());
    keys(dialog, Qt::Key_Return);
  });
  search();
  choose(Qt::Key_E, cmd::kAdvancedSort, Qt::Key_K);
  EXPECT_TRUE(opened_);
  EXPECT_EQ(shownTexts(), (std::vector<std::string>{"kw a 8 z", "kw a 9 z", "kw b 1 y",
                                                    "kw b 1 x"}));
  EXPECT_TRUE(document::readMoreSortKeys(settings::Profile::load(path_)).keys.empty());
}

// mzrw-cli's sort from the settings file as the program left it: the line
// number of each hit, in the order given.
std::vector<std::string> cliSortedLines(const std::string& ini) {
  QProcess cli;
  cli.start(QStringLiteral(MZRW_BIN_DIR "/mzrw-cli"),
            {QStringLiteral("--ini"), QString::fromStdString(ini), QStringLiteral("kwic"),
             QStringLiteral("--then"), QStringLiteral("sort")});
  EXPECT_TRUE(cli.waitForFinished(30000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  std::vector<std::string> numbers;
  for (const QByteArray& line : cli.readAllStandardOutput().split('\n')) {
    const qsizetype bar = line.indexOf(" |");
    if (bar > 0) numbers.emplace_back(line.left(bar).trimmed().toStdString());
  }
  return numbers;
}

// After an advanced sort stored keys 2 and 3, the one-key sort takes them out
// of the settings, so mzrw-cli sorts as the program last did; once they are
// gone, the one-key sort leaves the file's bytes as they are.
TEST_F(PostProcessMenusTest, TheOneKeySortTakesStoredKeysOutSoMzrwCliSortsAlike) {
  search();
  whenOpen<dialogs::AdvancedSortDialog>([](dialogs::AdvancedSortDialog& dialog) {
    keys(dialog, Qt::Key_2, 1, Qt::AltModifier);
    keys(dialog, Qt::Key_Down, 8);  // R2
    keys(dialog, Qt::Key_Tab);
    keys(dialog, Qt::Key_Down);  // descending
    keys(dialog, Qt::Key_3, 1, Qt::AltModifier);
    keys(dialog, Qt::Key_Down, 9);  // R3
    keys(dialog, Qt::Key_Return);
  });
  choose(Qt::Key_E, cmd::kAdvancedSort, Qt::Key_K);
  ASSERT_TRUE(opened_);
  ASSERT_EQ(document::readMoreSortKeys(settings::Profile::load(path_)).keys.size(), 2u);

  const std::vector<std::string> oneKey = {"kw a 8 z", "kw a 9 z", "kw b 1 y", "kw b 1 x"};
  for (int round = 0; round < 2; ++round) {
    const std::string before = settingsFile();
    search();
    whenOpen<dialogs::SortDialog>([](dialogs::SortDialog& dialog) {
      keys(dialog, Qt::Key_Return);  // the stored key 1, R1 ascending
    });
    choose(Qt::Key_E, cmd::kSort, Qt::Key_S);
    ASSERT_TRUE(opened_) << round;
    EXPECT_EQ(shownTexts(), oneKey) << round;
    const std::string after = settingsFile();
    for (const char* key : {"Key2", "Key2Ascending", "Key3", "Key3Ascending"})
      EXPECT_FALSE(settings::Profile::load(path_).hasKey("Sort", key)) << key;
    if (round == 1) {
      EXPECT_EQ(after, before);
    }
    // Lines 2, 4, 1 and 3 of the file; keys 2 and 3 would give 4, 2, 3, 1.
    EXPECT_EQ(cliSortedLines(path_), (std::vector<std::string>{"2", "4", "1", "3"})) << round;
  }
  // Its accelerator, Shift+S, opens the same dialog.
  search();
  whenOpen<dialogs::SortDialog>([](dialogs::SortDialog& dialog) { keys(dialog, Qt::Key_Return); });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ShiftModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return opened_; }, 3000));
  EXPECT_EQ(shownTexts(), oneKey);
}

TEST_F(PostProcessMenusTest, EscapeClosesTheAdvancedSortDialogAndNothingIsSorted) {
  search();
  useSettings("");
  state_.runControl = &guiRun_;
  whenOpen<dialogs::AdvancedSortDialog>([](dialogs::AdvancedSortDialog& dialog) {
    keys(dialog, Qt::Key_2, 1, Qt::AltModifier);
    keys(dialog, Qt::Key_End);
    keys(dialog, Qt::Key_Escape);
  });
  choose(Qt::Key_E, cmd::kAdvancedSort, Qt::Key_K);
  EXPECT_TRUE(opened_);
  EXPECT_EQ(doc().currentKind(), document::ResultKind::SearchResult);
  EXPECT_FALSE(state_.profile.hasKey("Sort", "Key2"));
}

// mzrw-cli on the settings file as the program left it.
QByteArray cliCollStats(const std::string& ini) {
  QProcess cli;
  cli.start(QStringLiteral(MZRW_BIN_DIR "/mzrw-cli"),
            {QStringLiteral("--ini"), QString::fromStdString(ini), QStringLiteral("--encoding"),
             QStringLiteral("cp932"), QStringLiteral("kwic"), QStringLiteral("--then"),
             QStringLiteral("collstats")});
  EXPECT_TRUE(cli.waitForFinished(30000));
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  return cli.readAllStandardOutput();
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

// The words of the table in the order shown.
QStringList tableWords(QWidget& window) {
  auto* table = window.findChild<QTableWidget*>(QStringLiteral("table"));
  QStringList words;
  for (int row = 0; row < table->rowCount(); ++row) words << table->item(row, 0)->text();
  return words;
}

TEST_F(PostProcessMenusTest, CollStatsWindowMeasuresSortsAndSavesByKeyboardAsMzrwCliWrites) {
  search();
  const QString tsv = folder_.filePath(QStringLiteral("stats.tsv"));
  const QString csv = folder_.filePath(QStringLiteral("stats.csv"));
  std::vector<dialogs::FileDialogKind> asked;
  dialogs::setFileDialogResponder([&](const dialogs::FileDialogRequest& request) {
    asked.push_back(request.kind);
    return std::optional<QString>(request.kind == dialogs::FileDialogKind::SaveCsv ? csv : tsv);
  });
  QStringList byWord, byWordUp, byObserved;
  whenOpen<dialogs::CollStatsWindow>([&](dialogs::CollStatsWindow& window) {
    // The window L1..R1, words seen at least twice, then the count.
    accessKey(window, Qt::Key_W, [] {
      return QApplication::focusWidget()->objectName() == QStringLiteral("window");
    });
    keys(window, Qt::Key_F, 1, Qt::AltModifier);
    keys(window, Qt::Key_A, 1, Qt::ControlModifier);
    keys(window, Qt::Key_2);
    accessKey(window, Qt::Key_R, [&] { return !tableWords(window).isEmpty(); });
    EXPECT_EQ(window.options().window, 1);
    EXPECT_EQ(window.options().minFreq, 2u);
    for (const document::CollocateStats& row : window.table().rows) EXPECT_GE(row.observed, 2u);
    // The column chosen from the keyboard: word, descending, then ascending.
    keys(window, Qt::Key_O, 1, Qt::AltModifier);
    keys(window, Qt::Key_Home);
    byWord = tableWords(window);
    accessKey(window, Qt::Key_A, [&] { return window.options().ascending; });
    byWordUp = tableWords(window);
    // A click on the header of "observed": the largest counts first.
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("table"));
    QHeaderView* header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                             header->height() / 2));
    byObserved = tableWords(window);
    const auto& rows = window.table().rows;
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_GE(rows[i - 1].observed, rows[i].observed);
    accessKey(window, Qt::Key_T, [&] { return QFile::exists(tsv); });
    accessKey(window, Qt::Key_C, [&] { return QFile::exists(csv); });
    // The table shows the fields saved.
    const QStringList lines = QString::fromLatin1(fileBytes(tsv)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), table->rowCount() + 2);
    for (int row = 0; row < table->rowCount(); ++row) {
      QStringList cells;
      for (int c = 0; c < table->columnCount(); ++c) cells << table->item(row, c)->text();
      EXPECT_EQ(cells.join(QLatin1Char('\t')), lines[row + 1]);
    }
    keys(window, Qt::Key_Escape);
  });
  choose(Qt::Key_E, cmd::kCollStats, Qt::Key_M);
  ASSERT_TRUE(opened_);
  EXPECT_EQ(byWord.size(), byWordUp.size());
  QStringList reversed(byWordUp.rbegin(), byWordUp.rend());
  EXPECT_EQ(byWord, reversed);
  EXPECT_NE(byWord, byObserved);
  EXPECT_EQ(asked, (std::vector<dialogs::FileDialogKind>{dialogs::FileDialogKind::SaveTsv,
                                                         dialogs::FileDialogKind::SaveCsv}));
  // The window left its choices in section CollStats: mzrw-cli writes the
  // very bytes saved, in the order shown.
  const QByteArray saved = fileBytes(tsv);
  EXPECT_TRUE(saved.startsWith("word\tobserved\tfrequency\texpected\tmi\tt\tg2\tlogdice\r\n"));
  EXPECT_EQ(saved, cliCollStats(path_));
  QByteArray commas = saved;
  commas.replace('\t', ',');
  EXPECT_EQ(fileBytes(csv), commas);
}

TEST_F(PostProcessMenusTest, CollStatsSaysSoWhenTheWindowDoesNotKnowItsFiles) {
  search();
  // A work file keeps the lines, not the files they came from.
  const QString work = folder_.filePath(QStringLiteral("kw.out"));
  dialogs::setFileDialogResponder(
      [work](const dialogs::FileDialogRequest&) { return std::optional<QString>(work); });
  answer_ = QMessageBox::Yes;
  choose(Qt::Key_F, cmd::kSuspendWork, Qt::Key_W);
  ASSERT_TRUE(QFile::exists(work));
  choose(Qt::Key_F, cmd::kFileOpen, Qt::Key_O);
  ASSERT_NE(frame_->activeResultWindow(), nullptr);
  messages_.clear();
  opened_ = false;
  whenOpen<dialogs::CollStatsWindow>([](dialogs::CollStatsWindow& window) { window.reject(); });
  choose(Qt::Key_E, cmd::kCollStats, Qt::Key_M);
  EXPECT_FALSE(opened_);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("検索したファイルが分からない"))) << messages_[0].toStdString();
}

}  // namespace
}  // namespace mzrw::app

namespace mzrw::app {
namespace {

TEST_F(PostProcessMenusTest, DispersionPlotOpensByKeyboardAndItsTicksShowTheirLines) {
  search();
  choose(Qt::Key_E, cmd::kDispersionPlot, Qt::Key_D);
  QPointer<view::DispersionWindow> window = view::lastDispersionWindow();
  ASSERT_FALSE(window.isNull());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
  // One file of four lines, kw on each: ticks at 1/8, 3/8, 5/8, 7/8.
  const document::Dispersion& plotted = window->picture().dispersion();
  ASSERT_EQ(plotted.files.size(), 1u);
  EXPECT_EQ(plotted.files[0].lines, 4u);
  const QImage image = window->picture().toImage();
  const QRectF bar = window->picture().barRect(0);
  for (int eighth : {1, 3, 5, 7}) {
    const int x = static_cast<int>(bar.left()) + eighth * 600 / 8;
    EXPECT_LT(qGray(image.pixel(x, static_cast<int>(bar.center().y()))), 128) << eighth;
  }

  auto* canvas = window->findChild<QWidget*>(QStringLiteral("dispersionCanvas"));
  auto* status = window->findChild<QLabel*>(QStringLiteral("dispersionStatus"));
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(QApplication::focusWidget(), canvas);
  // The keys alone: the first tick, the next, Return shows it.
  keys(*window, Qt::Key_Right);
  keys(*window, Qt::Key_Right);
  keys(*window, Qt::Key_Return);
  EXPECT_EQ(window->chosenTick(), (std::optional<std::pair<std::size_t, std::size_t>>{{0, 1}}));
  EXPECT_TRUE(status->text().contains(QStringLiteral("の 2 行目 (結果の 3 行目)"))) 
      << status->text().toStdString();
  // Zoomed, a click still finds the tick under the pointer.
  keys(*window, Qt::Key_Plus, 1, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(window->zoom(), 1.25);
  const QPointF tick = QPointF(bar.left() + 525.5, bar.center().y()) * 1.25;
  QTest::mouseClick(canvas, Qt::LeftButton, {}, tick.toPoint());
  EXPECT_TRUE(status->text().contains(QStringLiteral("の 4 行目 (結果の 5 行目)")))
      << status->text().toStdString();
  const QString png = folder_.filePath(QStringLiteral("plot.png"));
  ASSERT_TRUE(window->saveTo(png));
  QImage saved(png);
  EXPECT_EQ(saved.size(), window->picture().size());

  // Escape closes the plot like any dialog.
  QTest::keyClick(canvas, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(window.isNull() || !window->isVisible());
}

}  // namespace
}  // namespace mzrw::app
