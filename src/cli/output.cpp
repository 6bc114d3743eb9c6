#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/atomic_file.h"
#include "text/codepage.h"

namespace mzrw::cli {

std::string renderLines(const std::vector<std::string>& lines,
                        OutputEncoding encoding) {
  std::string out;
  if (encoding == OutputEncoding::Cp932) {
    for (const std::string& line : lines) out += line;
    return out;
  }
  for (std::string_view line : lines) {
    if (line.ends_with("\r\n")) {
      line.remove_suffix(2);
    } else if (line.ends_with('\n')) {
      line.remove_suffix(1);
    }
    out += text::cp932ToUtf8(line);
    out += '\n';
  }
  return out;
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

bool writeOutput(const std::string& path, std::string_view bytes,
                 std::string* error) {
  if (!path.empty()) return platform::writeFileAtomically(path, bytes, error);
  if (writeAll(STDOUT_FILENO, bytes)) return true;
  if (error) *error = std::strerror(errno);
  return false;
}

}  // namespace mzrw::cli
