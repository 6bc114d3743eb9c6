/*
 * Validates four option texts and turns a bad one into a message tied to its field. The values
 * stay strings, and numbers are parsed from them at each check. typingWarnings advises after an
 * edit and may return several warnings, whereas checkOnOk decides: it stops at the first refusal
 * and corrects texts in place. checkStoredOptions runs that same decision on a copy of the stored
 * values and writes the differences back once nothing is refused; checkStoredKwocOptions tests two
 * context counts and changes nothing.
 */
#include "search/option_checks.h"

#include <cassert>

#include "search/run_parameters.h"
#include "search/search_dialog_choices.h"
#include "search/search_options.h"
#include "settings/profile.h"
#include "text/input_encoding.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

// The order matters where a loop stops at the first failure: with two bad fields, the earlier one
// here is reported.
constexpr OptionField kFields[] = {OptionField::IgnoreKeta, OptionField::Xsize,
                                   OptionField::Offset, OptionField::MaxLine16};

// Characters as the user sees them: a double-byte character is one.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++count) {
    // Skips the second byte of a pair, so a double-byte character followed by "A" is 3 bytes but
    // counts 2. A lead byte that ends the text has no partner and counts as one.
    if (text::isLeadByte(static_cast<unsigned char>(text[i])) &&
        i + 1 < text.size())
      ++i;
  }
  return count;
}

// The settings file gives values back without their surrounding blanks, so
// they are not stored with them either.
void trimBlanks(std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // Cutting the tail first leaves the index in first valid. For " 80 " first is 1, the tail goes
  // from index 3, and then one byte goes from the front.
  text.erase(text.find_last_not_of(" \t") + 1);
  text.erase(0, first);
}

// selectAll stays false here; checkLengths builds its own warning to set it.
OptionWarning warn(OptionField field, std::string_view message) {
  return {field, std::string(message), false};
}

}  // namespace

int controlIdOf(OptionField field) {
  switch (field) {
    case OptionField::IgnoreKeta: return 130;
    case OptionField::Xsize: return 131;
    case OptionField::Offset: return 132;
    case OptionField::MaxLine16: return 540;
  }
  // Reached just by a value outside the enumeration, as the switch covers its four names.
  return 0;
}

const char* keyOf(OptionField field) {
  switch (field) {
    case OptionField::IgnoreKeta: return "IgnoreKeta";
    case OptionField::Xsize: return "Xsize";
    case OptionField::Offset: return "Offset";
    case OptionField::MaxLine16: return "MaxLine16";
  }
  return "";
}

int lengthLimitOf(OptionField field) {
  switch (field) {
    case OptionField::IgnoreKeta: return 5;
    case OptionField::Xsize: return 3;
    case OptionField::Offset: return 3;
    case OptionField::MaxLine16: return 0;
  }
  return 0;
}

std::string lengthLimitMessage(int limit) {
  return "Please enter no more than " + std::to_string(limit) + " characters.";
}

std::string& OptionTexts::text(OptionField field) {
  switch (field) {
    case OptionField::IgnoreKeta: return IgnoreKeta;
    case OptionField::Xsize: return Xsize;
    case OptionField::Offset: return Offset;
    case OptionField::MaxLine16: return MaxLine16;
  }
  assert(false);
  return MaxLine16;
}

// The cast is harmless to a const object because the other overload picks a reference and writes
// nothing, and the result is const again.
const std::string& OptionTexts::text(OptionField field) const {
  return const_cast<OptionTexts*>(this)->text(field);
}

std::optional<OptionWarning> checkLengths(const OptionTexts& texts) {
  for (OptionField field : kFields) {
    const int limit = lengthLimitOf(field);
    // Without this skip, a limit of 0 would refuse every nonempty text.
    if (limit == 0) continue;
    if (characterCount(texts.text(field)) > static_cast<std::size_t>(limit))
      return OptionWarning{field, lengthLimitMessage(limit), true};
  }
  return std::nullopt;
}

std::vector<OptionWarning> typingWarnings(OptionField typed, OptionTexts& texts) {
  std::vector<OptionWarning> warnings;
  // Read whichever field was typed, because the width also bounds the ignored columns and the
  // offset.
  const int width = leadingNumber16(texts.Xsize);
  switch (typed) {
    case OptionField::IgnoreKeta: {
      const int ignored = leadingNumber16(texts.IgnoreKeta);
      if (ignored < 0) warnings.push_back(warn(typed, kNegativeValueMessage));
      // Ignoring as many columns as the width is already too many: at width 80, 79 passes and 80
      // warns.
      if (ignored >= width) warnings.push_back(warn(typed, kValueTooLargeMessage));
      break;
    }
    case OptionField::Xsize:
      if (width < 0) warnings.push_back(warn(typed, kNegativeValueMessage));
      // The lower bound of 30 is left to checkOnOk; tested here, it would warn at the "8" of an
      // "80" being typed.
      if (width > 256) warnings.push_back(warn(typed, kValueTooLargeMessage));
      break;
    case OptionField::Offset: {
      const int offset = leadingNumber16(texts.Offset);
      if (offset < 0) warnings.push_back(warn(typed, kNegativeValueMessage));
      // Integer division: a width of 81 allows an offset up to 40.
      if (offset > width / 2) warnings.push_back(warn(typed, kValueTooLargeMessage));
      break;
    }
    case OptionField::MaxLine16:
      // -1 stands for no cap, and caps above 65535 are fine here: only the
      // other negative numbers are put back to the default.
      if (settings::leadingDecimal(texts.MaxLine16) < -1) {
        warnings.push_back(warn(typed, kNegativeLineCapMessage));
        texts.MaxLine16 = std::string(kDefaultLineCap);
      }
      break;
  }
  return warnings;
}

