#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/rows.h"
#include "platform/atomic_file.h"
#include "text/codepage.h"

namespace mzrw::cli {

namespace {

constexpr std::size_t kChunkBytes = 1 << 20;

void appendLine(std::string& out, std::string_view line,
                OutputEncoding encoding) {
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

}  // namespace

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

namespace {

template <typename Append>
bool writeChunks(const std::string& path, const std::vector<std::string>& lines,
                 std::string head, Append append, std::string* error) {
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
  for (const std::string& line : lines) {
    append(chunk, line);
    if (chunk.size() < kChunkBytes) continue;
    if (!flush(chunk)) return false;
    chunk.clear();
  }
  if (!chunk.empty() && !flush(chunk)) return false;
  return path.empty() || file.commit(error);
}

}  // namespace

bool writeLines(const std::string& path, const std::vector<std::string>& lines,
                OutputEncoding encoding, std::string* error) {
  return writeChunks(
      path, lines, {},
      [encoding](std::string& out, const std::string& line) {
        appendLine(out, line, encoding);
      },
      error);
}

bool writeRows(const std::string& path, const std::vector<std::string>& lines,
               RowWriter& rows, std::string* error) {
  std::string head;
  rows.header(head);
  return writeChunks(
      path, lines, std::move(head),
      [&rows](std::string& out, const std::string& line) { rows.line(out, line); },
      error);
}

}  // namespace mzrw::cli
