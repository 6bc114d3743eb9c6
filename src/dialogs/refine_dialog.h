// What the range refine and the position refine dialogs share: the refine
// keyword with its word/group pair and history button, the word-boundary
// boxes, AND/NOT, case, the separator choice and the group editor. Each
// dialog gives its own ids and texts and adds its own boxes; the click
// rules, checks and writes are the core's.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include <QDialog>
#include <QString>

#include "document/refine.h"
#include "document/refine_choices.h"

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace mzrw::dialogs {

class Cp932LineEdit;

class RefineDialog : public QDialog {
  Q_OBJECT

 public:
  // The ids and texts of one dialog.
  struct Spec {
    int keywordEdit, historyButton, wordBox, groupBox, ignoreCase, sepAll, sepMatched,
        sentenceEnd, groupEditor;
    const char* caption;
    const char* keywordLabel;
    const char* historyText;
    const char* hyphenText;
    const char* apostropheText;
    const char* ignoreCaseText;
    const char* separatorTitle;
    const char* sepAllText;
    const char* sepMatchedText;
    const char* sentenceEndText;
    const char* okText;
    // Whether turning the word or group box on shows that choice's stored
    // text in the keyword edit.
    bool storedTextOnChoice;
  };

  // The keyword fields and the confirmed options, valid after OK.
  const document::RefineKeyword& keyword() const { return keyword_; }
  const document::RefineOptions& options() const { return options_; }

 protected:
  // Reads the options from the settings file and settles them with
  // `preset`, the keyword and word/group choice the command holds. The
  // subclass adds its own boxes, then shows the fields.
  RefineDialog(const Spec& spec, const document::RefineKeyword& preset, QWidget* parent);

  // Built by the constructor for the subclass to place.
  QLabel* keywordLabel_ = nullptr;
  Cp932LineEdit* keywordEdit_ = nullptr;
  QPushButton* historyButton_ = nullptr;
  QCheckBox* wordBox_ = nullptr;
  QCheckBox* groupBox_ = nullptr;
  QGroupBox* boundaryGroup_ = nullptr;  // "単語検索": position and delimiters
  QGroupBox* choiceGroup_ = nullptr;    // AND and NOT
  QCheckBox* ignoreCaseBox_ = nullptr;
  QGroupBox* separatorGroup_ = nullptr;
  QCheckBox* sentenceEndBox_ = nullptr;
  QPushButton* groupEditorButton_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;

  // A box of the subclass standing for an option without a click rule.
  QCheckBox* addOptionBox(int id, const QString& label, bool document::RefineOptions::*flag);

  // Tab walks `widgets` in this order, each group box and button box
  // through its children as they were made.
  void setTabChain(std::initializer_list<QWidget*> widgets);

  // Controls to fields: the boxes, then the keyword text; false (with the
  // refusal shown) when the text has a character without a CP932 form.
  bool takeFields();
  void showFields();

  document::RefineOptions options_;
  document::RefineKeyword keyword_;

  void showEvent(QShowEvent* event) override;

 private:
  void clicked(document::RefineBox box);
  void takeBoxes();
  void showBoxes();
  void pickKeyword();

  bool storedTextOnChoice_;
  std::vector<std::pair<QCheckBox*, bool document::RefineOptions::*>> optionBoxes_;
  std::vector<std::pair<QCheckBox*, bool document::RefineKeyword::*>> keywordBoxes_;
};

}  // namespace mzrw::dialogs
