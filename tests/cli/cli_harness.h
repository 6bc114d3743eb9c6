// Runs the mzrw-cli binary in a sandbox: a temporary folder holding the
// settings file and a corpus mapped to drive D:.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::cli::testing {

// CP932 bytes of a UTF-8 literal.
std::string sj(std::string_view utf8);
// Each line converted and ended with CR LF, as result sets store them.
std::string storedLines(std::initializer_list<std::string_view> utf8Lines);
// Each line ended with LF, as the UTF-8 output writes them.
std::string utf8Lines(std::initializer_list<std::string_view> lines);

struct CliRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

class CliSandbox {
 public:
  CliSandbox();
  ~CliSandbox();
  CliSandbox(const CliSandbox&) = delete;
  CliSandbox& operator=(const CliSandbox&) = delete;

  const std::string& root() const { return root_; }
  // The folder drive D: stands for.
  std::string corpus() const { return root_ + "/corpus"; }
  std::string path(std::string_view relative) const;

  void writeBytes(std::string_view relative, std::string_view bytes) const;
  // A corpus file from UTF-8 text, stored as CP932.
  void writeCorpusFile(std::string_view name, std::string_view utf8) const;
  // MZRW.INI: section Drives mapping D: to the corpus, then `utf8Body`;
  // CP932 with CR LF line ends.
  void writeIni(std::string_view utf8Body = {}) const;
  std::string readFile(std::string_view relative) const;

  // Runs `binary` (mzrw-cli of the build by default) in the sandbox root with
  // MZRW_HOME set to it and `env` ("NAME=value") added; standard input is
  // the sandbox file `input`, or /dev/null.
  CliRun run(const std::vector<std::string>& args,
             const std::vector<std::string>& env = {},
             const std::string& binary = {},
             const std::string& input = {}) const;

  // The same as an ordinary user, so that file permissions bind: as root
  // through setpriv as "nobody" (the sandbox is opened up for it), else as
  // the user running the tests. Empty when root has no way to do so; the
  // reason is then in `why`.
  std::optional<CliRun> runUnprivileged(const std::vector<std::string>& args,
                                        std::string& why) const;

 private:
  std::string root_;
};

std::string cliBinary();

}  // namespace mzrw::cli::testing
