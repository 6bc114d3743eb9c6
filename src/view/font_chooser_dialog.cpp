#include "view/font_chooser_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace mzrw::view {

FontChooserDialog::FontChooserDialog(const QFont& font, const QColor& colour,
                                     QWidget* parent)
    : QDialog(parent),
      fonts_(new QFontDialog(font, this)),
      colourButton_(new QPushButton(QStringLiteral("色(&C)..."), this)) {
  setWindowTitle(QStringLiteral("ﾌｫﾝﾄ変更"));
  // The platform's chooser, embedded, so the colour sits beside the effects.
  fonts_->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
  fonts_->setWindowFlags(Qt::Widget);
  fonts_->setCurrentFont(font);
  colourButton_->setObjectName(QStringLiteral("fontColour"));
  // Return is OK's, wherever the focus is; Space presses this button.
  colourButton_->setAutoDefault(false);
  connect(colourButton_, &QPushButton::clicked, this, &FontChooserDialog::chooseColour);
  setColour(colour);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ctl1"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ctl2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The embedded chooser is a dialog of its own: without buttons it would
  // swallow Return, and it takes Escape as its own reject. Both are this
  // dialog's.
  fonts_->installEventFilter(this);
  connect(fonts_, &QDialog::accepted, this, &QDialog::accept);
  connect(fonts_, &QDialog::rejected, this, &QDialog::reject);

  auto* colourRow = new QHBoxLayout;
  colourRow->addWidget(new QLabel(QStringLiteral("文字色:"), this));
  colourRow->addWidget(colourButton_);
  colourRow->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(fonts_);
  layout->addLayout(colourRow);
  layout->addWidget(buttons);
  // The dialog opens in the font name field, as the chooser does alone.
  setFocusProxy(fonts_);
  if (QWidget* first = fonts_->nextInFocusChain(); first != nullptr && fonts_->isAncestorOf(first))
    fonts_->setFocusProxy(first);
}

bool FontChooserDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fonts_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool plain = key->modifiers() == Qt::NoModifier ||
                       (key->modifiers() == Qt::KeypadModifier && key->key() == Qt::Key_Enter);
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

QFont FontChooserDialog::selectedFont() const { return fonts_->currentFont(); }

void FontChooserDialog::setColour(const QColor& colour) {
  colour_ = colour;
  QPixmap swatch(24, 14);
  swatch.fill(colour);
  colourButton_->setIcon(QIcon(swatch));
}

void FontChooserDialog::chooseColour() {
  const QColor chosen = QColorDialog::getColor(colour_, this, QStringLiteral("文字色"));
  if (chosen.isValid()) setColour(chosen);
}

}  // namespace mzrw::view
