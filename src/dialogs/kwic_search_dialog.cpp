#include "dialogs/kwic_search_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/cp932_line_edit.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/directory_chooser_dialog.h"
#include "dialogs/file_history_dialog.h"
#include "dialogs/keyword_history_dialog.h"
#include "dialogs/kwic_options_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/word_group_editor_dialog.h"
#include "dialogs/word_group_picker_dialog.h"
#include "platform/chooser_paths.h"
#include "search/choice_boxes.h"
#include "search/search_inputs.h"

namespace mzrw::dialogs {
namespace {

constexpr auto kNativePathTip =
    "A folder typed as a native path (/home/me/corpus) is taken in its drive "
    "form (C:\\HOME\\ME\\CORPUS\\).";

Cp932LineEdit* makeEdit(QWidget* parent, int id) {
  auto* edit = new Cp932LineEdit(parent);
  edit->setObjectName(QStringLiteral("ctl%1").arg(id));
  edit->setMinimumWidth(220);
  return edit;
}

QCheckBox* makeBox(QWidget* parent, int id, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QStringLiteral("ctl%1").arg(id));
  return box;
}

QPushButton* makeButton(QWidget* parent, int id, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QStringLiteral("ctl%1").arg(id));
  button->setAutoDefault(false);
  return button;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  return label;
}

// An empty directory field stands for the current directory.
void fillCurrentDirectory(std::string& directory) {
  if (!directory.empty()) return;
  directory = platform::currentDirectoryPath(programState().drives);
}

