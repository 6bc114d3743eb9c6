/*
 * Passes search lines to the document and writes the accepted ones out while the search is still
 * running. The add calls end in writeNewLines, which sends the lines from written_ up to the set's
 * present count through stored_ for CP932, or through chunk_ for other encodings; both lead to
 * flush. When heldBack_ is set, nothing goes out until finish(). The caller must call finish() to
 * complete the output, as destruction without it cuts standard output back to outputStart_.
 */
#include "cli/streamed_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/output.h"
#include "document/mzrw_doc.h"

namespace mzrw::cli {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

// Device and inode together identify a file, whatever name or descriptor led to it.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

StreamedOutput::StreamedOutput(document::CMzrwDoc& doc, std::string path,
                               OutputEncoding encoding)
    : doc_(doc),
      path_(std::move(path)),
      encoding_(encoding),
      stored_([this](std::string_view bytes) { return flush(bytes); }) {
  // With a path, outputStart_ stays -1 and heldBack_ false; open() decides about holding back
  // later.
  if (!path_.empty()) return;
  const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
  struct stat out {};
  // In append mode writes land at the end whatever the offset says, so the size is the place to
  // cut back to. Otherwise it is the current offset, and lseek gives -1 on a pipe, which sets
  // heldBack_ below.
  if (flags >= 0 && (flags & O_APPEND) != 0 && ::fstat(STDOUT_FILENO, &out) == 0)
    outputStart_ = out.st_size;
  else if (flags >= 0 && (flags & O_APPEND) == 0)
    outputStart_ = ::lseek(STDOUT_FILENO, 0, SEEK_CUR);
  // Without a place to cut back to, the lines wait for the end.
  heldBack_ = outputStart_ < 0;
}

StreamedOutput::~StreamedOutput() {
  // Nothing is cut after finish(), even a failed one, nor when no line had been taken up for
  // writing.
  if (finished_ || !path_.empty() || heldBack_ || written_ == 0) return;
  // The run ended before its lines were whole (memory ran out): standard
  // output holds nothing of them, as when the write follows the search.
  if (::ftruncate(STDOUT_FILENO, static_cast<off_t>(outputStart_)) == 0)
    ::lseek(STDOUT_FILENO, static_cast<off_t>(outputStart_), SEEK_SET);
}

void StreamedOutput::setLineCap(std::uint32_t cap) { doc_.setLineCap(cap); }

bool StreamedOutput::AddSearchLine(std::string& line) {
  // The document comes first: a line it refuses is never written.
  const bool taken = doc_.AddSearchLine(line);
  if (taken) writeNewLines();
  return taken;
}

void StreamedOutput::noteSearchLine(search::LineKind kind, std::string_view path) {
  doc_.noteSearchLine(kind, path);
}

bool StreamedOutput::outOfMemory() const { return doc_.outOfMemory(); }

std::size_t StreamedOutput::searchLineRoom() const { return doc_.searchLineRoom(); }

std::size_t StreamedOutput::AddSearchLines(search::SearchLineBatch& batch, std::size_t count,
                                           std::string_view path) {
  const std::size_t taken = doc_.AddSearchLines(batch, count, path);
  if (taken != 0) writeNewLines();
  return taken;
}

bool StreamedOutput::open() {
  // The target is opened once; later calls repeat the first outcome.
  if (opened_) return !failed_;
  opened_ = true;
  if (!path_.empty() && !file_.open(path_, &error_)) failed_ = true;
  // What reaches a target in place cannot be taken back.
  if (!path_.empty() && file_.inPlace()) heldBack_ = true;
  return !failed_;
}

bool StreamedOutput::flush(std::string_view bytes) {
  // After one failure nothing more is written, so error_ keeps the first reason.
  if (failed_ || bytes.empty()) return !failed_;
  if (!path_.empty()) {
    failed_ = !file_.write(bytes, &error_);
  } else if (!writeAll(STDOUT_FILENO, bytes)) {
    error_ = std::strerror(errno);
    failed_ = true;
  }
  return !failed_;
}

void StreamedOutput::writeNewLines() {
  const document::CExStringList& set =
      doc_.results(document::ResultKind::SearchResult);
  const std::size_t count = set.GetCount();
  if (written_ >= count || (heldBack_ && !finished_)) return;
  if (!open()) {
    // Marking the lines as written makes later calls return early, while the search carries on.
    written_ = count;
    return;
  }
  // Tested again because open() may just have found a target that is written in place.
  if (heldBack_ && !finished_) return;
  if (encoding_ == OutputEncoding::Cp932) {
    for (std::size_t i = written_; i < count; ++i) stored_.add(set.line(i));
    stored_.endRun();
  } else {
    // The spare 4096 bytes take the line that crosses the limit: 1048575 bytes plus a line of 100
    // makes 1048675, still within the 1052672 reserved. Less than a full chunk stays here for the
    // next call.
    if (chunk_.capacity() < kChunkBytes) chunk_.reserve(kChunkBytes + 4096);
    for (std::size_t i = written_; i < count; ++i) {
      appendOutputLine(chunk_, set.line(i), encoding_);
      if (chunk_.size() >= kChunkBytes) {
        flush(chunk_);
        chunk_.clear();
      }
    }
  }
  written_ = count;
}

bool StreamedOutput::finish(std::string* error) {
  // Set first, since writeNewLines sends nothing of a held-back result before it.
  finished_ = true;
  writeNewLines();
  // An empty result never reached open() above, and its file must still be opened before the
  // commit.
  open();
  stored_.finish();
  // The rest of chunk_ has to go out before the commit, which is skipped if any write failed.
  flush(chunk_);
  chunk_.clear();
  if (!failed_ && !path_.empty() && !file_.commit(&error_)) failed_ = true;
  if (failed_ && error) *error = error_;
  return !failed_;
}

bool outputMayStream(const std::string& path) {
  struct stat messages {};
  const bool haveMessages = ::fstat(STDERR_FILENO, &messages) == 0;
  if (path.empty()) {
    struct stat out {};
    if (::fstat(STDOUT_FILENO, &out) != 0 || !S_ISREG(out.st_mode)) return false;
    // If standard error cannot be examined, there is no file to clash with and streaming is
    // allowed.
    return !haveMessages || !sameFile(out, messages);
  }
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return true;  // a new file
  if (S_ISCHR(target.st_mode)) return false;            // a terminal or device
  return !haveMessages || !sameFile(target, messages);
}

}  // namespace mzrw::cli
