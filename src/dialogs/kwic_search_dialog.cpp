/*
 * Collects the inputs for a KWIC search. The constructor puts the shared SearchInputForm beside
 * four boxes of its own, then fills both from the request and from the choice loaded out of the
 * profile and options. choice_ is the copy the boxes are shown from and read back into, so edits
 * stay in the widgets until OK. accept() takes the texts, takes the boxes, runs the checks, saves
 * and flushes in that order, and closes the dialog only if nothing on the way refuses.
 */
#include "dialogs/kwic_search_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/choice_boxes.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/search_input_form.h"
#include "dialogs/search_sub_dialogs.h"
#include "dialogs/settings_flush.h"
#include "search/search_inputs.h"

namespace mzrw::dialogs {
namespace {

// The entries are matched by position, so their order is part of the meaning. The letter after
// each & is a keyboard mnemonic; the controls added below use B, U, A, N and O, which this table
// leaves free.
const SearchInputSpec kInputs = {
    {101, 400, 401, 164, "ｷｰﾜｰﾄﾞ(&1)", "ｷｰﾜｰﾄﾞ(1)履歴(&H)", 2001, "正規表現(&X)"},
    {102, 293, 294, 301, "ｷｰﾜｰﾄﾞ(&2)", "ｷｰﾜｰﾄﾞ(2)履歴(&J)", 2002, "正規表現(&W)"},
    {103, 155, 172, 153, "検索対象ﾌｧｲﾙ", "ﾌｧｲﾙ名(&F)", "ﾃﾞｨﾚﾄｸﾘ(&D)", "ﾌｧｲﾙ履歴(&I)",
     "ﾃﾞｨﾚｸﾄﾘ移動(&M)"},
    {137, 156, 173, 154, "ﾚｽﾎﾟﾝｽﾌｧｲﾙ", "ﾌｧｲﾙ名(&L)", "ﾃﾞｨﾚｸﾄﾘ(&Y)", "ﾚｽﾌｧｲﾙ履歴(&S)",
     "ﾃﾞｨﾚｸﾄﾘ移動(&V)"},
};

}  // namespace

KwicSearchDialog::KwicSearchDialog(const search::SearchRequest& request,
                                   QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlg101"));
  setWindowTitle(QStringLiteral("検索しよう！(KWIC形式)"));

  form_ = new SearchInputForm(this, kInputs);
  auto* range = new QGroupBox(QStringLiteral("KW2探索範囲"), this);
  before_ = namedBox(134, QStringLiteral("KW1の前(&B)"), range);
  sentenceEnd_ = namedBox(135, QStringLiteral("文末まで(&U)"), range);
  auto* rangeLayout = new QVBoxLayout(range);
  rangeLayout->addWidget(before_);
  rangeLayout->addWidget(sentenceEnd_);
  rangeLayout->addWidget(new QLabel(QStringLiteral("(簡易判定)"), range));
  auto* choiceBox = new QGroupBox(this);
  and_ = namedBox(250, QStringLiteral("AND検索(&A)"), choiceBox);
  not_ = namedBox(251, QStringLiteral("NOT検索(&N)"), choiceBox);
  // FirstBox goes by place in the list, so AND has to stay in front.
  new ChoiceBoxes({and_, not_}, ChoiceBoxes::Fallback::FirstBox, this);
  auto* choiceLayout = new QVBoxLayout(choiceBox);
  choiceLayout->addWidget(and_);
  choiceLayout->addWidget(not_);
  choiceLayout->addStretch(1);

  QDialogButtonBox* buttons = makeOkCancelButtons(this, QStringLiteral("検索実行"));
  QPushButton* groups = form_->groupEditorButton();
  QPushButton* options = form_->subDialogButton(106, QStringLiteral("ｵﾌﾟｼｮﾝ設定(&O)"),
                                                [this] { editKwicOptions(this); });

  auto* lower = new QHBoxLayout;
  lower->addWidget(range);
  lower->addWidget(choiceBox);
  lower->addStretch(1);
  QVBoxLayout* inputs = form_->inputColumn();
  inputs->addLayout(lower);
  inputs->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(inputs, 1);
  layout->addLayout(buttonColumn(buttons, {groups, options}));

  ProgramState& state = programState();
  // Loaded before open() and showChoice(), which both read from choice_.
  choice_ = search::loadKwicDialogChoice(state.profile, state.options);
  form_->open(request, choice_.words);
  showChoice();
  form_->keyword1Edit()->setFocus();
}

const search::SearchRequest& KwicSearchDialog::inputs() const { return form_->fields; }

void KwicSearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void KwicSearchDialog::showChoice() {
  // A box is ticked for exactly 1. A stored 2 would show as unticked and come back as 0 from
  // takeChoice().
  before_->setChecked(choice_.Mae == 1);
  sentenceEnd_->setChecked(choice_.Bummatsu == 1);
  and_->setChecked(choice_.AndSearch == 1);
  not_->setChecked(choice_.NotSearch == 1);
}

void KwicSearchDialog::takeChoice() {
  choice_.words = form_->words;
  choice_.Mae = before_->isChecked() ? 1 : 0;
  choice_.Bummatsu = sentenceEnd_->isChecked() ? 1 : 0;
  choice_.AndSearch = and_->isChecked() ? 1 : 0;
  choice_.NotSearch = not_->isChecked() ? 1 : 0;
}

void KwicSearchDialog::accept() {
  // Returning early skips QDialog::accept(), which keeps the dialog open with the user's input.
  if (!form_->take()) return;
  takeChoice();
  const search::SearchInputProblem problem = search::checkKwicInputs(form_->fields);
  if (problem != search::SearchInputProblem::None) return form_->refuse(problem);
  if (!form_->checkPatterns()) return;
  // Reached only after both checks, so a refused OK does not store the regex choice.
  form_->storeRegexChoice();
  ProgramState& state = programState();
  search::saveKwicDialogChoice(state.profile, state.options, choice_);
  // Flushed after the save, so that the keys just written are included.
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
