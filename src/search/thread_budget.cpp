/*
 * Cuts a wanted number of worker threads down to what the address-space limit of the process
 * leaves room for.
 */
#include "search/thread_budget.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace mzrw::search {

namespace {

// The size of this process's address space (VmSize), 0 when unknown.
std::uint64_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages)) return 0;
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  return pages * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096);
}

}  // namespace

unsigned threadsWithinLimit(unsigned threads, std::uint64_t limit,
                            std::uint64_t inUse) {
  if (limit == 0 || threads <= 1) return threads;
  const std::uint64_t free = limit > inUse ? limit - inUse : 0;
  // With a limit of 1024 MiB and 400 MiB in use, 624 MiB are free, a quarter is 156, and at 13 MiB
  // a worker 12 fit.
  const std::uint64_t fit = free / 4 / kWorkerAddressSpace;
  if (fit < 2) return 1;
  // Compared in 64 bits before the cast, so a huge fit cannot wrap to a small count.
  return fit < threads ? static_cast<unsigned>(fit) : threads;
}

unsigned threadsWithinAddressLimit(unsigned threads) {
  struct rlimit limit {};
  if (threads <= 1 || ::getrlimit(RLIMIT_AS, &limit) != 0 ||
      limit.rlim_cur == RLIM_INFINITY)
    return threads;
  ::mallopt(M_ARENA_MAX, 1);
  return threadsWithinLimit(threads, static_cast<std::uint64_t>(limit.rlim_cur),
                            addressSpaceInUse());
}

}  // namespace mzrw::search
