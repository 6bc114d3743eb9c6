#include "search/engine_options.h"

#include <sched.h>

#include <thread>

namespace mzrw::search {

unsigned effectiveThreads(unsigned threads) {
  if (threads != 0) return threads;
  // The cores this process may run on (taskset, cgroup cpusets), not all the
  // machine has: more threads than that only take turns.
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
    const int count = CPU_COUNT(&allowed);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

}  // namespace mzrw::search
