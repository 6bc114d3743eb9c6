#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "document/ex_string_list.h"
#include "platform/atomic_file.h"
#include "text/codepage.h"

namespace mzrw::cli {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

// Lines that lie back to back in the set's storage (a file's results, as a
// search keeps them) are written from there in one piece; only short runs,
// as a sorted set has them, are gathered in the chunk first.
bool writeStoredLines(const std::string& path, const document::CExStringList& lines,
                      std::string* error) {
  constexpr std::size_t kWrittenInPlace = 64 * 1024;
  platform::AtomicFileWriter file;
  if (!path.empty() && !file.open(path, error)) return false;
  auto flush = [&](std::string_view bytes) {
    if (bytes.empty()) return true;
    if (!path.empty()) return file.write(bytes, error);
    if (writeAll(STDOUT_FILENO, bytes)) return true;
    if (error) *error = std::strerror(errno);
    return false;
  };
  std::string chunk;
  chunk.reserve(kChunkBytes + kWrittenInPlace);
  auto put = [&](std::string_view run) {
    if (run.size() >= kWrittenInPlace) {
      if (!flush(chunk)) return false;
      chunk.clear();
      return flush(run);
    }
    chunk += run;
    if (chunk.size() < kChunkBytes) return true;
    if (!flush(chunk)) return false;
    chunk.clear();
    return true;
  };
  const char* runStart = nullptr;
  std::size_t runSize = 0;
  for (const std::string_view line : lines) {
    if (runStart != nullptr && line.data() == runStart + runSize) {
      runSize += line.size();
      continue;
    }
    if (runStart != nullptr && !put({runStart, runSize})) return false;
    runStart = line.data();
    runSize = line.size();
  }
  if (runStart != nullptr && !put({runStart, runSize})) return false;
  if (!flush(chunk)) return false;
  return path.empty() || file.commit(error);
}

}  // namespace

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
  chunk.reserve(kChunkBytes + 4096);
  for (std::size_t i = 0; i < count; ++i) {
    append(chunk, i);
    if (chunk.size() < kChunkBytes) continue;
    if (!flush(chunk)) return false;
    chunk.clear();
  }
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
