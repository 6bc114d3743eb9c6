/*
 * Converts a document's stored result sets and search state to and from one byte stream, and moves
 * that stream to and from disk. Writer and reader must keep the same field order: version, column,
 * search type, view state, both keywords, reserved word, prefix format, then the sets by kind
 * number. Encoding finishes in memory before a file is written. Decoding clears the results first
 * and fills the document only after everything was read, so a failed load leaves no half-filled
 * document. storeDocument chooses between this format and plain text.
 */
#include "document/work_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "document/archive.h"
#include "document/document_state.h"
#include "document/save_text.h"
#include "platform/atomic_file.h"
#include "search/run_control.h"
#include "search/run_outcome.h"

namespace mzrw::document {
namespace {

WorkFileResult failure(WorkFileStatus status, std::string error) {
  WorkFileResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

WorkFileResult damagedAt(std::size_t offset, std::string_view what) {
  std::string error = "work file ends or is damaged in ";
  error += what;
  error += " at byte ";
  error += std::to_string(offset);
  return failure(WorkFileStatus::Damaged, std::move(error));
}

// Only a regular file is read: a device such as /dev/zero would never end,
// and opening a FIFO without a writer would wait for ever. Returns the
// descriptor, or -1 with the reason in `error`.
int openRegularFile(const std::string& path, std::uint64_t& size,
                    std::string& error) {
  int fd;
  do {
    // O_NONBLOCK lets the open of a FIFO return at once, so that the type check below can turn it
    // away. A signal during the open only repeats it.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int reason = errno;
    error = S_ISDIR(st.st_mode)   ? std::strerror(EISDIR)
            : S_ISREG(st.st_mode) ? std::strerror(reason)
                                  : "Not a regular file";
    ::close(fd);
    return -1;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  return fd;
}

// Owns the descriptor while loadWorkFile reads, closing it on each return and on an exception. It
// cannot be copied, since two owners would close the same number twice and might hit a descriptor
// opened in between.
class FileCloser {
 public:
  explicit FileCloser(int fd) : fd_(fd) {}
  ~FileCloser() { ::close(fd_); }
  FileCloser(const FileCloser&) = delete;
  FileCloser& operator=(const FileCloser&) = delete;

 private:
  int fd_;
};

}  // namespace

WorkFileResult encodeWorkFile(CMzrwDoc& doc, std::string& bytes,
                              search::RunControl* run) {
  // Filled again only at the very end, so a caller finds no partial stream after a failure or an
  // empty search result.
  bytes.clear();
  doc.setFormatVersion(kWorkFileVersion);
  if (doc.results(ResultKind::SearchResult).IsEmpty()) {
    return failure(WorkFileStatus::StoredEmpty, {});
  }
  const SavedSearchState& info = doc.searchInfo();
  ArchiveWriter out;
  out.writeI16(kWorkFileVersion);
  out.writeI16(info.kw1Column);
  out.writeI16(info.searchType);
  for (std::size_t i = 0; i < info.viewState.size(); ++i) {
    // The word list is not stored, so the history read back must not point
    // at it.
    const bool historyOfWordList =
        i < kKindHistorySize && info.viewState[i] == toInt(ResultKind::WordList);
    // Only the first kKindHistorySize entries are result kinds; an equal number further on means
    // something else and is written unchanged.
    out.writeI16(historyOfWordList ? toInt(ResultKind::SearchResult) : info.viewState[i]);
  }
  if (!out.writeString(info.keyword1) || !out.writeString(info.keyword2)) {
    return failure(WorkFileStatus::TooLong, "keyword longer than 65535 bytes");
  }
  // Written back as it was held, so a value read from a file survives a load and store.
  out.writeU16(info.reserved);
  out.writeI16(info.prefixFormat);
  // A set is known only by its place in the stream: renumbering ResultKind or changing
  // kStoredKindCount changes the format and needs the same change in the reading loop.
  for (int k = 0; k < kStoredKindCount; ++k) {
    if (!doc.results(static_cast<ResultKind>(k)).Store(out, run)) {
      return failure(WorkFileStatus::TooLong,
                     "result line longer than 65535 bytes");
    }
  }
  bytes = out.take();
  return {};
}

WorkFileResult decodeWorkFile(std::string_view bytes, CMzrwDoc& doc,
                              search::RunControl* run) {
  ArchiveReader in(bytes);
  return decodeWorkFile(in, doc, run);
}

WorkFileResult decodeWorkFile(ArchiveReader& in, CMzrwDoc& doc,
                              search::RunControl* run) {
  // Done before the first read, so even a file with the wrong version leaves the document without
  // results.
  doc.ClearResults();

  std::int16_t version = 0;
  if (!in.readI16(version)) return damagedAt(in.offset(), "the version");
  if (version != kWorkFileVersion) {
    // Every version of the format begins with a small number; anything else
    // was never a work file.
    const bool otherVersion = version >= 1 && version <= 255;
    // Version 300 or -1 gives NotAWorkFile, while another number from 1 to 255 gives
    // VersionMismatch; the number found is passed on in both cases.
    WorkFileResult result = failure(otherVersion ? WorkFileStatus::VersionMismatch
                                                 : WorkFileStatus::NotAWorkFile,
                                    {});
    result.version = version;
    return result;
  }

  SavedSearchState info;
  if (!in.readI16(info.kw1Column)) return damagedAt(in.offset(), "the KW1 column");
  if (!in.readI16(info.searchType)) return damagedAt(in.offset(), "the search type");
  for (std::int16_t& word : info.viewState) {
    if (!in.readI16(word)) return damagedAt(in.offset(), "the view state");
  }
  if (!in.readString(info.keyword1)) return damagedAt(in.offset(), "keyword 1");
  if (!in.readString(info.keyword2)) return damagedAt(in.offset(), "keyword 2");
  if (!in.readU16(info.reserved)) return damagedAt(in.offset(), "the reserved word");
  if (!in.readI16(info.prefixFormat)) {
    return damagedAt(in.offset(), "the prefix format");
  }

  // Loaded aside from the document, so that damage in a later set does not leave the earlier ones
  // in place.
  std::array<CExStringList, kStoredKindCount> sets;
  for (int k = 0; k < kStoredKindCount; ++k) {
    const auto kind = static_cast<ResultKind>(k);
    bool loaded = false;
    try {
      loaded = sets[static_cast<std::size_t>(k)].Load(in, run);
    } catch (const std::bad_alloc&) {
      // The lines are counted before the sets are dropped, and the sets are dropped before the
      // message is built, because the message may need memory itself.
      std::uint64_t lines = 0;
      for (const CExStringList& set : sets) lines += set.GetCount();
      sets = {};
      return failure(WorkFileStatus::OutOfMemory,
                     search::outOfMemoryMessage(lines));
    }
    if (!loaded) {
      std::string what = "the result set ";
      what += resultKindName(kind);
      return damagedAt(in.offset(), what);
    }
  }
  // Bytes after the last set are no error; their number is only reported in the result.
  const std::size_t trailingBytes = in.remaining();

  for (int k = 0; k < kStoredKindCount; ++k) {
    doc.results(static_cast<ResultKind>(k)) =
        std::move(sets[static_cast<std::size_t>(k)]);
  }
  // Taken from the document, since the local sets have been moved from by now.
  const std::size_t searchLines =
      doc.results(ResultKind::SearchResult).GetCount();
  doc.setSearchLineCount(static_cast<std::uint32_t>(searchLines));
  // The first history entry is the kind shown; a number that is no kind falls back to the search
  // result. This must read info before it is moved into the document below.
  doc.SetCurrentKind(
      resultKindFromInt(info.viewState[0]).value_or(ResultKind::SearchResult));
  doc.setSearchInfoState(std::move(info));
  doc.setFormatVersion(version);
  doc.setWorkFileMode(false);
  doc.setModified(false);
  WorkFileResult result;
  result.trailingBytes = trailingBytes;
  return result;
}

WorkFileResult storeWorkFile(CMzrwDoc& doc, const std::string& nativePath,
                             search::RunControl* run) {
  std::string bytes;
  WorkFileResult result = encodeWorkFile(doc, bytes, run);
  // An encoding that did not succeed returns before the write, so a file already at the path stays
  // untouched.
  if (!result.ok()) return result;
  std::string error;
  if (!platform::writeFileAtomically(nativePath, bytes, &error)) {
    return failure(WorkFileStatus::WriteFailed, std::move(error));
  }
  return result;
}

WorkFileResult loadWorkFile(CMzrwDoc& doc, const std::string& nativePath,
                            search::RunControl* run) {
  std::uint64_t size = 0;
  std::string error;
  const int fd = openRegularFile(nativePath, size, error);
  if (fd < 0) {
    doc.ClearResults();
    return failure(WorkFileStatus::ReadFailed, std::move(error));
  }
  FileCloser closer(fd);
  WorkFileResult result;
  std::string readError;
  // decodeWorkFile reports memory running out inside a set itself, with the lines read so far;
  // this catches the other allocations, where no line count is known.
  try {
    ArchiveReader in(fd, size);
    result = decodeWorkFile(in, doc, run);
    // Fetched while the reader still exists. A failed read also makes the decoder report damage,
    // and this error then replaces that result below.
    readError = in.readError();
  } catch (const std::bad_alloc&) {
    doc.ClearResults();
    return failure(WorkFileStatus::OutOfMemory, search::outOfMemoryMessage(0));
  }
  // A file that could not be read to its end is not damaged: say why.
  if (!readError.empty()) {
    doc.ClearResults();
    return failure(WorkFileStatus::ReadFailed, std::move(readError));
  }
  // After a failed load the document keeps the path it had.
  if (result.ok()) doc.setPathName(nativePath);
  return result;
}

WorkFileResult storeDocument(CMzrwDoc& doc, const std::string& nativePath,
                             const SaveTextOptions& options,
                             search::RunControl* run) {
  WorkFileResult result;
  if (doc.workFileMode()) {
    result = storeWorkFile(doc, nativePath, run);
  } else {
    SaveTextResult text = saveText(doc, nativePath, options, run);
    if (!text.ok) result = failure(WorkFileStatus::WriteFailed, std::move(text.error));
  }
  // The mode holds for one store only and is reset even when that store fails, so the next one
  // writes text unless the mode is set again.
  doc.setWorkFileMode(false);
  // On failure the modified mark and the path stay, so the document still counts as unsaved if it
  // did before.
  if (result.ok()) {
    doc.setModified(false);
    doc.setPathName(nativePath);
  }
  return result;
}

}  // namespace mzrw::document
