// Where mzrw-cli writes when the file it is given is not a plain file of its
// own: a FIFO, /dev/null, /dev/stdout into a pipe or a file a shell
// redirects to, a write-protected file.
// None of them is replaced; each gets the bytes or refuses as it should.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli_harness.h"
#include "platform/fifo_reader.h"

namespace mzrw::cli::testing {
namespace {

constexpr const char* kBare =
    "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n";

struct WriteFlag {
  const char* name;
  const char* flag;
};

void PrintTo(const WriteFlag& c, std::ostream* os) { *os << c.name; }

// The run's arguments with `flag target` added; --save-work and --save
// write the stored bytes, --output the same with --encoding cp932.
std::vector<std::string> writingTo(const std::string& flag,
                                   const std::string& target) {
  return {"kwic", "--dir", "D:\\", "--kw1", "abc", "--encoding", "cp932",
          flag,   target};
}

CliSandbox& withCorpus(CliSandbox& box) {
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeIni(kBare);
  return box;
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return st.st_mode;
}

// The run that writes with `flag` to a plain new file, and the file's bytes:
// what every special target must receive.
struct PlainWrite {
  CliRun run;
  std::string bytes;
};

PlainWrite writeToAPlainFile(const CliSandbox& box, const std::string& flag) {
  box.writeBytes("PLAIN.OUT", "");
  PlainWrite plain{box.run(writingTo(flag, "PLAIN.OUT")), {}};
  plain.bytes = box.readFile("PLAIN.OUT");
  EXPECT_EQ(plain.run.status, 0) << plain.run.err;
  EXPECT_FALSE(plain.bytes.empty());
  return plain;
}

class EveryWriteFlag : public ::testing::TestWithParam<WriteFlag> {};

TEST_P(EveryWriteFlag, KeepsAFifoAndGivesItsReaderTheBytes) {
  CliSandbox box;
  withCorpus(box);
  const std::string flag = GetParam().flag;
  const std::string expected = writeToAPlainFile(box, flag).bytes;
  ASSERT_FALSE(expected.empty());

  const std::string fifo = box.path("PIPE");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  CliRun run;
  const std::string read =
      mzrw::testing::readFifoDuring(fifo, [&] { run = box.run(writingTo(flag, fifo)); });
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read, expected);
  EXPECT_TRUE(S_ISFIFO(modeOf(fifo)));
}

// Runs mzrw-cli with `args` under `shell` in a private mount namespace with
// a /dev of its own holding only null and stdout, so that a fault could
// never replace the machine's. `shell` runs "$0" "$@" as the command.
// Status 99: the namespace could not be made.
CliRun runWithPrivateDev(const CliSandbox& box, const std::string& shell,
                         const std::vector<std::string>& args) {
  const std::string script =
      "mount -t tmpfs none /dev && mknod -m 666 /dev/null c 1 3 &&\n"
      "ln -s /proc/self/fd/1 /dev/stdout || exit 99\n" +
      shell;
  std::vector<std::string> all{"-m", "/bin/bash", "-c", script, cliBinary()};
  all.insert(all.end(), args.begin(), args.end());
  return box.run(all, {}, "/usr/bin/unshare");
}

bool canMakePrivateDev(const CliSandbox& box, std::string& why) {
  if (::geteuid() != 0) {
    why = "a private /dev needs root";
    return false;
  }
  const CliRun probe = runWithPrivateDev(box, "true", {});
  why = probe.err;
  return probe.status == 0;
}

TEST_P(EveryWriteFlag, KeepsDevNullADevice) {
  CliSandbox box;
  withCorpus(box);
  std::string why;
  if (!canMakePrivateDev(box, why)) GTEST_SKIP() << why;
  const CliRun run = runWithPrivateDev(
      box, "\"$0\" \"$@\"; status=$?; stat -c %F /dev/null; exit $status",
      writingTo(GetParam().flag, "/dev/null"));
  EXPECT_EQ(run.status, 0) << run.err;
  // --save and --save-work print the lines as well.
  EXPECT_TRUE(run.out.ends_with("character special file\n")) << run.out;
}

// As root the test runs in a private /dev: the old writer replaced the link
// /dev/stdout itself. Anyone else cannot replace it at all.
TEST_P(EveryWriteFlag, PrintsThroughDevStdoutIntoAPipe) {
  CliSandbox box;
  withCorpus(box);
  const PlainWrite plain = writeToAPlainFile(box, GetParam().flag);
  ASSERT_EQ(plain.run.status, 0);
  const std::string pipeline = "set -o pipefail; \"$0\" \"$@\" | cat";
  const std::vector<std::string> args =
      writingTo(GetParam().flag, "/dev/stdout");
  CliRun run;
  if (::geteuid() == 0) {
    std::string why;
    if (!canMakePrivateDev(box, why)) GTEST_SKIP() << why;
    run = runWithPrivateDev(box, pipeline, args);
  } else {
    std::vector<std::string> all{"-c", pipeline, cliBinary()};
    all.insert(all.end(), args.begin(), args.end());
    run = box.run(all, {}, "/bin/bash");
  }
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string printed = GetParam().flag == std::string("--output")
                                  ? ""
                                  : plain.run.out;
  EXPECT_EQ(run.out, plain.bytes + printed);
}

// A name for one of the run's own descriptors is written as a shell
// redirect is: through the descriptor, where its position stands, so what
// the shell put before and after stays.
TEST_P(EveryWriteFlag, WritesThroughAnOpenDescriptorAsAShellRedirectDoes) {
  CliSandbox box;
  withCorpus(box);
  const PlainWrite plain = writeToAPlainFile(box, GetParam().flag);
  const std::string& bytes = plain.bytes;
  ASSERT_FALSE(bytes.empty());
  // --save and --save-work print the lines after writing the file.
  const std::string printed = GetParam().flag == std::string("--output") ? "" : plain.run.out;
  struct Case {
    const char* target;
    const char* shell;  // runs "$0" "$@"; the result is in file F
    std::string expected;
  };
  const Case cases[] = {
      {"/dev/stdout", "echo H > F; \"$0\" \"$@\" >> F", "H\n" + bytes + printed},
      {"/dev/stdout", "{ echo H; \"$0\" \"$@\"; echo T; } > F", "H\n" + bytes + printed + "T\n"},
      {"/dev/stderr", "echo H > F; \"$0\" \"$@\" 2>> F >/dev/null", "H\n" + bytes},
      {"/proc/self/fd/3", "echo H > F; \"$0\" \"$@\" 3>> F >/dev/null", "H\n" + bytes},
      {"/proc/thread-self/fd/3", "echo H > F; \"$0\" \"$@\" 3>> F >/dev/null", "H\n" + bytes},
      {"/dev/fd/3", "{ echo H; \"$0\" \"$@\" 3>&1 >/dev/null; echo T; } > F",
       "H\n" + bytes + "T\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> all{"-c", c.shell, cliBinary()};
    const std::vector<std::string> args = writingTo(GetParam().flag, c.target);
    all.insert(all.end(), args.begin(), args.end());
    const CliRun run = box.run(all, {}, "/bin/bash");
    EXPECT_EQ(run.status, 0) << c.shell << ": " << run.err;
    EXPECT_EQ(box.readFile("F"), c.expected) << c.shell;
  }
}

TEST(WriteFlags, ADescriptorOpenOnlyForReadingIsRefused) {
  CliSandbox box;
  withCorpus(box);
  box.writeBytes("F", "kept");
  const CliRun run = box.run({"-c", "\"$0\" \"$@\" 3< F", cliBinary(), "kwic", "--dir", "D:\\",
                              "--kw1", "abc", "--output", "/dev/fd/3"},
                             {}, "/bin/bash");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzrw-cli: /dev/fd/3: Bad file descriptor\n");
  EXPECT_EQ(box.readFile("F"), "kept");
}

// As an ordinary user a file of mode 444 is refused and stays; root, who
// may write to it, replaces it and the mode stays.
TEST_P(EveryWriteFlag, KeepsAWriteProtectedFileFromAnOrdinaryUser) {
  CliSandbox box;
  withCorpus(box);
  const std::string target = box.path("KEPT.OUT");
  box.writeBytes("KEPT.OUT", "old");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  std::vector<std::string> args = writingTo(GetParam().flag, "KEPT.OUT");
  std::string binary;
  if (::geteuid() == 0) {
    // Let nobody into the sandbox: the folder itself would allow the write.
    ASSERT_EQ(::chmod(box.root().c_str(), 0777), 0);
    args.insert(args.begin(), {"--reuid=nobody", "--regid=nogroup",
                               "--clear-groups", cliBinary()});
    binary = "/usr/bin/setpriv";
  }
  const CliRun run = box.run(args, {}, binary);
  if (run.status == 127 || run.err.starts_with("setpriv")) {
    GTEST_SKIP() << "cannot run as nobody here: " << run.err;
  }
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "mzrw-cli: KEPT.OUT: Permission denied\n");
  EXPECT_EQ(box.readFile("KEPT.OUT"), "old");
  EXPECT_EQ(modeOf(target) & 07777, 0444u);

  if (::geteuid() != 0) return;
  const CliRun asRoot = box.run(writingTo(GetParam().flag, "KEPT.OUT"));
  EXPECT_EQ(asRoot.status, 0) << asRoot.err;
  EXPECT_NE(box.readFile("KEPT.OUT"), "old");
  EXPECT_EQ(modeOf(target) & 07777, 0444u);
}

INSTANTIATE_TEST_SUITE_P(
    SpecialTargets, EveryWriteFlag,
    ::testing::Values(WriteFlag{"Output", "--output"}, WriteFlag{"Save", "--save"},
                      WriteFlag{"SaveWork", "--save-work"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::cli::testing
