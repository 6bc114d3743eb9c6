// --then sort with keys 2 and 3 from the settings file.
#include <gtest/gtest.h>

#include <string>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

TEST(SortKeysCli, SortsByTheFurtherKeysAndRefusesABadOne) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "k b 1 y\nk a 9 y\nk b 2 z\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nXsize=30\nMae=0\n");
  const CliRun one = box.run({"kwic", "--kw1", "k", "--file", "A.TXT", "--then", "sort"});
  ASSERT_EQ(one.status, 0) << one.err;
  const CliRun three =
      box.run({"kwic", "--kw1", "k", "--file", "A.TXT", "--set", "Sort/Key2=2", "--set",
               "Sort/Key2Ascending=0", "--then", "sort"});
  ASSERT_EQ(three.status, 0) << three.err;
  // R1 up, then R2 down: a 9 (line 2), b 2 (line 3), b 1 (line 1).
  std::string order;
  for (std::size_t at = 0; (at = three.out.find(" | ", at)) != std::string::npos; at += 3)
    order += three.out[at - 1];
  EXPECT_EQ(order, "231") << three.out;
  EXPECT_NE(one.out, three.out);

  const CliRun bad = box.run(
      {"kwic", "--kw1", "k", "--file", "A.TXT", "--set", "Sort/Key2=R1", "--then", "sort"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("Sort/Key2=R1"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace mzrw::cli::testing
