// Reads a FIFO while a writer under test runs, without hanging when that
// writer never opens it: the test holds a write end of its own until the
// run is over, so the reader sees the end only then.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <future>
#include <string>

namespace mzrw::testing {

inline std::string readFifoDuring(const std::string& fifo,
                                  const std::function<void()>& run) {
  const int in = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return "(cannot open the FIFO)";
  const int hold = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
  auto reader = std::async(std::launch::async, [in] {
    std::string bytes;
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(in, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  });
  run();
  if (hold >= 0) ::close(hold);
  std::string bytes = reader.get();
  ::close(in);
  return bytes;
}

}  // namespace mzrw::testing
