/*
 * Collects the inputs for a KWOC search. SearchInputForm handles the keyword and file texts, while
 * this class adds the boxes for combining the keywords and for their order, and keeps their state
 * in choice_. The constructor loads choice_ from the profile, opens the form with its words and
 * ticks the boxes. On OK the way back runs through takeChoice() and the checks, and the result
 * goes both into the options in memory and into the profile.
 */
#include "dialogs/kwoc_search_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/choice_boxes.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/kwoc_options_dialog.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/search_input_form.h"
#include "dialogs/search_sub_dialogs.h"
#include "dialogs/settings_flush.h"
#include "search/search_inputs.h"

namespace mzrw::dialogs {

namespace {

// Matched by position, like any brace list of this kind. The mnemonics here keep clear of A, O, N,
// R, K and C, which the boxes and option buttons below use.
const SearchInputSpec kInputs = {
    {101, 298, 299, 175, "ｷｰﾜｰﾄﾞ1(&1)", "ｷｰﾜｰﾄﾞ(1)履歴(&H)", 2001, "正規表現(&X)"},
    {102, 296, 297, 302, "ｷｰﾜｰﾄﾞ2(&2)", "ｷｰﾜｰﾄﾞ(2)履歴(&J)", 2002, "正規表現(&W)"},
    {103, 148, 172, 181, "検索対象ﾌｧｲﾙ", "ﾌｧｲﾙ名(&F)", "ﾃﾞｨﾚｸﾄﾘ名(&D)", "ﾌｧｲﾙ履歴(&I)",
     "ﾃﾞｨﾚｸﾄﾘ移動(&M)"},
    {137, 180, 184, 183, "ﾚｽﾎﾟﾝｽﾌｧｲﾙ", "ﾌｧｲﾙ名(&L)", "ﾃﾞｨﾚｸﾄﾘ名(&Y)", "ﾚｽﾌｧｨﾙ履歴(&S)",
     "ﾃﾞｨﾚｸﾄﾘ移動(&V)"},
};

}  // namespace

KwocSearchDialog::KwocSearchDialog(const search::SearchRequest& preset, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlg112"));
  setWindowTitle(QStringLiteral("KWOCで探そう！"));

  form_ = new SearchInputForm(this, kInputs);
  auto* choiceBox = new QGroupBox(this);
  and_ = namedBox(250, QStringLiteral("AND検索(&A)"), choiceBox);
  or_ = namedBox(469, QStringLiteral("OR検索(&O)"), choiceBox);
  not_ = namedBox(251, QStringLiteral("NOT検索(&N)"), choiceBox);
  // AND comes first because the FirstBox fallback goes by place in this list. The order box is
  // left out, as it can be combined with any of the three.
  new ChoiceBoxes({and_, or_, not_}, ChoiceBoxes::Fallback::FirstBox, this);
  auto* choiceLayout = new QHBoxLayout(choiceBox);
  choiceLayout->addWidget(and_);
  choiceLayout->addWidget(or_);
  choiceLayout->addWidget(not_);
  order_ = namedBox(406, QStringLiteral("ｷｰﾜｰﾄﾞの順序を考慮する(&R)"), this);

  QDialogButtonBox* buttons = makeOkCancelButtons(this, QStringLiteral("検索実行"));
  // The options dialog writes its counts to the program state on its own OK, so cancelling this
  // search dialog afterwards does not take them back. That is also why its result can be ignored.
  QPushButton* kwocOptions = form_->subDialogButton(
      176, QStringLiteral("KWOCｵﾌﾟｼｮﾝ(&K)"), [this] { KwocOptionsDialog::runFromSearchDialog(this); });
  QPushButton* kwicOptions = form_->subDialogButton(189, QStringLiteral("KWICｵﾌﾟｼｮﾝ(&C)"),
                                                    [this] { editKwicOptions(this); });
  QPushButton* groups = form_->groupEditorButton();

  auto* choiceRow = new QHBoxLayout;
  choiceRow->addWidget(choiceBox);
  choiceRow->addWidget(order_);
  choiceRow->addStretch(1);
  QVBoxLayout* inputs = form_->inputColumn();
  inputs->addLayout(choiceRow);
  inputs->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(inputs, 1);
  layout->addLayout(buttonColumn(buttons, {kwocOptions, kwicOptions, groups}));

  choice_ = search::loadKwocDialogChoice(programState().profile);
  // Needs choice_ loaded, because the words it holds are handed to the form here.
  form_->open(preset, choice_.words);
  showChoice();
  form_->keyword1Edit()->setFocus();
}

const search::SearchRequest& KwocSearchDialog::inputs() const { return form_->fields; }

void KwocSearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void KwocSearchDialog::showChoice() {
  // Only the value 1 ticks a box; any other stored number shows as unticked and is replaced by 0
  // on OK.
  and_->setChecked(choice_.AndSearch == 1);
  or_->setChecked(choice_.OrSearch == 1);
  not_->setChecked(choice_.NotSearch == 1);
  order_->setChecked(choice_.KWOrder == 1);
}

void KwocSearchDialog::takeChoice() {
  // The words live in the form while the dialog is open, so they are copied back along with the
  // boxes.
  choice_.words = form_->words;
  choice_.AndSearch = and_->isChecked() ? 1 : 0;
  choice_.OrSearch = or_->isChecked() ? 1 : 0;
  choice_.NotSearch = not_->isChecked() ? 1 : 0;
  choice_.KWOrder = order_->isChecked() ? 1 : 0;
}

void KwocSearchDialog::accept() {
  if (!form_->take()) return;
  // Runs before the checks, so choice_ may already hold new values when OK is refused. They reach
  // the options and the profile only further down.
  takeChoice();
  const search::SearchInputProblem problem = search::checkKwocInputs(form_->fields);
  if (problem != search::SearchInputProblem::None) return form_->refuse(problem);
  if (!form_->checkPatterns()) return;
  form_->storeRegexChoice();
  ProgramState& state = programState();
  // Memory and profile are updated by separate calls from the same choice_; dropping one would let
  // the two disagree.
  search::takeKwocDialogChoice(state.options, choice_);
  search::saveKwocDialogChoice(state.profile, choice_);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
