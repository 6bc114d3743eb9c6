/*
 * Edits the tab width, two highlight colours and the keyword 1 highlight switch, all kept in the
 * settings profile. The constructor fills the controls from the profile and remembers the colours
 * and the switch as it read them. Choosing a colour changes only the dialog's pending value and
 * its swatch. accept() checks the tab width, writes what differs from the remembered values, then
 * writes the width, and closes only if that last write succeeds.
 */
#include "view/display_options_dialog.h"

#include <string>

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "view/display_settings.h"
#include "dialogs/settings_flush.h"

namespace mzrw::view {

DisplayOptionsDialog::DisplayOptionsDialog(QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("表示関係オプション"));
  edit_->setObjectName(QStringLiteral("ctl167"));
  // Read as text, not as a number, so the box shows the stored value as it stands, or 15 when
  // there is none.
  const std::string stored = dialogs::programState().profile.GetProfileString(
      "DispOption", "TabStop", "15");
  edit_->setText(dialogs::fromCp932(stored));
  edit_->selectAll();

  auto* label = new QLabel(QStringLiteral("ﾀﾌﾞ展開幅(TSV形式表示時のみ)(&T)"), this);
  label->setBuddy(edit_);
  auto* form = new QFormLayout;
  form->addRow(label, edit_);

  const settings::Profile& profile = dialogs::programState().profile;
  // These two are what accept() compares against to tell what the user changed.
  stored_ = readViewColours(profile);
  storedHighlight_ = readKeyword1Highlight(profile);
  escButton_ = new QPushButton(QStringLiteral("色(&S)..."), this);
  escButton_->setObjectName(QStringLiteral("escColour"));
  escButton_->setAutoDefault(false);
  keyword1Box_ = new QCheckBox(QStringLiteral("キーワード1を強調表示(&K)"), this);
  keyword1Box_->setObjectName(QStringLiteral("keyword1Highlight"));
  keyword1Box_->setChecked(storedHighlight_);
  keyword1Button_ = new QPushButton(QStringLiteral("色(&C)..."), this);
  keyword1Button_->setObjectName(QStringLiteral("keyword1Colour"));
  keyword1Button_->setAutoDefault(false);
  // The setters draw on the buttons, so both buttons must exist by now. The pending colours start
  // equal to the stored ones.
  setEscColour(stored_.highlightBackground);
  setKeyword1Colour(stored_.keyword1Background);
  connect(escButton_, &QPushButton::clicked, this, [this] { chooseColour(false); });
  connect(keyword1Button_, &QPushButton::clicked, this, [this] { chooseColour(true); });
  connect(keyword1Box_, &QCheckBox::toggled, keyword1Button_, &QWidget::setEnabled);
  // toggled fires only on a change, and the box was set before the connection was made, so the
  // button's first state is set by hand.
  keyword1Button_->setEnabled(storedHighlight_);
  auto* marks = new QGroupBox(QStringLiteral("強調表示"), this);
  auto* grid = new QGridLayout(marks);
  auto* escLabel = new QLabel(QStringLiteral("ESCで囲まれた部分の背景色(&E)"), marks);
  escLabel->setBuddy(escButton_);
  grid->addWidget(escLabel, 0, 0);
  grid->addWidget(escButton_, 0, 1);
  grid->addWidget(keyword1Box_, 1, 0);
  grid->addWidget(keyword1Button_, 1, 1);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ctl1"));
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ctl2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &DisplayOptionsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(marks);
  layout->addWidget(buttons);
  setTabOrder(edit_, escButton_);
  setTabOrder(escButton_, keyword1Box_);
  setTabOrder(keyword1Box_, keyword1Button_);
  edit_->setFocus();
}

namespace {

// A ColorRef holds red in its lowest byte, then green, then blue: 0x336699 is red 0x99, green 0x66
// and blue 0x33. fromQColor() packs them back in the same order and drops the alpha value.
QColor toQColor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColorRef fromQColor(const QColor& c) {
  return static_cast<ColorRef>(c.red()) | (static_cast<ColorRef>(c.green()) << 8) |
         (static_cast<ColorRef>(c.blue()) << 16);
}

void showSwatch(QPushButton* button, ColorRef colour) {
  QPixmap swatch(36, 14);
  swatch.fill(toQColor(colour));
  button->setIcon(QIcon(swatch));
  // Without this the button would draw the swatch at the style's own icon size.
  button->setIconSize(swatch.size());
}

}  // namespace

// The pending colour and its swatch change together, so the button shows what accept() would
// store.
void DisplayOptionsDialog::setEscColour(ColorRef colour) {
  escColour_ = colour;
  showSwatch(escButton_, colour);
}

void DisplayOptionsDialog::setKeyword1Colour(ColorRef colour) {
  keyword1Colour_ = colour;
  showSwatch(keyword1Button_, colour);
}

void DisplayOptionsDialog::chooseColour(bool keyword1) {
  // Opens on the pending colour, so a second visit starts from the last choice. The check box's
  // text serves as the title, without the '&' that marks its access key.
  const QColor chosen = QColorDialog::getColor(toQColor(keyword1 ? keyword1Colour_ : escColour_),
                                               this, keyword1 ? keyword1Box_->text().remove(QLatin1Char('&'))
                                                              : QStringLiteral("ESCで囲まれた部分の背景色"));
  // A cancelled colour dialog returns an invalid colour, and the pending one stays.
  if (!chosen.isValid()) return;
  if (keyword1)
    setKeyword1Colour(fromQColor(chosen));
  else
    setEscColour(fromQColor(chosen));
}

void DisplayOptionsDialog::accept() {
  std::string typed;
  if (!dialogs::takeCp932(this, edit_->text(), typed)) {
    edit_->setFocus();
    return;
  }
  // The width is checked before anything is written, so a refused entry leaves the profile as it
  // was and the dialog open for another try.
  const auto width = acceptTabWidth(typed);
  if (!width) {
    dialogs::showMessage(this, QString::fromUtf8(kTabWidthRangeMessage.data(),
                                                 static_cast<qsizetype>(kTabWidthRangeMessage.size())));
    edit_->setFocus();
    edit_->selectAll();
    return;
  }
  dialogs::ProgramState& program = dialogs::programState();
  // Only what was changed is written, so the defaults that follow other
  // keys (HlTxtColor follows BkColor) keep doing so.
  if (keyword1Box_->isChecked() != storedHighlight_)
    writeKeyword1Highlight(program.profile, keyword1Box_->isChecked());
  // Compared by value: a colour changed and then set back to the stored one is not written.
  if (keyword1Colour_ != stored_.keyword1Background)
    storeColour(program.profile, "KW1HlColor", keyword1Colour_);
  if (escColour_ != stored_.highlightBackground)
    storeColour(program.profile, "HlTxtColor", escColour_);
  std::string error;
  if (!writeTabWidth(program.profile, typed, &error)) {
    dialogs::reportSettingsWriteFailure(this, error);
    return;
  }
  // The running program takes the new width only after the write has succeeded; on failure it
  // keeps the old one and the dialog stays open.
  program.tabWidth = *width;
  QDialog::accept();
}

void DisplayOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  dialogs::centreOnScreen(this);
}

}  // namespace mzrw::view
