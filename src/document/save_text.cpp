/*
 * Turns the result sets of a document into one text file and keeps the choice of sets in the
 * profile. buildTextFile joins the chosen sets as CP932 bytes, headers included, and saveText
 * converts the finished text when UTF-8 is chosen, before handing it to the atomic writer. The
 * options come from SaveTextOptions::read and change box by box through applySaveBoxClick, which
 * keeps the choices consistent; buildTextFile itself takes the flags as they stand.
 */
#include "document/save_text.h"

#include <string_view>

#include "platform/atomic_file.h"
#include "search/run_control.h"
#include "settings/profile.h"
#include "text/codepage.h"
#include "text/input_encoding.h"

namespace mzrw::document {
namespace {

constexpr std::string_view kSection = "SaveOptions";

// CP932 header lines.
// "===[ 表示結果 ]===\r\n"
constexpr std::string_view kShownHeader =
    "===[ \x95\x5c\x8e\xa6\x8c\x8b\x89\xca ]===\r\n";

// The headers are CP932 bytes like the stored lines, so the whole file can be converted in one
// pass later. The views point at string literals and stay valid; a value outside the enum gives an
// empty header.
std::string_view partHeader(ResultKind kind) {
  switch (kind) {
    case ResultKind::SearchResult:
      // "===[ 検索結果 ]===\r\n"
      return "===[ \x8c\x9f\x8d\xf5\x8c\x8b\x89\xca ]===\r\n";
    case ResultKind::Extracted:
      // "===[ 絞込み検索結果 ]===\r\n"
      return "===[ \x8d\x69\x8d\x9e\x82\xdd\x8c\x9f\x8d\xf5\x8c\x8b\x89\xca ]===\r\n";
    case ResultKind::Sorted:
      // "===[ 並べ替え済結果 ]===\r\n"
      return "===[ \x95\xc0\x82\xd7\x91\xd6\x82\xa6\x8d\xcf\x8c\x8b\x89\xca ]===\r\n";
    case ResultKind::Colloq:
      // "===[ コロケーション統計 ]===\r\n"
      return "===[ \x83\x52\x83\x8d\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93"
             "\x93\x9d\x8c\x76 ]===\r\n";
    case ResultKind::Spreadsheet:
      // "===[ TSV,CSV変換結果 ]===\r\n"
      return "===[ TSV,CSV\x95\xcf\x8a\xb7\x8c\x8b\x89\xca ]===\r\n";
    case ResultKind::WordList:
      // "===[ 単語リスト ]===\r\n"
      return "===[ \x92\x50\x8c\xea\x83\x8a\x83\x58\x83\x67 ]===\r\n";
  }
  return {};
}

// Lines are appended as stored, with no line end added, since each carries its own CR LF. `run`
// may be null, and then nothing is pumped.
void appendPart(std::string& out, std::string_view header,
                const CExStringList& set, search::RunControl* run) {
  if (set.IsEmpty()) return;
  out.append(header);
  for (std::string_view line : set) {
    out.append(line);
    if (run) run->PumpOneMessage();
  }
}

// The field of `box`, for reading and for writing.
template <typename Options>
auto boxOf(Options& options, SaveBox box) -> decltype((options.dispOnly)) {
  // The doubled parentheses in decltype make the result a reference that follows the constness of
  // `options`: bool& to set a box, const bool& to read one. The part indexes must match the
  // ResultKind order by which read, write and buildTextFile use `parts`.
  switch (box) {
    case SaveBox::DispOnly: return options.dispOnly;
    case SaveBox::Disp: return options.disp;
    case SaveBox::SaveAll: return options.saveAll;
    case SaveBox::SearchResult: return options.parts[0];
    case SaveBox::Extracted: return options.parts[1];
    case SaveBox::Sorted: return options.parts[2];
    case SaveBox::Colloq: return options.parts[3];
    case SaveBox::Spreadsheet: return options.parts[4];
  }
  return options.dispOnly;
}

constexpr SaveBox kAllBoxes[] = {SaveBox::DispOnly, SaveBox::Disp,   SaveBox::SearchResult,
                                 SaveBox::Extracted, SaveBox::Sorted, SaveBox::Colloq,
                                 SaveBox::Spreadsheet, SaveBox::SaveAll};

}  // namespace

bool saveBoxChecked(const SaveTextOptions& options, SaveBox box) {
  return boxOf(options, box);
}

void applySaveBoxClick(SaveTextOptions& options, SaveBox clicked, bool checked) {
  boxOf(options, clicked) = checked;
  if (checked) {
    // With DispOnly on, checking Sorted clears DispOnly and SaveAll but leaves Disp and the other
    // parts as they were; checking SaveAll clears the seven other boxes.
    const bool alone = clicked == SaveBox::DispOnly || clicked == SaveBox::SaveAll;
    for (const SaveBox box : kAllBoxes) {
      if (box == clicked) continue;
      const bool standsAlone = box == SaveBox::DispOnly || box == SaveBox::SaveAll;
      if (alone || standsAlone) boxOf(options, box) = false;
    }
    return;
  }
  // The clicked box is already off here, so a box found on is another one and the unchecking can
  // stand.
  for (const SaveBox box : kAllBoxes) {
    if (boxOf(options, box)) return;
  }
  boxOf(options, clicked) = true;
}

SaveTextOptions SaveTextOptions::read(const settings::Profile& profile) {
  SaveTextOptions options;
  options.dispOnly = profile.GetProfileInt(kSection, "DispOnly", 1) == 1;
  options.disp = profile.GetProfileInt(kSection, "Disp", 0) == 1;
  // The number k serves as enum value, as index into `parts` and, through resultKindName, as
  // profile key, so the three must stay in step with write.
  for (int k = 0; k < kStoredKindCount; ++k) {
    const std::string_view key = resultKindName(static_cast<ResultKind>(k));
    options.parts[static_cast<std::size_t>(k)] =
        profile.GetProfileInt(kSection, key, 0) == 1;
  }
  options.saveAll = profile.GetProfileInt(kSection, "SaveAll", 0) == 1;
  const std::string encoding = profile.GetProfileString(kSection, "Encoding", "cp932");
  // A choice other than UTF-8 leaves the flag off, and the file then stays CP932.
  options.utf8 = text::parseInputEncodingChoice(encoding) == text::InputEncodingChoice::Utf8;
  return options;
}

void SaveTextOptions::write(settings::Profile& profile) const {
  profile.WriteProfileInt(kSection, "DispOnly", dispOnly ? 1 : 0);
  profile.WriteProfileInt(kSection, "Disp", disp ? 1 : 0);
  for (int k = 0; k < kStoredKindCount; ++k) {
    const std::string_view key = resultKindName(static_cast<ResultKind>(k));
    profile.WriteProfileInt(kSection, key,
                            parts[static_cast<std::size_t>(k)] ? 1 : 0);
  }
  profile.WriteProfileInt(kSection, "SaveAll", saveAll ? 1 : 0);
  // Left out of a file that never chose, so it reads as it did.
  if (utf8 || !profile.GetProfileString(kSection, "Encoding", "").empty())
    profile.WriteProfileString(kSection, "Encoding", utf8 ? "utf-8" : "cp932");
}

std::string buildTextFile(const CMzrwDoc& doc, const SaveTextOptions& options,
                          search::RunControl* run) {
  std::string out;
  if (options.dispOnly) appendPart(out, {}, doc.currentResults(), run);
  if (options.disp || options.saveAll) {
    appendPart(out, kShownHeader, doc.currentResults(), run);
  }
  for (int k = 0; k < kStoredKindCount; ++k) {
    const auto kind = static_cast<ResultKind>(k);
    if (options.parts[static_cast<std::size_t>(k)] || options.saveAll) {
      appendPart(out, partHeader(kind), doc.results(kind), run);
    }
  }
  // The word list has no box of its own: it goes with "all" or when shown.
  if (options.saveAll)
    appendPart(out, partHeader(ResultKind::WordList), doc.results(ResultKind::WordList), run);
  return out;
}

SaveTextResult saveText(const CMzrwDoc& doc, const std::string& nativePath,
                        const SaveTextOptions& options,
                        search::RunControl* run) {
  SaveTextResult result;
  // The text is joined completely before it is converted or written, so a single conversion covers
  // headers and lines alike.
  std::string bytes = buildTextFile(doc, options, run);
  // A byte that is no CP932 character (from a target read as it stood)
  // becomes U+FFFD: UTF-8 has no form for it.
  if (options.utf8) bytes = text::cp932ToUtf8(bytes);
  result.ok = platform::writeFileAtomically(nativePath, bytes, &result.error);
  return result;
}

}  // namespace mzrw::document
