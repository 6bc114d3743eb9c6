#include "search/file_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace mzrw::search {
namespace {

// Runs `count` files through a pool the way the merge does and records how
// far ahead of the merge each file started.
struct Merged {
  std::vector<int> runs;
  std::size_t furthestAhead = 0;
  std::uint64_t mostHeld = 0;
};

Merged mergeAll(std::size_t count, unsigned threads, PoolWindow window,
                std::uint64_t bytesEach = 1) {
  Merged merged;
  {
    std::vector<int>& runs = merged.runs;
    runs.assign(count, 0);
    std::atomic<std::size_t> released{0};
    std::atomic<std::uint64_t> held{0};
    std::atomic<std::size_t> ahead{0};
    std::atomic<std::uint64_t> heldPeak{0};
    FilePool pool(threads, count, window,
                  [&](unsigned, std::size_t i) -> std::uint64_t {
                    ++runs[i];
                    const std::size_t a = i - released.load();
                    for (std::size_t seen = ahead.load(); a > seen &&
                         !ahead.compare_exchange_weak(seen, a);) {
                    }
                    const std::uint64_t h = held.load();
                    for (std::uint64_t seen = heldPeak.load(); h > seen &&
                         !heldPeak.compare_exchange_weak(seen, h);) {
                    }
                    held += bytesEach;
                    return bytesEach;
                  });
    for (std::size_t i = 0; i < count; ++i) {
      pool.waitFor(i, [] {});
      held -= bytesEach;
      released = i + 1;
      pool.release(i);
    }
    merged.furthestAhead = ahead.load();
    merged.mostHeld = heldPeak.load();
  }
  return merged;
}

TEST(FilePool, RunsEveryFileOnceWithinItsWindow) {
  struct Case {
    unsigned threads;
    std::size_t count;
    PoolWindow window;
  };
  const Case cases[] = {
      {0, 50, {4, UINT64_MAX}},      // no worker: all on the calling thread
      {1, 1, {1, UINT64_MAX}},
      {3, 3000, {1, UINT64_MAX}},    // one file at a time
      {4, 20000, {64, UINT64_MAX}},
      {8, 20000, {256, UINT64_MAX}},
      {16, 300, {1024, UINT64_MAX}},  // more window than files
  };
  for (const Case& c : cases) {
    const Merged merge = mergeAll(c.count, c.threads, c.window);
    for (std::size_t i = 0; i < c.count; ++i)
      ASSERT_EQ(merge.runs[i], 1) << c.threads << " threads, file " << i;
    EXPECT_LT(merge.furthestAhead, c.window.files) << c.threads << " threads";
  }
}

TEST(FilePool, WhatWaitsForTheMergeStaysWithinTheByteWindow) {
  // Each result holds 100 bytes; no more than 1,000 may wait, whatever the
  // file window allows, and the file the merge needs always starts.
  const Merged merge = mergeAll(5000, 6, {512, 1000}, 100);
  EXPECT_LE(merge.mostHeld, 1000u + 6 * 100u);
  const Merged huge = mergeAll(200, 4, {512, 10}, 1000);
  for (int runs : huge.runs) EXPECT_EQ(runs, 1);
}

TEST(FilePool, WhatAFileThrewIsThrownToTheMergeAtThatFile) {
  for (unsigned threads : {0u, 5u}) {
    FilePool pool(threads, 100, {16, UINT64_MAX},
                  [](unsigned, std::size_t i) -> std::uint64_t {
                    if (i == 37) throw std::runtime_error("file 37");
                    return 0;
                  });
    for (std::size_t i = 0; i < 37; ++i) {
      pool.waitFor(i, [] {});
      pool.release(i);
    }
    EXPECT_THROW(pool.waitFor(37, [] {}), std::runtime_error) << threads;
    pool.cancel();
  }
}

}  // namespace
}  // namespace mzrw::search
