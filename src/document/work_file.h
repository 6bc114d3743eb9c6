// The work file: a whole document, its five result sets and the view's
// search state, in the program's own binary form (version 5).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/mzrw_doc.h"

namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

class ArchiveReader;
struct SaveTextOptions;

constexpr std::int16_t kWorkFileVersion = 5;

// Shown (UTF-8) when a work file carries another version.
inline constexpr std::string_view kWorkFileVersionMessage =
    "このバージョンのKotonami for Win16が対応している形式とは異なる形式で保存"
    "されています。\n保存したバージョンのKotonami for Winで呼び出して下さい。";

enum class WorkFileStatus {
  Ok,
  // Stored: the search result was empty, so the file holds no bytes.
  StoredEmpty,
  // Loaded: the first word is another format version (1 to 255, but not 5);
  // the document is empty.
  VersionMismatch,
  // Loaded: the first word is no format version at all (text, for one,
  // begins with two printable bytes); the document is empty. The desktop
  // program may show the version message for it as for VersionMismatch.
  NotAWorkFile,
  // Loaded: the bytes end early or a count or length cannot be right; the
  // document is empty.
  Damaged,
  // Stored: a line or keyword is longer than 65535 bytes; nothing written.
  TooLong,
  // Loaded: the file could not be read, or is no regular file.
  ReadFailed,
  WriteFailed,
  // Loaded: memory ran out; the document is empty. The error says how many
  // lines had been read.
  OutOfMemory,
};

struct WorkFileResult {
  WorkFileStatus status = WorkFileStatus::Ok;
  // The system's reason for read and write failures, the place of the damage
  // for Damaged.
  std::string error;
  // The version word read, for VersionMismatch and NotAWorkFile.
  std::int16_t version = 0;
  // Loaded: bytes after the last result set, which are not read. The
  // document is whole; a front end says that something followed it.
  std::size_t trailingBytes = 0;

  bool ok() const {
    return status == WorkFileStatus::Ok || status == WorkFileStatus::StoredEmpty;
  }
};

// The bytes of the work file, empty (StoredEmpty) when the search result is
// empty. Sets the document's format version to 5. TooLong leaves `bytes`
// empty.
WorkFileResult encodeWorkFile(CMzrwDoc& doc, std::string& bytes,
                              search::RunControl* run = nullptr);

// Clears the document, then fills it from `bytes` only when they are whole:
// on any failure the document stays empty. On success the search state is
// in doc.searchInfo(), the current kind is the first entry of the restored
// kind history, the search line count equals the lines of the search result
// and the document is unmodified.
WorkFileResult decodeWorkFile(std::string_view bytes, CMzrwDoc& doc,
                              search::RunControl* run = nullptr);
// The same from a reader, which may read a file as it goes.
WorkFileResult decodeWorkFile(ArchiveReader& in, CMzrwDoc& doc,
                              search::RunControl* run = nullptr);

// Written atomically: on failure the old file stays.
WorkFileResult storeWorkFile(CMzrwDoc& doc, const std::string& nativePath,
                             search::RunControl* run = nullptr);
WorkFileResult loadWorkFile(CMzrwDoc& doc, const std::string& nativePath,
                            search::RunControl* run = nullptr);

// The document's store: a work file in work-file mode, else text by
// `options`. Work-file mode is off afterwards either way.
WorkFileResult storeDocument(CMzrwDoc& doc, const std::string& nativePath,
                             const SaveTextOptions& options,
                             search::RunControl* run = nullptr);

}  // namespace mzrw::document
