/*
 * Builds a temporary folder for each CliSandbox, fills it with CP932 files and runs a program in
 * it as a child process. Text enters as UTF-8 and is converted by sj before it is stored, while
 * writeBytes stores its input unchanged. run() passes a filtered environment, sends both output
 * streams to files in the sandbox root and reads them back once the child has ended. Those file
 * names are fixed, so runs in the same sandbox must follow one another. The destructor removes the
 * folder with all its contents.
 */
#include "cli_harness.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "text/codepage.h"

extern char** environ;

namespace mzrw::cli::testing {
namespace {

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream data;
  data << in.rdbuf();
  return data.str();
}

}  // namespace

// Throws when a character has no CP932 form, so a mistyped literal stops the test instead of
// storing something else.
std::string sj(std::string_view utf8) {
  auto cp932 = text::utf8ToCp932(utf8);
  if (!cp932) throw std::invalid_argument("no CP932 form: " + std::string(utf8));
  return *cp932;
}

std::string storedLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) out += sj(line) + "\r\n";
  return out;
}

std::string utf8Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += line;
    out += '\n';
  }
  return out;
}

std::string cliBinary() { return MZRW_BIN_DIR "/mzrw-cli"; }

CliSandbox::CliSandbox() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "mzrw-cli-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so it needs the writable buffer of the string.
  if (!mkdtemp(pattern.data())) throw std::runtime_error(std::strerror(errno));
  // Symbolic links are resolved, because the temporary folder may itself be reached through one
  // and tests compare paths as text.
  root_ = std::filesystem::canonical(pattern).string();
  std::filesystem::create_directory(corpus());
}

CliSandbox::~CliSandbox() {
  std::error_code ignored;
  // The overload with an error code does not throw, which matters in a destructor.
  std::filesystem::remove_all(root_, ignored);
}

std::string CliSandbox::path(std::string_view relative) const {
  return root_ + "/" + std::string(relative);
}

void CliSandbox::writeBytes(std::string_view relative,
                            std::string_view bytes) const {
  const std::filesystem::path target = path(relative);
  std::filesystem::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void CliSandbox::writeCorpusFile(std::string_view name,
                                 std::string_view utf8) const {
  writeBytes("corpus/" + std::string(name), sj(utf8));
}

void CliSandbox::writeIni(std::string_view utf8Body) const {
  std::string text = "[Drives]\nD=" + corpus() + "\n";
  text += utf8Body;
  std::string bytes;
  std::size_t start = 0;
  // Lines are split at LF and each gets CR LF, so the body must come with bare LF. "a\nb" and
  // "a\nb\n" give the same bytes: the last line is always ended, and a final LF adds no empty one.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    bytes += sj(std::string_view(text).substr(start, end - start)) + "\r\n";
    start = end + 1;
  }
  writeBytes("MZRW.INI", bytes);
}

std::string CliSandbox::readFile(std::string_view relative) const {
  return slurp(path(relative));
}

CliRun CliSandbox::run(const std::vector<std::string>& args,
                       const std::vector<std::string>& env,
                       const std::string& binary,
                       const std::string& input) const {
  const std::string inPath = input.empty() ? "/dev/null" : path(input);
  const std::string program = binary.empty() ? cliBinary() : binary;
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string_view text(*entry);
    // Settings from the shell of whoever runs the tests must not leak into the child.
    if (text.starts_with("MZRW_")) continue;
    environment.emplace_back(text);
  }
  environment.push_back("MZRW_HOME=" + root_);
  environment.insert(environment.end(), env.begin(), env.end());

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // The pointers go into the strings of `environment`, so it must not grow after this point.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // Files rather than pipes: the child can write any amount without waiting for a reader.
  const std::string outPath = path(".stdout");
  const std::string errPath = path(".stderr");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error(std::strerror(errno));
  if (pid == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 126 and 127 follow the shell's convention for a command that cannot be run or is not found.
    // _exit leaves the buffers and exit handlers copied from the test process alone.
    if (in < 0 || out < 0 || err < 0 || chdir(root_.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  CliRun result;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status)
                                    : 128 + WTERMSIG(status);
  result.out = slurp(outPath);
  result.err = slurp(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

std::optional<CliRun> CliSandbox::runUnprivileged(
    const std::vector<std::string>& args, std::string& why) const {
  if (geteuid() != 0) return run(args);
  const std::string setpriv = "/usr/bin/setpriv";
  if (access(setpriv.c_str(), X_OK) != 0) {
    why = "setpriv is not installed";
    return std::nullopt;
  }
  namespace fs = std::filesystem;
  // mkdtemp creates the folder for its owner only, so user nobody could not even enter it.
  fs::permissions(root_, fs::perms::all);
  std::vector<std::string> wrapped{"--reuid=65534", "--regid=65534",
                                   "--clear-groups", "--", cliBinary()};
  // The build folder must be open to nobody as well.
  std::vector<std::string> probe = wrapped;
  probe.push_back("--help");
  // --help needs no corpus or settings, so a failure here points to setpriv or to access to the
  // binary, not to the test's own arguments.
  if (run(probe, {}, setpriv).status != 0) {
    why = "user nobody cannot run " + cliBinary();
    return std::nullopt;
  }
  wrapped.insert(wrapped.end(), args.begin(), args.end());
  return run(wrapped, {}, setpriv);
}

}  // namespace mzrw::cli::testing
