// mzrw-cli on inputs that would never end or would not fit: devices and
// FIFOs named as work files, bytes after a work file's end, and memory
// running out. Each is an error or a warning that says what is wrong, never
// a hang or an abort.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <algorithm>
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

// Lines written while the search ran are taken back from standard output,
// at limits where memory runs out after many megabytes of lines.
TEST_P(Memory, RunningOutWritesNothingToStandardOutput) {
  CliSandbox box;
  std::string line;
  for (int i = 0; i < 40; ++i) line += "e ";
  line += "\r\n";
  std::string text;
  for (int i = 0; i < 5000; ++i) text += line;
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"}) {
    box.writeBytes(std::string("corpus/") + name, text);
  }
  box.writeIni();
  bool ranOut = false;
  for (const char* limit : {"80000", "100000", "120000"}) {
    const CliRun run = box.run(
        {"-c", std::string("ulimit -v ") + limit + " && exec \"$0\" \"$@\"", cliBinary(),
         "kwic", "--dir", "D:\\", "--kw1", "e", "--max-lines", "-1", "--encoding", "cp932",
         "--threads", GetParam()},
        {}, "/bin/sh");
    if (run.err.find("AddressSanitizer") != std::string::npos) {
      GTEST_SKIP() << "a sanitizer build cannot run under a memory limit";
    }
    if (run.status == 0) continue;
    ranOut = true;
    EXPECT_EQ(run.status, 2) << limit << " " << run.err;
    EXPECT_EQ(run.out.size(), 0u) << limit << " " << run.err;
  }
  EXPECT_TRUE(ranOut);
}

INSTANTIATE_TEST_SUITE_P(Threads, Memory, ::testing::Values("1", "4"));

// A corpus of 260,000 hits under limits of address space from just above
// what the search alone needs (found by halving) up to enough for the step:
// at every limit the run writes the whole result or nothing, with the
// error. Where only the large blocks fail, rows used to go missing quietly.
class StepMemory : public ::testing::TestWithParam<std::vector<std::string>> {
 protected:
  void SetUp() override {
    // Long words between the hits make a row longer than its line, so that
    // the step needs more than the search.
    std::string line;
    for (int i = 0; i < 4; ++i) line += "e " + std::string(30, 'x') + " ";
    line += "\r\n";
    std::string text;
    for (int i = 0; i < 65000; ++i) text += line;
    box_.writeBytes("corpus/A.TXT", text);
    box_.writeIni("[Setting]\nExtractionWord=e\n[PositionedZuviv]\npos1=1\n"
                  "[Sort]\nMaxLine16=-1\n");
  }

  CliRun underLimit(long kilobytes, const std::vector<std::string>& steps) const {
    std::vector<std::string> args{"-c", "ulimit -v " + std::to_string(kilobytes) +
                                             " && exec \"$0\" \"$@\"",
                                  cliBinary(), "kwic", "--dir", "D:\\", "--kw1", "e",
                                  "--max-lines", "-1", "--threads", "1", "--output",
                                  "OUT.TXT", "--save", "SAVED.TXT"};
    for (const std::string& step : steps) {
      args.push_back("--then");
      args.push_back(step);
    }
    return box_.run(args, {}, "/bin/sh");
  }

  // The smallest limit, to 2 MB, under which the search alone goes through;
  // the same for every step.
  long searchLimit() const {
    static long found = 0;
    if (found != 0) return found;
    long fails = 16000;
    long passes = 400000;
    while (passes - fails > 2048) {
      const long middle = (fails + passes) / 2;
      (underLimit(middle, {}).status == 0 ? passes : fails) = middle;
    }
    found = passes;
    return found;
  }

  CliSandbox box_;
};

TEST_P(StepMemory, RunningOutIsAnErrorAndNothingIsWritten) {
  const CliRun whole = underLimit(1000000, GetParam());
  if (whole.err.find("Sanitizer") != std::string::npos) {
    GTEST_SKIP() << "a sanitizer build cannot run under a memory limit";
  }
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string wholeOutput = box_.readFile("OUT.TXT");
  const std::string wholeSaved = box_.readFile("SAVED.TXT");
  bool ranOut = false;
  for (long limit = searchLimit(); limit < 1000000; limit += 4096) {
    box_.writeBytes("OUT.TXT", "old");
    box_.writeBytes("SAVED.TXT", "old");
    const CliRun run = underLimit(limit, GetParam());
    if (run.status == 0) {
      EXPECT_EQ(box_.readFile("OUT.TXT"), wholeOutput) << limit;
      EXPECT_EQ(box_.readFile("SAVED.TXT"), wholeSaved) << limit;
      break;
    }
    ranOut = true;
    EXPECT_EQ(run.status, 2) << limit << " " << run.err;
    EXPECT_TRUE(std::regex_match(
        run.err, std::regex("mzrw-cli: out of memory after [0-9][0-9,]* lines\n")))
        << limit << " " << run.err;
    EXPECT_EQ(box_.readFile("OUT.TXT"), "old") << limit;
    EXPECT_EQ(box_.readFile("SAVED.TXT"), "old") << limit;
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_TRUE(ranOut);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StepMemory,
    ::testing::Values(std::vector<std::string>{"tsv"}, std::vector<std::string>{"refine-range"}),
    [](const auto& info) {
      std::string name;
      for (char c : info.param.front()) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// Every thread reserves address space before it holds a line (its stack and
// its malloc arena): a run on many threads takes fewer where an address-space
// limit leaves no room for them, and gives the output of one thread.
TEST(ThreadMemory, ALimitThatOneThreadFitsFitsManyThreads) {
  CliSandbox box;
  std::string line;
  for (int i = 0; i < 10; ++i) line += "e ";
  line += "\r\n";
  std::string text;
  for (int i = 0; i < 2000; ++i) text += line;
  for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT"}) {
    box.writeBytes(std::string("corpus/") + name, text);
  }
  box.writeIni();
  const auto run = [&box](const char* threads) {
    return box.run({"-c", "ulimit -v 100000 && exec \"$0\" \"$@\"", cliBinary(),
                    "kwic", "--dir", "D:\\", "--kw1", "e", "--max-lines", "-1",
                    "--threads", threads, "--encoding", "cp932"},
                   {}, "/bin/sh");
  };
  const CliRun one = run("1");
  if (one.err.find("AddressSanitizer") != std::string::npos) {
    GTEST_SKIP() << "a sanitizer build cannot run under a memory limit";
  }
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 80000 + 4);
  for (const char* threads : {"2", "16", "64"}) {
    const CliRun many = run(threads);
    EXPECT_EQ(many.status, 0) << threads << ": " << many.err;
    EXPECT_TRUE(many.out == one.out) << threads;
  }
}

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