int boxValue(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

KwicSearchDialog::KwicSearchDialog(const search::SearchRequest& request,
                                   QWidget* parent)
    : QDialog(parent), fields_(request) {
  setObjectName(QStringLiteral("dlg101"));
  setWindowTitle(QStringLiteral("検索しよう！(KWIC形式)"));
  build();
  ProgramState& state = programState();
  choice_ = search::loadKwicDialogChoice(state.profile, state.options);
  fillCurrentDirectory(fields_.directory);
  fillCurrentDirectory(fields_.responseDirectory);
  showFields();
  keyword1_->setFocus();
}

void KwicSearchDialog::build() {
  keyword1_ = makeEdit(this, 101);
  keyword2_ = makeEdit(this, 102);
  fileName_ = makeEdit(this, 103);
  directory_ = makeEdit(this, 155);
  responseFile_ = makeEdit(this, 137);
  responseDirectory_ = makeEdit(this, 156);
  directory_->setToolTip(QString::fromUtf8(kNativePathTip));
  responseDirectory_->setToolTip(QString::fromUtf8(kNativePathTip));

  word1_ = makeBox(this, 400, QStringLiteral("単語指定"));
  group1_ = makeBox(this, 401, QStringLiteral("ｸﾞﾙｰﾌﾟ指定"));
  word2_ = makeBox(this, 293, QStringLiteral("単語指定"));
  group2_ = makeBox(this, 294, QStringLiteral("ｸﾞﾙｰﾌﾟ指定"));
  before_ = makeBox(this, 134, QStringLiteral("&KW1の前"));
  sentenceEnd_ = makeBox(this, 135, QStringLiteral("文末まで(&B)"));
  and_ = makeBox(this, 250, QStringLiteral("&AND検索"));
  not_ = makeBox(this, 251, QStringLiteral("&NOT検索"));

  QPushButton* history1 = makeButton(this, 164, QStringLiteral("ｷｰﾜｰﾄﾞ(1)履歴(&H)"));
  QPushButton* history2 = makeButton(this, 301, QStringLiteral("ｷｰﾜｰﾄﾞ(2)履歴(&Y)"));
  QPushButton* fileHistory = makeButton(this, 172, QStringLiteral("ﾌｧｲﾙ履歴(&I)"));
  QPushButton* directoryMove = makeButton(this, 153, QStringLiteral("ﾃﾞｨﾚｸﾄﾘ移動(&M)"));
  QPushButton* responseHistory = makeButton(this, 173, QStringLiteral("ﾚｽﾌｧｲﾙ履歴(&L)"));
  QPushButton* responseMove = makeButton(this, 154, QStringLiteral("ﾃﾞｨﾚｸﾄﾘ移動(&V)"));
  QPushButton* groups = makeButton(this, 278, QStringLiteral("単語ｸﾞﾙｰﾌﾟ編集(&E)"));
  QPushButton* options = makeButton(this, 106, QStringLiteral("ｵﾌﾟｼｮﾝ設定(&O)"));

  auto* keywords = new QGridLayout;
  keywords->addWidget(makeLabel(this, QStringLiteral("ｷｰﾜｰﾄﾞ(&1)"), keyword1_), 0, 0);
  keywords->addWidget(keyword1_, 0, 1);
  keywords->addWidget(word1_, 0, 2);
  keywords->addWidget(group1_, 0, 3);
  keywords->addWidget(history1, 0, 4);
  keywords->addWidget(makeLabel(this, QStringLiteral("ｷｰﾜｰﾄﾞ(&2)"), keyword2_), 1, 0);
  keywords->addWidget(keyword2_, 1, 1);
  keywords->addWidget(word2_, 1, 2);
  keywords->addWidget(group2_, 1, 3);
  keywords->addWidget(history2, 1, 4);
  keywords->setColumnStretch(1, 1);

  auto fileBox = [this](const QString& title, Cp932LineEdit* name, const QString& nameLabel,
                        Cp932LineEdit* folder, const QString& folderLabel,
                        QPushButton* history, QPushButton* move) {
    auto* box = new QGroupBox(title, this);
    auto* grid = new QGridLayout(box);
    grid->addWidget(makeLabel(box, nameLabel, name), 0, 0);
    grid->addWidget(name, 0, 1);
    grid->addWidget(history, 0, 2);
    grid->addWidget(makeLabel(box, folderLabel, folder), 1, 0);
    grid->addWidget(folder, 1, 1);
    grid->addWidget(move, 1, 2);
    grid->setColumnStretch(1, 1);
    return box;
  };
  QGroupBox* targets =
      fileBox(QStringLiteral("検索対象ﾌｧｲﾙ"), fileName_, QStringLiteral("ﾌｧｲﾙ名(&F)"),
              directory_, QStringLiteral("ﾃﾞｨﾚﾄｸﾘ(&D)"), fileHistory, directoryMove);
  QGroupBox* responses =
      fileBox(QStringLiteral("ﾚｽﾎﾟﾝｽﾌｧｲﾙ"), responseFile_, QStringLiteral("ﾌｧｲﾙ名(&R)"),
              responseDirectory_, QStringLiteral("ﾃﾞｨﾚｸﾄﾘ(&T)"), responseHistory,
              responseMove);

  auto* range = new QGroupBox(QStringLiteral("KW2探索範囲"), this);
  auto* rangeLayout = new QVBoxLayout(range);
  rangeLayout->addWidget(before_);
  rangeLayout->addWidget(sentenceEnd_);
  rangeLayout->addWidget(new QLabel(QStringLiteral("(簡易判定)"), range));
  auto* andNot = new QGroupBox(this);
  auto* andNotLayout = new QVBoxLayout(andNot);
  andNotLayout->addWidget(and_);
  andNotLayout->addWidget(not_);
  andNotLayout->addStretch(1);

  QDialogButtonBox* confirm = makeOkCancelButtons(this, QStringLiteral("検索実行"));
  confirm->setOrientation(Qt::Vertical);
  auto* side = new QVBoxLayout;
  side->addWidget(groups);
  side->addWidget(options);
  side->addStretch(1);
  side->addWidget(confirm);

  auto* lower = new QHBoxLayout;
  lower->addWidget(range);
  lower->addWidget(andNot);
  lower->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addLayout(keywords);
  left->addWidget(targets);
  left->addWidget(responses);
  left->addLayout(lower);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addLayout(side);

  for (QCheckBox* box : {word1_, group1_, word2_, group2_, and_, not_}) {
    connect(box, &QCheckBox::clicked, this, [this, box] { pairClicked(box); });
  }
  connect(history1, &QPushButton::clicked, this, [this] { pickKeyword(true); });
  connect(history2, &QPushButton::clicked, this, [this] { pickKeyword(false); });
  connect(fileHistory, &QPushButton::clicked, this, [this] { pickFiles(false); });
  connect(responseHistory, &QPushButton::clicked, this, [this] { pickFiles(true); });
  connect(directoryMove, &QPushButton::clicked, this, [this] { chooseDirectory(false); });
  connect(responseMove, &QPushButton::clicked, this, [this] { chooseDirectory(true); });
  connect(groups, &QPushButton::clicked, this, &KwicSearchDialog::editWordGroups);
  connect(options, &QPushButton::clicked, this, &KwicSearchDialog::editOptions);

  QWidget* order[] = {keyword1_, word1_, group1_, history1, keyword2_, word2_,
                      group2_, history2, fileName_, fileHistory, directory_,
                      directoryMove, responseFile_, responseHistory,
                      responseDirectory_, responseMove, before_, sentenceEnd_,
                      and_, not_, groups, options};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void KwicSearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void KwicSearchDialog::showFields() {
  keyword1_->setBytes(fields_.keyword1);
  keyword2_->setBytes(fields_.keyword2);
  fileName_->setBytes(fields_.fileName);
  directory_->setBytes(fields_.directory);
  responseFile_->setBytes(fields_.responseFile);
  responseDirectory_->setBytes(fields_.responseDirectory);
  word1_->setChecked(choice_.words.Word1 == 1);
  group1_->setChecked(choice_.words.Group1 == 1);
  word2_->setChecked(choice_.words.Word2 == 1);
  group2_->setChecked(choice_.words.Group2 == 1);
  before_->setChecked(choice_.Mae == 1);
  sentenceEnd_->setChecked(choice_.Bummatsu == 1);
  and_->setChecked(choice_.AndSearch == 1);
  not_->setChecked(choice_.NotSearch == 1);
}

bool KwicSearchDialog::takeFields() {
  takeBoxes();
  return keyword1_->takeBytes(this, fields_.keyword1) &&
         keyword2_->takeBytes(this, fields_.keyword2) &&
         fileName_->takeBytes(this, fields_.fileName) &&
         directory_->takeBytes(this, fields_.directory) &&
         responseFile_->takeBytes(this, fields_.responseFile) &&
         responseDirectory_->takeBytes(this, fields_.responseDirectory);
}

void KwicSearchDialog::takeBoxes() {
  choice_.words.Word1 = boxValue(word1_);
  choice_.words.Group1 = boxValue(group1_);
  choice_.words.Word2 = boxValue(word2_);
  choice_.words.Group2 = boxValue(group2_);
  choice_.Mae = boxValue(before_);
  choice_.Bummatsu = boxValue(sentenceEnd_);
  choice_.AndSearch = boxValue(and_);
  choice_.NotSearch = boxValue(not_);
}

void KwicSearchDialog::pairClicked(QCheckBox* clicked) {
  takeBoxes();
  search::WordGroupChoice& words = choice_.words;
  if (clicked == word1_ || clicked == group1_) {
    const std::size_t index = clicked == word1_ ? 0 : 1;
    search::applyChoiceClick({&words.Word1, &words.Group1}, index, index);
  } else if (clicked == word2_ || clicked == group2_) {
    const std::size_t index = clicked == word2_ ? 0 : 1;
    search::applyChoiceClick({&words.Word2, &words.Group2}, index, index);
  } else {
    search::applyChoiceClick({&choice_.AndSearch, &choice_.NotSearch},
                             clicked == and_ ? 0 : 1, 0);
  }
  word1_->setChecked(words.Word1 == 1);
  group1_->setChecked(words.Group1 == 1);
  word2_->setChecked(words.Word2 == 1);
  group2_->setChecked(words.Group2 == 1);
  and_->setChecked(choice_.AndSearch == 1);
  not_->setChecked(choice_.NotSearch == 1);
}

void KwicSearchDialog::pickKeyword(bool keyword1) {
  if (!takeFields()) return;
  std::string& keyword = keyword1 ? fields_.keyword1 : fields_.keyword2;
  const bool group = keyword1 ? choice_.words.Group1 == 1 : choice_.words.Group2 == 1;
  if (group) {
    WordGroupPickerDialog picker(keyword, this);
    if (picker.exec() != QDialog::Accepted) return;
    keyword = picker.groupName();
  } else {
    const search::HistoryKind kind =
        keyword1 ? search::HistoryKind::Keyword1 : search::HistoryKind::Keyword2;
    KeywordHistoryDialog history(this, programState().histories.entries(kind), keyword);
    if (history.exec() != QDialog::Accepted) return;
    keyword = history.chosenText();
  }
  showFields();
}

void KwicSearchDialog::pickFiles(bool responseFiles) {
  if (!takeFields()) return;
  std::string& name = responseFiles ? fields_.responseFile : fields_.fileName;
  std::string& folder = responseFiles ? fields_.responseDirectory : fields_.directory;
  FileHistoryDialog history(this,
                            responseFiles ? FileHistoryDialog::Mode::ResponseFiles
                                          : FileHistoryDialog::Mode::TargetFiles,
                            programState().histories, name, folder);
  if (history.exec() != QDialog::Accepted) return;
  name = history.fileName();
  folder = history.directory();
  showFields();
}

void KwicSearchDialog::chooseDirectory(bool responseFiles) {
  if (!takeFields()) return;
  std::string& folder = responseFiles ? fields_.responseDirectory : fields_.directory;
  if (!runDirectoryChooser(this, folder)) return;
  showFields();
}

void KwicSearchDialog::editWordGroups() {
  WordGroupEditorDialog editor(this);
  editor.exec();
}

void KwicSearchDialog::editOptions() {
  KwicOptionsDialog options(this);
  options.exec();
}

void KwicSearchDialog::accept() {
  if (!takeFields()) return;
  const search::SearchInputProblem problem = search::checkKwicInputs(fields_);
  if (problem != search::SearchInputProblem::None) {
    showMessage(this, QString::fromUtf8(search::searchInputMessage(problem)));
    (problem == search::SearchInputProblem::NoKeyword ? keyword1_ : fileName_)->setFocus();
    return;
  }
  ProgramState& state = programState();
  search::saveKwicDialogChoice(state.profile, state.options, choice_);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
