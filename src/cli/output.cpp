/*
 * Writes result lines to standard output or, when a path is given, through an atomic file that is
 * committed only after every byte was accepted. CP932 output passes stored bytes on through
 * StoredLineWriter, which joins neighbouring lines into runs to avoid copying them. UTF-8 output
 * has to be converted, so writeGenerated builds it in a chunk of about 1 MiB that is flushed and
 * reused.
 */
#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "document/ex_string_list.h"
#include "platform/atomic_file.h"
#include "text/codepage.h"

namespace mzrw::cli {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

bool writeStoredLines(const std::string& path, const document::CExStringList& lines,
                      std::string* error) {
  platform::AtomicFileWriter file;
  if (!path.empty() && !file.open(path, error)) return false;
  // errno is read directly after writeAll fails, before another call can change it.
  StoredLineWriter writer([&](std::string_view bytes) {
    if (!path.empty()) return file.write(bytes, error);
    if (writeAll(STDOUT_FILENO, bytes)) return true;
    if (error) *error = std::strerror(errno);
    return false;
  });
  for (const std::string_view line : lines)
    if (!writer.add(line)) return false;
  if (!writer.finish()) return false;
  return path.empty() || file.commit(error);
}

}  // namespace

StoredLineWriter::StoredLineWriter(std::function<bool(std::string_view)> flush)
    : flush_(std::move(flush)) {}

// Runs of 64 KiB or more skip the chunk: a run of 70,000 bytes is flushed from where it lies, one
// of 30,000 is copied and waits.
bool StoredLineWriter::put(std::string_view run) {
  constexpr std::size_t kWrittenInPlace = 64 * 1024;
  if (failed_) return false;
  if (run.size() >= kWrittenInPlace) {
    // What was gathered came earlier in the set, so it must go out before the long run.
    if (!chunk_.empty() && !flush_(chunk_)) failed_ = true;
    chunk_.clear();
    if (!failed_ && !flush_(run)) failed_ = true;
    return !failed_;
  }
  // The chunk stays below 1 MiB between calls and a gathered run is below 64 KiB, so this one
  // reservation is enough and appending does not reallocate.
  if (chunk_.capacity() < kChunkBytes) chunk_.reserve(kChunkBytes + kWrittenInPlace);
  chunk_ += run;
  if (chunk_.size() < kChunkBytes) return true;
  if (!flush_(chunk_)) failed_ = true;
  chunk_.clear();
  return !failed_;
}

bool StoredLineWriter::add(std::string_view line) {
  // A line that starts exactly where the run ends only lengthens it. Just the address and size are
  // kept, not the bytes, so the storage must not move meanwhile.
  if (runStart_ != nullptr && line.data() == runStart_ + runSize_) {
    runSize_ += line.size();
    return !failed_;
  }
  // The new run is started even if writing the old one failed; failed_ then keeps later calls from
  // flushing.
  const bool ok = runStart_ == nullptr || put({runStart_, runSize_});
  runStart_ = line.data();
  runSize_ = line.size();
  return ok && !failed_;
}

// Moves the pending run into the chunk or out, and forgets its address so that later lines cannot
// join it.
bool StoredLineWriter::endRun() {
  if (runStart_ != nullptr) put({runStart_, runSize_});
  runStart_ = nullptr;
  runSize_ = 0;
  return !failed_;
}

bool StoredLineWriter::finish() {
  endRun();
  // The run was handled first, so the chunk now holds the last bytes in order.
  if (!failed_ && !chunk_.empty() && !flush_(chunk_)) failed_ = true;
  chunk_.clear();
  return !failed_;
}

void appendOutputLine(std::string& out, std::string_view line, OutputEncoding encoding) {
  if (encoding == OutputEncoding::Cp932) {
    out += line;
    return;
  }
  if (line.ends_with("\r\n")) {
    line.remove_suffix(2);
  } else if (line.ends_with('\n')) {
    line.remove_suffix(1);
  }
  out += text::cp932ToUtf8(line);
  out += '\n';
}

// write may take only part of the bytes, so the rest is offered again until none is left. On
// failure errno is left for the caller.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool writeGenerated(const std::string& path, std::string head, std::size_t count,
                    const std::function<void(std::string&, std::size_t)>& append,
                    const std::function<void(std::string&)>& tail, std::string* error) {
  platform::AtomicFileWriter file;
  if (!path.empty() && !file.open(path, error)) return false;
  auto flush = [&](std::string_view bytes) {
    if (!path.empty()) return file.write(bytes, error);
    if (writeAll(STDOUT_FILENO, bytes)) return true;
    if (error) *error = std::strerror(errno);
    return false;
  };

  std::string chunk = std::move(head);
  // The extra 4096 bytes leave room for the row that carries the chunk past its limit.
  chunk.reserve(kChunkBytes + 4096);
  for (std::size_t i = 0; i < count; ++i) {
    append(chunk, i);
    if (chunk.size() < kChunkBytes) continue;
    if (!flush(chunk)) return false;
    chunk.clear();
  }
  // The tail is called after the last index, so it can report what the rows counted, and it is
  // called even when count is 0.
  if (tail) tail(chunk);
  if (!chunk.empty() && !flush(chunk)) return false;
  return path.empty() || file.commit(error);
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines,
                OutputEncoding encoding, std::string* error) {
  return writeGenerated(
      path, {}, lines.size(),
      [&](std::string& out, std::size_t i) { appendOutputLine(out, lines[i], encoding); }, {},
      error);
}

bool writeLines(const std::string& path, const document::CExStringList& lines,
                OutputEncoding encoding, std::string* error) {
  if (encoding == OutputEncoding::Cp932) return writeStoredLines(path, lines, error);
  return writeGenerated(
      path, {}, lines.GetCount(),
      [&](std::string& out, std::size_t i) { appendOutputLine(out, lines.line(i), encoding); },
      {}, error);
}

}  // namespace mzrw::cli
