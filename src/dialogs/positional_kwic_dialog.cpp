/*
 * Collects the inputs for a KWIC search in which keyword 2 is tied to places around keyword 1. A
 * table pairs a control id with a member of PositionedKwicOptions, and the same table serves to
 * build the boxes, show the stored values and read them back. SearchInputForm looks after the
 * texts, and choice_ holds the rest except the sentence-end box, which has its own member. On OK
 * the texts and boxes are taken first, since the checks work on the taken values, and only then
 * are profile and memory updated.
 */
#include "dialogs/positional_kwic_dialog.h"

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

// Matched by position, so entries cannot be swapped freely. The mnemonics leave P, A, N, T and O
// to the controls added in the constructor.
const SearchInputSpec kInputs = {
    {174, 298, 299, 446, "ｷｰﾜｰﾄﾞ(&1)", "KW1履歴参照(&H)", 2001, "正規表現(&X)"},
    {458, 296, 297, 302, "ｷｰﾜｰﾄﾞ(&2)", "KW2履歴参照(&J)", 2002, "正規表現(&W)"},
    {459, 460, 172, 442, "検索対象ﾌｧｲﾙ", "ﾌｧｲﾙ名(&F)", "ﾃﾞｨﾚｸﾄﾘ(&D)", "ﾌｧｲﾙ履歴(&I)",
     "ﾃﾞｨﾚｸﾄﾘ移動(&M)"},
    {137, 156, 184, 444, "ﾚｽﾎﾟﾝｽﾌｧｲﾙ", "ﾌｧｲﾙ名(&L)", "ﾃﾞｨﾚｸﾄﾘ(&Y)", "ﾚｽﾌｧｲﾙ履歴(&S)",
     "ﾃﾞｨﾚｸﾄﾘ移動(&V)"},
};

// Distances from keyword 1, nearest first; the boxes before the keyword use them in reverse.
const QString kWordLabels[] = {QStringLiteral("１語目"), QStringLiteral("２語目"),
                               QStringLiteral("３語目"), QStringLiteral("４語目"),
                               QStringLiteral("５語目")};

}  // namespace

