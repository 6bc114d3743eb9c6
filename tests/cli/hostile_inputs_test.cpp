// mzrw-cli on inputs that would never end or would not fit: devices and
// FIFOs named as work files, bytes after a work file's end, and memory
// running out. Each is an error or a warning that says what is wrong, never
// a hang or an abort.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

class Memory : public ::testing::TestWithParam<const char*> {};

// On one thread and on several: memory running out on a worker thread is
// carried to the run, not an abort. Lines may not have reached the result
// set yet when it happens.
TEST_P(Memory, RunningOutIsAnErrorWithTheLinesHeldAndStatusTwo) {
  CliSandbox box;
  // 800,000 hits of "e", some 100 MB of result lines, under a limit of
  // 48 MB of address space.
  std::string line;
  for (int i = 0; i < 40; ++i) line += "e ";
  line += "\r\n";
  std::string text;
  for (int i = 0; i < 5000; ++i) text += line;
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"}) {
    box.writeBytes(std::string("corpus/") + name, text);
  }
  box.writeIni();
  box.writeBytes("OUT.TXT", "old");
  const CliRun run = box.run(
      {"-c", "ulimit -v 48000 && exec \"$0\" \"$@\"", cliBinary(), "kwic",
       "--dir", "D:\\", "--kw1", "e", "--max-lines", "-1", "--threads",
       GetParam(), "--output", "OUT.TXT"},
      {}, "/bin/sh");
  if (run.err.find("AddressSanitizer") != std::string::npos) {
    GTEST_SKIP() << "a sanitizer build cannot run under a memory limit";
  }
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_TRUE(std::regex_match(
      run.err, std::regex("mzrw-cli: out of memory after [0-9][0-9,]* lines\n")))
      << run.err;
  EXPECT_EQ(box.readFile("OUT.TXT"), "old");
}

INSTANTIATE_TEST_SUITE_P(Threads, Memory, ::testing::Values("1", "4"));

TEST(WorkFiles, ThatAreNoRegularFilesAreRefusedAtOnce) {
  CliSandbox box;
  box.writeIni();
  const std::string fifo = box.path("PIPE");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {std::string("/dev/zero"), fifo}) {
    const CliRun run = box.run({"open", path});
    EXPECT_EQ(run.status, 2) << path;
    EXPECT_EQ(run.err, "mzrw-cli: " + path + ": Not a regular file\n");
  }
}

TEST(WorkFiles, WithBytesAfterTheirEndLoadWithAWarning) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeIni("[Options]\nNoSeparator=1\n");
  const CliRun saved =
      box.run({"kwic", "--dir", "D:\\", "--kw1", "abc", "--save-work", "W.MZW"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  box.writeBytes("W.MZW", box.readFile("W.MZW") + "trailing");
  const CliRun run = box.run({"open", "W.MZW"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, saved.out);
  EXPECT_EQ(run.err,
            "mzrw-cli: W.MZW: 8 bytes after the end of the work file, not read\n");
}

}  // namespace
}  // namespace mzrw::cli::testing
