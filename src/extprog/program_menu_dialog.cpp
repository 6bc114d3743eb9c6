/*
 * Builds one row of run button, title and register button for each slot and ties the buttons to
 * runProgram and registerProgram. The titles shown are copies: showTitle reads them from the
 * profile again, at construction and after each registration. noExit_ is loaded in the
 * constructor, decides in runProgram whether the menu closes, and is changed and stored only by
 * options().
 */
#include "extprog/program_menu_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/message_box.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"
#include "extprog/external_programs.h"
#include "extprog/program_registration_dialog.h"

namespace mzrw::extprog {
namespace {

// Control numbers of one slot's row, passed to the named-control helpers.
struct SlotIds {
  int run, title, reg;
};
// Indexed by slot - 1. The numbers follow no formula: from slot 2 to slot 3 the run number goes
// from 310 to 311, but the title number from 169 to 314. A missing row would still compile and
// give zeros, so the table must grow together with kProgramSlots.
constexpr std::array<SlotIds, kProgramSlots> kSlotIds{{
    {309, 167, 304}, {310, 169, 305}, {311, 314, 306}, {312, 315, 307}, {313, 316, 308},
    {326, 327, 328}, {329, 333, 337}, {330, 334, 338}, {331, 335, 339}, {332, 336, 340},
    {341, 351, 361}, {342, 352, 362}, {343, 353, 363}, {344, 354, 364}, {345, 355, 365},
    {346, 356, 366}, {347, 357, 367}, {348, 358, 368}, {349, 359, 369}, {350, 360, 370},
    {373, 379, 385}, {374, 380, 386}, {375, 381, 387}, {376, 382, 388}, {377, 383, 389},
    {378, 384, 390},
}};
constexpr int kSlotsPerColumn = 13;

}  // namespace

ProgramMenuDialog::ProgramMenuDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg129"));
  setWindowTitle(QStringLiteral("外部ﾌﾟﾛｸﾞﾗﾑ実行ﾒﾆｭｰ"));
  auto* grid = new QGridLayout;
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  grid->addWidget(divider, 0, 3, kSlotsPerColumn, 1);
  QWidget* previous = nullptr;
  for (int slot = 1; slot <= kProgramSlots; ++slot) {
    const SlotIds& ids = kSlotIds[static_cast<std::size_t>(slot - 1)];
    // Slot 13 gets row 12 of the left block, slot 14 row 0 of the right one. The right block
    // starts at column 4 because column 3 holds the divider.
    const int row = (slot - 1) % kSlotsPerColumn;
    const int column = slot <= kSlotsPerColumn ? 0 : 4;
    // The first nine get access keys 1 to 9.
    const QString runText =
        slot <= 9 ? QStringLiteral("No.&%1").arg(slot) : QStringLiteral("No.%1").arg(slot);
    QPushButton* run = dialogs::namedButton(ids.run, runText, this);
    QLineEdit* title = dialogs::namedEdit(ids.title, this);
    title->setReadOnly(true);
    title->setFocusPolicy(Qt::NoFocus);
    title->setMinimumWidth(title->fontMetrics().averageCharWidth() * 24);
    QPushButton* reg = dialogs::namedButton(ids.reg, QStringLiteral("登録"), this);
    titles_[static_cast<std::size_t>(slot - 1)] = title;
    grid->addWidget(run, row, column);
    grid->addWidget(title, row, column + 1);
    grid->addWidget(reg, row, column + 2);
    // The slot is captured by value, since the click comes long after the loop variable is gone.
    connect(run, &QPushButton::clicked, this, [this, slot] { runProgram(slot); });
    connect(reg, &QPushButton::clicked, this, [this, slot] { registerProgram(slot); });
    // Links each row to the one before, so Tab goes from run to register and on to the next slot,
    // down the left block before the right. The title takes no focus and is left out.
    if (previous != nullptr) setTabOrder(previous, run);
    setTabOrder(run, reg);
    previous = reg;
  }
  QDialogButtonBox* buttons = dialogs::makeOkCancelButtons(this, QStringLiteral("完了"));
  QPushButton* optionButton = dialogs::namedButton(106, QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"), this);
  connect(optionButton, &QPushButton::clicked, this, &ProgramMenuDialog::options);
  // A button of the menu that has never had an action: shown, but greyed.
  QPushButton* inviting = dialogs::namedButton(372, QStringLiteral("誘致中"), this);
  inviting->setEnabled(false);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(optionButton);
  bottom->addWidget(inviting);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(bottom);

  // Kept as the stored integer. Only 1 keeps the menu open, so a stored 2 acts like 0.
  noExit_ = dialogs::programState().profile.GetProfileInt("ExecPrograms", "NoExit", 0);
  // showTitle uses the pointers in titles_, so this must come after the loop that fills them.
  for (int slot = 1; slot <= kProgramSlots; ++slot) showTitle(slot);
}

// The base handler may place the dialog relative to its parent, so the centring has to follow it.
void ProgramMenuDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  dialogs::centreOnScreen(this);
}

// Expects a slot from 1 to 26; the index is not checked.
void ProgramMenuDialog::showTitle(int slot) {
  titles_[static_cast<std::size_t>(slot - 1)]->setText(dialogs::fromCp932(slotTitle(slot)));
}

void ProgramMenuDialog::runProgram(int slot) {
  switch (runSlotProgram(this, slot)) {
    case ProgramRun::Started:
    case ProgramRun::Failed:
      // A failed start closes the menu too, after runSlotProgram has shown its message.
      if (noExit_ != 1) QDialog::accept();
      break;
    case ProgramRun::FreeSlot:
      dialogs::beep();
      // Registering does not start the program; the menu stays open and the run button has to be
      // pressed again.
      registerProgram(slot);
      break;
  }
}

void ProgramMenuDialog::registerProgram(int slot) {
  ProgramRegistrationDialog dialog(slot, this);
  dialog.exec();
  // Also runs after a cancelled registration, where it just sets the stored title again.
  showTitle(slot);
}

void ProgramMenuDialog::options() {
  ProgramOptionsDialog dialog(noExit_ == 1, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // Accepting reduces other stored numbers to 0 or 1; cancelling has returned above and leaves the
  // value as it was.
  noExit_ = dialog.noExit() ? 1 : 0;
  dialogs::programState().profile.WriteProfileInt("ExecPrograms", "NoExit", noExit_);
  dialogs::flushSettings(this);
}

// Holds the check box state only. options() reads it through noExit() after exec() returns and
// does the storing.
ProgramOptionsDialog::ProgramOptionsDialog(bool noExit, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg126"));
  setWindowTitle(QStringLiteral("外部プログラム起動オプション"));
  box_ = dialogs::namedBox(
      392, QStringLiteral("外部ﾌﾟﾛｸﾞﾗﾑを起動させてもﾀﾞｲｱﾛｰｸﾞは終了させない(&N)"), this);
  box_->setChecked(noExit);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(box_);
  layout->addWidget(dialogs::makeOkCancelButtons(this));
}

bool ProgramOptionsDialog::noExit() const { return box_->isChecked(); }

void ProgramOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  dialogs::centreOnScreen(this);
}

void runProgramMenu(QWidget* parent) {
  ProgramMenuDialog dialog(parent);
  dialog.exec();
}

}  // namespace mzrw::extprog
