// Saving a document as text: the shown set and chosen sets, each under its
// header line, as the save options say.
#pragma once

#include <array>
#include <string>

#include "document/mzrw_doc.h"

namespace mzrw::search {
class RunControl;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::document {

// The section SaveOptions; the part keys are resultKindName().
struct SaveTextOptions {
  bool dispOnly = true;  // the shown set, no header
  bool disp = false;     // the shown set, with header
  std::array<bool, kStoredKindCount> parts{};  // by ResultKind, with header
  bool saveAll = false;  // the shown set and all five, with headers
  // Encoding "utf-8": the file is written in UTF-8 instead of the stored
  // CP932 bytes (line ends stay CR LF). Work files are always CP932.
  bool utf8 = false;

  // Each key counts as on when it holds 1.
  static SaveTextOptions read(const settings::Profile& profile);
  void write(settings::Profile& profile) const;
};

// The boxes of the save options dialog.
enum class SaveBox { DispOnly, Disp, SearchResult, Extracted, Sorted, Colloq, Spreadsheet,
                     SaveAll };
// After a click left `clicked` checked or unchecked: the shown set alone or
// everything stands alone; a chosen part drops both; unchecking the only
// box on checks it again, so one choice always stands.
void applySaveBoxClick(SaveTextOptions& options, SaveBox clicked, bool checked);
bool saveBoxChecked(const SaveTextOptions& options, SaveBox box);

// The whole file: no file header, the parts in order, an empty set giving
// nothing, not even its header. Pumps once per line written.
std::string buildTextFile(const CMzrwDoc& doc, const SaveTextOptions& options,
                          search::RunControl* run = nullptr);

struct SaveTextResult {
  bool ok = false;
  std::string error;  // the system's reason when the write failed
};

// Writes the file atomically, in the encoding the options choose: on
// failure the old file stays as it was.
SaveTextResult saveText(const CMzrwDoc& doc, const std::string& nativePath,
                        const SaveTextOptions& options,
                        search::RunControl* run = nullptr);

}  // namespace mzrw::document
