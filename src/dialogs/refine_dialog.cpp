/*
 * Builds the controls common to the refine dialogs and keeps them in step with two plain
 * structures, the options and the keyword. Tables pair check boxes with member pointers, so one
 * loop copies the controls into the structures and another copies them back. A click on a box with
 * a rule goes through takeBoxes(), the rule and showBoxes(), which lets one click change other
 * boxes. The keyword text travels separately, since its conversion can fail. A subclass places the
 * widgets, adds its own boxes and calls showFields() last.
 */
#include "dialogs/refine_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/cp932_line_edit.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/search_sub_dialogs.h"

namespace mzrw::dialogs {

namespace {

using document::RefineBox;
using document::RefineKeyword;
using document::RefineOptions;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

RefineDialog::RefineDialog(const Spec& spec, const RefineKeyword& preset, QWidget* parent)
    : QDialog(parent), storedTextOnChoice_(spec.storedTextOnChoice) {
  setWindowTitle(text(spec.caption));

  keywordEdit_ = new Cp932LineEdit(this);
  keywordEdit_->setObjectName(QStringLiteral("ctl%1").arg(spec.keywordEdit));
  keywordEdit_->setMinimumWidth(keywordEdit_->fontMetrics().averageCharWidth() * 24);
  keywordLabel_ = new QLabel(text(spec.keywordLabel), this);
  keywordLabel_->setBuddy(keywordEdit_);
  historyButton_ = namedButton(spec.historyButton, text(spec.historyText), this);
  connect(historyButton_, &QPushButton::clicked, this, [this] { pickKeyword(); });

  // Every box with a click rule reports it to the core's rule.
  const auto ruled = [this](QCheckBox* box, RefineBox rule) {
    // The clicked signal comes from the user's action and not from setChecked(), so showBoxes()
    // can set the boxes without starting the rule again.
    connect(box, &QCheckBox::clicked, this, [this, rule] { clicked(rule); });
    return box;
  };
  // Makes a box that has both a click rule and an entry in the option table. Without the entry the
  // box would be neither read nor refreshed.
  const auto option = [&](int id, const QString& label, bool RefineOptions::*flag,
                          RefineBox rule, QWidget* parent) {
    QCheckBox* box = ruled(namedBox(id, label, parent), rule);
    optionBoxes_.emplace_back(box, flag);
    return box;
  };

  wordBox_ = ruled(namedBox(spec.wordBox, QStringLiteral("単語指定(&W)"), this), RefineBox::Word);
  groupBox_ =
      ruled(namedBox(spec.groupBox, QStringLiteral("ｸﾞﾙｰﾌﾟ指定(&G)"), this), RefineBox::Group);
  // Word and group belong to the keyword, not to the options, so they need a table with the other
  // member pointer type.
  keywordBoxes_ = {{wordBox_, &RefineKeyword::word}, {groupBox_, &RefineKeyword::group}};

  boundaryGroup_ = new QGroupBox(QStringLiteral("単語検索"), this);
  auto* positionGroup = new QGroupBox(QStringLiteral("認識位置"), boundaryGroup_);
  auto* delimiterGroup = new QGroupBox(QStringLiteral("区切り文字"), boundaryGroup_);
  auto* positionLayout = new QVBoxLayout(positionGroup);
  positionLayout->addWidget(option(241, QStringLiteral("前後とも(&B)"), &RefineOptions::both,
                                   RefineBox::Both, positionGroup));
  positionLayout->addWidget(option(134, QStringLiteral("前だけ(&F)"), &RefineOptions::mae,
                                   RefineBox::Mae, positionGroup));
  positionLayout->addWidget(option(243, QStringLiteral("後ろだけ(&U)"), &RefineOptions::ato,
                                   RefineBox::Ato, positionGroup));
  auto* delimiterLayout = new QVBoxLayout(delimiterGroup);
  delimiterLayout->addWidget(option(244, QStringLiteral("非英数字(&L)"), &RefineOptions::alnum,
                                    RefineBox::Alnum, delimiterGroup));
  delimiterLayout->addWidget(option(245, text(spec.hyphenText), &RefineOptions::hyph,
                                    RefineBox::Hyph, delimiterGroup));
  delimiterLayout->addWidget(option(246, text(spec.apostropheText), &RefineOptions::apo,
                                    RefineBox::Apo, delimiterGroup));
  auto* boundaryLayout = new QHBoxLayout(boundaryGroup_);
  boundaryLayout->addWidget(positionGroup);
  boundaryLayout->addWidget(delimiterGroup);

  choiceGroup_ = new QGroupBox(this);
  auto* choiceLayout = new QVBoxLayout(choiceGroup_);
  choiceLayout->addWidget(option(250, QStringLiteral("AND検索(&A)"), &RefineOptions::andSearch,
                                 RefineBox::And, choiceGroup_));
  choiceLayout->addWidget(option(251, QStringLiteral("NOT検索(&N)"), &RefineOptions::notSearch,
                                 RefineBox::Not, choiceGroup_));

  // Ignoring case has no click rule: its state is simply picked up at the next takeBoxes().
  ignoreCaseBox_ = addOptionBox(spec.ignoreCase, text(spec.ignoreCaseText),
                                &RefineOptions::ignoreCase);

  separatorGroup_ = new QGroupBox(text(spec.separatorTitle), this);
  auto* separatorLayout = new QVBoxLayout(separatorGroup_);
  separatorLayout->addWidget(option(spec.sepAll, text(spec.sepAllText), &RefineOptions::sep,
                                    RefineBox::Sep, separatorGroup_));
  separatorLayout->addWidget(option(spec.sepMatched, text(spec.sepMatchedText),
                                    &RefineOptions::sepMatched, RefineBox::SepMatched,
                                    separatorGroup_));

  sentenceEndBox_ = addOptionBox(spec.sentenceEnd, text(spec.sentenceEndText),
                                 &RefineOptions::bummatsu);

  groupEditorButton_ =
      namedButton(spec.groupEditor, QStringLiteral("単語ｸﾞﾙｰﾌﾟ編集(&E)"), this);
  connect(groupEditorButton_, &QPushButton::clicked, this, [this] { editWordGroups(this); });
  buttons_ = makeOkCancelButtons(this, text(spec.okText));

  // The settled values are only stored here. They are not shown yet, because the subclass has
  // still to register its own boxes and calls showFields() once it has.
  const document::RefinePreset opening = document::presetRefine(programState().profile, preset);
  options_ = opening.options;
  keyword_ = opening.keyword;
  keywordEdit_->setFocus();
}

QCheckBox* RefineDialog::addOptionBox(int id, const QString& label,
                                      bool RefineOptions::*flag) {
  QCheckBox* box = namedBox(id, label, this);
  optionBoxes_.emplace_back(box, flag);
  return box;
}

// Flattens the list into single tab stops and links each to the one before it. `previous` carries
// over from one widget to the next, so the last button of a group leads to the first stop of the
// following entry.
void RefineDialog::setTabChain(std::initializer_list<QWidget*> widgets) {
  QWidget* previous = nullptr;
  for (QWidget* widget : widgets) {
    std::vector<QWidget*> stops;
    // A group box or button box is replaced by the buttons inside it, nested groups included. The
    // word search group therefore gives its position boxes first and then its delimiter boxes, in
    // the order they were created.
    if (qobject_cast<QGroupBox*>(widget) != nullptr || qobject_cast<QDialogButtonBox*>(widget) != nullptr) {
      for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) stops.push_back(button);
    } else {
      stops.push_back(widget);
    }
    for (QWidget* stop : stops) {
      if (previous != nullptr) QWidget::setTabOrder(previous, stop);
      previous = stop;
    }
  }
}

void RefineDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

// Overwrites the flags in both structures with what the boxes show. Flags without a registered box
// keep their values.
void RefineDialog::takeBoxes() {
  for (const auto& [box, flag] : optionBoxes_) options_.*flag = box->isChecked();
  for (const auto& [box, flag] : keywordBoxes_) keyword_.*flag = box->isChecked();
}

void RefineDialog::showBoxes() {
  for (const auto& [box, flag] : optionBoxes_) box->setChecked(options_.*flag);
  for (const auto& [box, flag] : keywordBoxes_) box->setChecked(keyword_.*flag);
}

// The boxes are taken even when the keyword text is then refused, so a false result can still
// leave changed flags behind. Callers must stop on false.
bool RefineDialog::takeFields() {
  takeBoxes();
  return keywordEdit_->takeBytes(this, keyword_.text);
}

void RefineDialog::showFields() {
  showBoxes();
  keywordEdit_->setBytes(keyword_.text);
}

// Qt has already flipped the clicked box when this runs, so takeBoxes() hands the rule the new
// state. The rule may change other flags, and showBoxes() then makes them visible.
void RefineDialog::clicked(RefineBox box) {
  takeBoxes();
  const bool choiceTurnedOn = document::applyRefineBoxClick(options_, keyword_, box);
  showBoxes();
  // Only the edit is replaced here; keyword_.text follows at the next takeFields(). Where the flag
  // is off, or the click turned no choice on, the typed text stays.
  if (choiceTurnedOn && storedTextOnChoice_)
    keywordEdit_->setBytes(document::storedRefineText(programState().profile, keyword_.group));
}

void RefineDialog::pickKeyword() {
  // Reading the controls first gives the history the current text and the current word or group
  // choice. It also keeps showFields() from putting back older box states after a pick.
  if (!takeFields()) return;
  if (pickRefineKeyword(this, keyword_.group, keyword_.text)) showFields();
}

}  // namespace mzrw::dialogs