// Corrections made before a refusal remain in the texts, so a caller that needs the originals must
// keep a copy.
std::optional<OptionWarning> checkOnOk(OptionTexts& texts) {
  // Lengths are taken before the blanks are dropped, so surrounding blanks count towards the
  // limit.
  if (auto tooLong = checkLengths(texts)) return tooLong;
  for (OptionField field : kFields) {
    std::string& text = texts.text(field);
    trimBlanks(text);
    // "1e3" or "80 columns" would be read as its leading digits, a number
    // nobody typed; a text without any (empty, "abc") counts as 0 below and
    // takes that field's correction.
    if (settings::isNumberWithTrailingText(text))
      return warn(field, kNotAWholeNumberMessage);
  }

  int width = leadingNumber16(texts.Xsize);
  if (width == 0) {
    texts.Xsize = "80";
    // The number has to follow the corrected text, since the offset is measured against it below.
    width = 80;
  } else if (width > 256 || width < 30) {
    // Both ends are allowed: 30 and 256 pass, 29 and 257 are refused.
    return warn(OptionField::Xsize, kWidthRangeMessage);
  }

  const int offset = leadingNumber16(texts.Offset);
  if (offset == 0) {
    texts.Offset = "0";
  } else if (offset < 0) {
    // The side is chosen with the left/right boxes; a negative offset would
    // silently swap it.
    return warn(OptionField::Offset, kNegativeValueMessage);
  } else if (offset > width / 2) {
    // At width 80 an offset of 40 passes and 41 is refused.
    return warn(OptionField::Offset, kOffsetTooLargeMessage);
  }

  // The ignored columns are not compared with the width here; that warning comes from
  // typingWarnings.
  if (leadingNumber16(texts.IgnoreKeta) == 0) texts.IgnoreKeta = "0";

  // Uses leadingDecimal, not leadingNumber16 as above, because caps beyond 65535 are valid.
  if (settings::leadingDecimal(texts.MaxLine16) == 0)
    return warn(OptionField::MaxLine16, kZeroLineCapMessage);
  return std::nullopt;
}

OptionTexts readOptionTexts(const settings::Profile& profile) {
  OptionTexts texts;
  for (OptionField field : kFields) {
    std::string& text = texts.text(field);
    // The text still holds its initial value from OptionTexts and serves as the default for a
    // missing key.
    text = profile.GetProfileString(kOptionsSection, keyOf(field), text);
  }
  return texts;
}

OptionTexts textsOf(const SearchOptions& options) {
  OptionTexts texts;
  texts.IgnoreKeta = options.IgnoreKeta;
  texts.Xsize = options.Xsize;
  texts.Offset = options.Offset;
  texts.MaxLine16 = options.MaxLine16;
  return texts;
}

// Counterpart of textsOf; the other members of the record are left alone.
void setTexts(SearchOptions& options, const OptionTexts& texts) {
  options.IgnoreKeta = texts.IgnoreKeta;
  options.Xsize = texts.Xsize;
  options.Offset = texts.Offset;
  options.MaxLine16 = texts.MaxLine16;
}

std::optional<OptionRefusal> checkStoredOptions(settings::Profile& profile) {
  // Kept unmodified for two uses: a refusal quotes the value as stored, and the write loop finds
  // the corrections by comparison.
  const OptionTexts stored = readOptionTexts(profile);
  OptionTexts checked = stored;
  if (auto refused = checkOnOk(checked)) {
    return OptionRefusal{keyOf(refused->field), stored.text(refused->field),
                         refused->message};
  }
  // The list of the dialog holds only the encodings there are; a value
  // typed into the file that names none would silently read as auto.
  const std::string encoding = profile.GetProfileString(kOptionsSection, "InputEncoding", "auto");
  if (!text::parseInputEncodingChoice(encoding)) {
    return OptionRefusal{"InputEncoding", encoding,
                         "names no input encoding (auto, cp932, utf-8, euc-jp)"};
  }
  // Writing starts after the last possible refusal, so a refused profile is never half corrected.
  // A stored empty Xsize, for instance, is written back as "80", while unchanged fields are not
  // written.
  for (OptionField field : kFields) {
    if (checked.text(field) != stored.text(field))
      profile.WriteProfileString(kOptionsSection, keyOf(field), checked.text(field));
  }
  return std::nullopt;
}

std::optional<OptionRefusal> checkStoredKwocOptions(const settings::Profile& profile) {
  const KwocContextChoice choice = loadKwocContextChoice(profile);
  // The pointers refer to members of the local choice, which outlives the loop. ContextMae is
  // tested first, so it is the one reported when both are bad.
  const std::pair<const char*, const std::string*> counts[] = {
      {"ContextMae", &choice.ContextMae}, {"ContextAto", &choice.ContextAto}};
  for (const auto& [key, text] : counts) {
    if (!isValidContextCount(*text))
      return OptionRefusal{key, *text, std::string(kContextCountMessage)};
  }
  return std::nullopt;
}

}  // namespace mzrw::search
