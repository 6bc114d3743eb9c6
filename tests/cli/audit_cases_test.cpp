// mzrw-cli used the way a newcomer would: paths typed relative to the working
// directory, a mistyped settings file, help after a command name, and Ctrl-C
// once the search is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

constexpr const char* kUsageStart = "Usage: mzrw-cli";

TEST(Help, AfterACommandNameListsEveryOption) {
  CliSandbox box;
  box.writeIni();
  const CliRun whole = box.run({"--help"});
  ASSERT_EQ(whole.status, 0);
  for (const char* flag : {"--kw1", "--dir", "--set", "--then", "--save-work"}) {
    EXPECT_NE(whole.out.find(flag), std::string::npos) << flag;
  }
  for (const char* command : {"kwic", "poskwic", "kwoc"}) {
    const CliRun run = box.run({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_EQ(run.out, whole.out) << command;
  }
}

}  // namespace
}  // namespace mzrw::cli::testing