// The table runs from the fifth word before keyword 1 to the fifth word after it. The loop below
// depends on this order: entries 0 to 4 go before, entry 5 is keyword 1 and entries 6 to 10 go
// after. The pointers to members let showChoice() and takeChoice() reach the matching option
// without a case for each place.
PositionalKwicDialog::PositionalKwicDialog(const search::SearchRequest& preset, QWidget* parent)
    : QDialog(parent),
      positions_{{{256, &search::PositionedKwicOptions::prev5},
                  {255, &search::PositionedKwicOptions::prev4},
                  {254, &search::PositionedKwicOptions::prev3},
                  {253, &search::PositionedKwicOptions::prev2},
                  {252, &search::PositionedKwicOptions::prev1},
                  {476, &search::PositionedKwicOptions::kw1pos},
                  {453, &search::PositionedKwicOptions::pos1},
                  {454, &search::PositionedKwicOptions::pos2},
                  {455, &search::PositionedKwicOptions::pos3},
                  {456, &search::PositionedKwicOptions::pos4},
                  {457, &search::PositionedKwicOptions::pos5}}} {
  setObjectName(QStringLiteral("dlg139"));
  setWindowTitle(QStringLiteral("KWICで探そう!"));

  form_ = new SearchInputForm(this, kInputs);

  // Keyword 2's positions read as the line does: the words before keyword 1
  // from the farthest, keyword 1 itself, the words after it.
  auto* positionBox = new QGroupBox(QStringLiteral("KW2の位置"), this);
  auto* beforeBox = new QGroupBox(QStringLiteral("KW1の前"), positionBox);
  auto* afterBox = new QGroupBox(QStringLiteral("KW1の後ろ"), positionBox);
  auto* beforeLayout = new QHBoxLayout(beforeBox);
  auto* afterLayout = new QHBoxLayout(afterBox);
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    // Taken by reference so that the new box is stored in the table itself; showChoice() and
    // takeChoice() use it from there.
    PositionBox& position = positions_[i];
    if (i < 5) {
      // Entry 1, for example, gets label 3, the fourth word, which agrees with its member prev4.
      position.box = namedBox(position.id, kWordLabels[4 - i], beforeBox);
      beforeLayout->addWidget(position.box);
    } else if (i == 5) {
      position.box = namedBox(position.id, QStringLiteral("KW1位置(&P)"), positionBox);
    } else {
      // Entry 7 gets label 1, the second word, in line with its member pos2.
      position.box = namedBox(position.id, kWordLabels[i - 6], afterBox);
      afterLayout->addWidget(position.box);
    }
  }
  auto* positionLayout = new QHBoxLayout(positionBox);
  positionLayout->addWidget(beforeBox);
  // Keyword 1's own box is added between the two groups, so the row reads in the order of the
  // text.
  positionLayout->addWidget(positions_[5].box);
  positionLayout->addWidget(afterBox);

  auto* choiceBox = new QGroupBox(this);
  and_ = namedBox(250, QStringLiteral("AND検索(&A)"), choiceBox);
  not_ = namedBox(251, QStringLiteral("NOT検索(&N)"), choiceBox);
  // The list order decides which box the FirstBox fallback means, here AND.
  new ChoiceBoxes({and_, not_}, ChoiceBoxes::Fallback::FirstBox, this);
  auto* choiceLayout = new QHBoxLayout(choiceBox);
  choiceLayout->addWidget(and_);
  choiceLayout->addWidget(not_);
  sentenceEnd_ = namedBox(135, QStringLiteral("文末判定あり(&T)"), this);
  auto* sentenceLayout = new QVBoxLayout;
  sentenceLayout->addWidget(sentenceEnd_);
  sentenceLayout->addWidget(new QLabel(QStringLiteral("(簡易判定)"), this));

  QDialogButtonBox* buttons = makeOkCancelButtons(this);
  QPushButton* options = form_->subDialogButton(106, QStringLiteral("ｵﾌﾟｼｮﾝ指定(&O)"),
                                                [this] { editKwicOptions(this); });
  QPushButton* groups = form_->groupEditorButton();

  auto* choiceRow = new QHBoxLayout;
  choiceRow->addWidget(choiceBox);
  choiceRow->addLayout(sentenceLayout);
  choiceRow->addStretch(1);
  QVBoxLayout* inputs = form_->inputColumn();
  inputs->addLayout(choiceRow);
  inputs->addWidget(positionBox);
  inputs->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(inputs, 1);
  layout->addLayout(buttonColumn(buttons, {options, groups}));

  // Comes after the boxes are built and before open() and showChoice(), which need the loaded
  // values.
  choice_ = search::loadPositionalDialogChoice(programState().profile, programState().options);
  form_->open(preset, choice_.words);
  showChoice();
  form_->keyword1Edit()->setFocus();
}

const search::SearchRequest& PositionalKwicDialog::inputs() const { return form_->fields; }

void PositionalKwicDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void PositionalKwicDialog::showChoice() {
  // The member access binds before .* and that before ==, so this compares the option named by the
  // table entry with 1. Other values leave the box unticked.
  for (const PositionBox& position : positions_)
    position.box->setChecked(choice_.positions.*position.member == 1);
  and_->setChecked(choice_.AndSearch == 1);
  not_->setChecked(choice_.NotSearch == 1);
  // Not taken from choice_: the box starts unticked each time the dialog is constructed.
  sentenceEnd_->setChecked(false);
}

void PositionalKwicDialog::takeChoice() {
  choice_.words = form_->words;
  // The table can be const here because the writes go into choice_.positions, not into the
  // entries.
  for (const PositionBox& position : positions_)
    choice_.positions.*position.member = position.box->isChecked() ? 1 : 0;
  choice_.AndSearch = and_->isChecked() ? 1 : 0;
  choice_.NotSearch = not_->isChecked() ? 1 : 0;
  // Kept outside choice_, so it is not part of what accept() passes to the save and take calls.
  stopAtSentenceEnd_ = sentenceEnd_->isChecked();
}

void PositionalKwicDialog::accept() {
  if (!form_->take()) return;
  takeChoice();
  // The places are checked along with the texts, so takeChoice() has to run first or the check
  // would see the values from before the user's edits.
  const search::SearchInputProblem problem =
      search::checkPositionalInputs(form_->fields, choice_.positions);
  if (problem != search::SearchInputProblem::None) return form_->refuse(problem);
  // Comes after the input check, so an input problem is reported before the patterns are looked
  // at.
  if (!form_->checkPatterns()) return;
  form_->storeRegexChoice();
  ProgramState& state = programState();
  // The profile and the options in memory are updated separately from the same choice_, and the
  // next opening of this dialog loads from both.
  search::savePositionalDialogChoice(state.profile, choice_);
  search::takePositionalDialogChoice(state.options, choice_);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
