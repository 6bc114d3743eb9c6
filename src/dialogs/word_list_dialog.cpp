/*
 * Collects the input files and the counting options for a word list, and keeps both for the caller
 * to read after OK. The constructor fills the controls from the options in the profile and opens
 * form_ on the request. accept goes the other way: it takes and checks the form, derives the
 * targets, copies the controls into options_, writes them to the profile and flushes. An input
 * problem ends accept before options_ or the profile is changed.
 */
#include "dialogs/word_list_dialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/search_input_form.h"
#include "dialogs/settings_flush.h"
#include "search/search_inputs.h"
#include "text/morpheme_analyser.h"

namespace mzrw::dialogs {
namespace {

// Control ids of this dialog: 9xx, clear of the search dialogs' own.
constexpr int kByFrequency = 901;
constexpr int kAlphabetical = 902;
constexpr int kMinimum = 903;
constexpr int kEuropean = 904;
constexpr int kMorphemes = 905;
constexpr int kBaseForm = 906;
constexpr int kSkipSymbols = 907;

const FileGroupSpec kTargets = {910, 911, 912, 913, "対象ﾌｧｲﾙ", "ﾌｧｲﾙ名(&F)", "ﾃﾞｨﾚｸﾄﾘ(&D)",
                                "ﾌｧｲﾙ履歴(&I)", "ﾃﾞｨﾚｸﾄﾘ移動(&M)"};
const FileGroupSpec kResponses = {914, 915, 916, 917, "ﾚｽﾎﾟﾝｽﾌｧｲﾙ", "ﾌｧｲﾙ名(&L)",
                                  "ﾃﾞｨﾚｸﾄﾘ(&Y)", "ﾚｽﾌｧｲﾙ履歴(&S)", "ﾃﾞｨﾚｸﾄﾘ移動(&V)"};

QRadioButton* namedRadio(int id, const QString& label, QWidget* parent) {
  auto* button = new QRadioButton(label, parent);
  button->setObjectName(QStringLiteral("ctl%1").arg(id));
  return button;
}

}  // namespace

WordListDialog::WordListDialog(const search::SearchRequest& request, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("wordListDialog"));
  setWindowTitle(QStringLiteral("単語リスト作成"));

  form_ = new SearchInputForm(this, kTargets, kResponses);

  auto* order = new QGroupBox(QStringLiteral("並べ方"), this);
  // Both radio buttons have `order` as parent, and that alone makes them exclude each other; no
  // button group is needed.
  byFrequency_ = namedRadio(kByFrequency, QStringLiteral("頻度順(&Q)"), order);
  alphabetical_ = namedRadio(kAlphabetical, QStringLiteral("語順(&A)"), order);
  auto* orderLayout = new QVBoxLayout(order);
  orderLayout->addWidget(byFrequency_);
  orderLayout->addWidget(alphabetical_);

  minimum_ = new QSpinBox(this);
  minimum_->setObjectName(QStringLiteral("ctl%1").arg(kMinimum));
  // The upper end, 1 << 30, is 1073741824 and fits an int. The constructor cuts a stored minimum
  // to the same limit further down.
  minimum_->setRange(1, 1 << 30);
  auto* minimumLabel = new QLabel(QStringLiteral("最低頻度(&N)"), this);
  minimumLabel->setBuddy(minimum_);
  european_ = namedBox(kEuropean, QStringLiteral("欧州言語対応(&U)"), this);
  european_->setToolTip(QStringLiteral("英字の大文字と小文字を別の語として数えます。"));
  auto* minimumRow = new QHBoxLayout;
  minimumRow->addWidget(minimumLabel);
  minimumRow->addWidget(minimum_);
  minimumRow->addStretch(1);
  auto* counting = new QVBoxLayout;
  counting->addLayout(minimumRow);
  counting->addWidget(european_);
  counting->addStretch(1);

  auto* words = new QGroupBox(QStringLiteral("語の単位"), this);
  morphemes_ = namedBox(kMorphemes, QStringLiteral("日本語を形態素で区切る(MeCab)(&J)"), words);
  const text::MorphemeAnalyser& analyser = text::MorphemeAnalyser::instance();
  // When the analyser is not ready, the tooltip gives its error text in place of the explanation.
  morphemes_->setToolTip(analyser.ready()
                             ? QStringLiteral("日本語の部分を形態素解析の単位で数えます。"
                                              "英字の部分は空白で区切ります。")
                             : QString::fromUtf8(analyser.error()));
  baseForm_ = namedBox(kBaseForm, QStringLiteral("基本形で数える(&B)"), words);
  skipSymbols_ = namedBox(kSkipSymbols, QStringLiteral("記号・句読点を語に数えない(&K)"), words);
  auto* wordsLayout = new QVBoxLayout(words);
  wordsLayout->addWidget(morphemes_);
  wordsLayout->addWidget(baseForm_);
  wordsLayout->addWidget(skipSymbols_);

  auto* lower = new QHBoxLayout;
  lower->addWidget(order);
  lower->addLayout(counting);
  lower->addWidget(words);
  lower->addStretch(1);
  // The options go into the form's own column, and the stretch after them takes up the spare
  // height.
  QVBoxLayout* inputs = form_->inputColumn();
  inputs->addLayout(lower);
  inputs->addStretch(1);
  QDialogButtonBox* buttons = makeOkCancelButtons(this, QStringLiteral("作成"));
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(inputs, 1);
  layout->addLayout(buttonColumn(buttons, {}));

  // Any order other than Alphabetical checks the frequency button, so one of the two is on from
  // the start.
  options_ = document::readWordListOptions(programState().profile);
  (options_.order == document::WordListOrder::Alphabetical ? alphabetical_ : byFrequency_)
      ->setChecked(true);
  // Compared as 64-bit numbers before the cast, so a large stored value cannot overflow the int:
  // 5000000000 shows as 1073741824. A stored 0 shows as 1, because the spin box keeps to its
  // range.
  minimum_->setValue(static_cast<int>(std::min<std::uint64_t>(options_.minimum, 1u << 30)));
  european_->setChecked(options_.european);
  morphemes_->setChecked(options_.words.morphemes);
  baseForm_->setChecked(options_.words.baseForm);
  skipSymbols_->setChecked(options_.words.skipSymbols);

  form_->open(request, {});
  form_->targetNameEdit()->setFocus();
}

// Refers to the form's own fields, so the reference is good only while the dialog exists.
const search::SearchRequest& WordListDialog::files() const { return form_->fields; }

void WordListDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void WordListDialog::accept() {
  // When take fails, the dialog stays open and nothing is stored.
  if (!form_->take()) return;
  const search::SearchInputProblem problem = search::checkWordListInputs(form_->fields);
  if (problem != search::SearchInputProblem::None) return form_->refuse(problem);
  // Done after the check and before closing, because files() returns these same fields to the
  // caller.
  form_->fields.deriveTargets();
  options_.order = alphabetical_->isChecked() ? document::WordListOrder::Alphabetical
                                              : document::WordListOrder::Frequency;
  // The spin box starts at 1, so the conversion to unsigned never meets a negative number.
  options_.minimum = static_cast<std::uint64_t>(minimum_->value());
  options_.european = european_->isChecked();
  options_.words.morphemes = morphemes_->isChecked();
  options_.words.baseForm = baseForm_->isChecked();
  options_.words.skipSymbols = skipSymbols_->isChecked();
  // The write has to come before the flush, or the flush would miss these options.
  document::writeWordListOptions(programState().profile, options_);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
