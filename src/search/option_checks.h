// The checks the KWIC options dialog makes on its four number fields (the
// ignored columns, the output width, the keyword offset and the search's line
// cap), as it types and on OK, and the same checks applied by mzrw-cli to the
// values of the settings file and of --set, so that no front end runs a
// search on a width, offset or cap the dialog would not have accepted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

struct SearchOptions;

// UTF-8 texts of the warnings.
inline constexpr std::string_view kNegativeValueMessage = "マイナスはちょっと・・・";
inline constexpr std::string_view kValueTooLargeMessage =
    "ちょっと数値が大きすぎやしませんか？";
inline constexpr std::string_view kWidthRangeMessage =
    "指定できる範囲は30桁以上256桁までです!";
inline constexpr std::string_view kOffsetTooLargeMessage =
    "すみません。もう少し控えめな値を与えて下さい。";
inline constexpr std::string_view kNegativeLineCapMessage =
    "値が不正です。負数は無理やで・・・初期値に設定し直します";
// A cap of 0, or one that is no number, keeps no line at all, so a search
// would report "no hit" over files full of hits.
inline constexpr std::string_view kZeroLineCapMessage =
    "値が不正です。最大出力行数には1以上の数か、制限なしを表す-1を指定して下さい";
inline constexpr std::string_view kDefaultLineCap = "65535";
// A number field that begins with a number and goes on ("1e3", "12abc")
// would be read as its leading digits, a value nobody typed.
inline constexpr std::string_view kNotAWholeNumberMessage = "値が不正です。整数を指定して下さい";

// The four fields in the order the dialog transfers them.
enum class OptionField { IgnoreKeta, Xsize, Offset, MaxLine16 };

// The dialog's control of a field, and its key in section Options.
int controlIdOf(OptionField field);
const char* keyOf(OptionField field);
// The most characters a field takes; 0 for no limit.
int lengthLimitOf(OptionField field);

// "Please enter no more than N characters."
std::string lengthLimitMessage(int limit);

struct OptionTexts {
  std::string IgnoreKeta = "0";
  std::string Xsize = "80";
  std::string Offset = "0";
  std::string MaxLine16 = std::string(kDefaultLineCap);

  std::string& text(OptionField field);
  const std::string& text(OptionField field) const;
};

// A warning and the field that gets the focus after it.
struct OptionWarning {
  OptionField field;
  std::string message;  // UTF-8
  bool selectAll = false;  // the whole text is selected (a length failure)
};

// The first field whose text (CP932) has more characters than its limit.
std::optional<OptionWarning> checkLengths(const OptionTexts& texts);

// The warnings after the text of `typed` changed, in the order shown. The
// texts stay as typed, except a line cap below -1, which is set back to the
// default.
std::vector<OptionWarning> typingWarnings(OptionField typed, OptionTexts& texts);

// OK: drops the blanks around each text, corrects an empty or non-numeric width to "80" and a zero offset or
// zero ignored-columns text to "0"; refuses an over-long text, a width
// outside 30-256, a negative offset or one above half the width, and a line
// cap of 0 or of text that is no number. Any other cap, -1 (no cap) and caps
// above 65535 included, is accepted.
std::optional<OptionWarning> checkOnOk(OptionTexts& texts);

OptionTexts readOptionTexts(const settings::Profile& profile);

// The four texts of an options record, and back.
OptionTexts textsOf(const SearchOptions& options);
void setTexts(SearchOptions& options, const OptionTexts& texts);

// A value of the settings file that the dialog would have refused.
struct OptionRefusal {
  std::string key;    // e.g. "Xsize"
  std::string value;  // as stored, CP932
  std::string message;  // UTF-8
};

// Runs the OK checks over section Options of `profile` and writes the
// corrections back into it, as if the dialog had been opened and confirmed
// on these values. A refusal leaves the profile as it was.
std::optional<OptionRefusal> checkStoredOptions(settings::Profile& profile);

// The same for the KWOC options dialog: a context count (KWOCOptions/
// ContextMae, ContextAto) outside 0-5 is refused with its message.
std::optional<OptionRefusal> checkStoredKwocOptions(const settings::Profile& profile);

}  // namespace mzrw::search
