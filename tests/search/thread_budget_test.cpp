#include "search/thread_budget.h"

#include <sched.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "search/engine_options.h"

namespace mzrw::search {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

TEST(ThreadBudget, TakeAQuarterOfTheFreeAddressSpaceAtMost) {
  struct Case {
    unsigned threads;
    std::uint64_t limit;
    std::uint64_t inUse;
    unsigned expected;
  };
  const Case cases[] = {
      {15, 0, 50 * kMiB, 15},                        // no limit
      {15, 100000 * kMiB, 50 * kMiB, 15},            // room for all
      {1, 60 * kMiB, 50 * kMiB, 1},                  // one asks for none
      {15, 100 * kMiB, 50 * kMiB, 1},                // no room for one
      {15, 50 * kMiB, 80 * kMiB, 1},                 // already over
      {15, 50 * kMiB + 8 * kWorkerAddressSpace, 50 * kMiB, 2},
      {15, 50 * kMiB + 8 * kWorkerAddressSpace - 1, 50 * kMiB, 1},
      {15, 50 * kMiB + 40 * kWorkerAddressSpace, 50 * kMiB, 10},
      {4, 50 * kMiB + 40 * kWorkerAddressSpace, 50 * kMiB, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(threadsWithinLimit(c.threads, c.limit, c.inUse), c.expected)
        << c.threads << " threads, limit " << c.limit << ", in use " << c.inUse;
  }
}

// The default is one thread per core the process may run on, so that a run
// under taskset uses the cores it was given.
TEST(ThreadBudget, TheDefaultFollowsTheCpuAffinity) {
  cpu_set_t before;
  ASSERT_EQ(::sched_getaffinity(0, sizeof before, &before), 0);
  EXPECT_EQ(effectiveThreads(0), static_cast<unsigned>(CPU_COUNT(&before)));
  int first = 0;
  while (!CPU_ISSET(first, &before)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned pinned = effectiveThreads(0);
  ::sched_setaffinity(0, sizeof before, &before);
  EXPECT_EQ(pinned, 1u);
  EXPECT_EQ(effectiveThreads(7), 7u);
}

}  // namespace
}  // namespace mzrw::search
