// How many worker threads a run can afford. A thread costs address space
// before it holds any result: its stack (8 MiB by default), and the malloc
// arena glibc gives each new thread, a reservation of 64 MiB that an
// address-space limit (ulimit -v) counts in full although little of it is
// ever touched. Fifteen threads reserved about 1 GB, so a search that fit on
// one thread ran out of memory on many. Under such a limit the workers
// therefore share the main malloc arena, their stacks are small, and only
// as many start as leave room for the results.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mzrw::search {

// The stack of a worker thread: the search keeps its buffers on the heap,
// and no frame it nests comes near this.
inline constexpr std::size_t kWorkerStackBytes = std::size_t{1} << 20;

// What one worker takes, sharing the main malloc arena: its stack, its file
// buffer, its share of the result slots and of the results that may wait
// for the merge (8 MiB a thread).
inline constexpr std::uint64_t kWorkerAddressSpace =
    kWorkerStackBytes + (std::uint64_t{12} << 20);

// The workers that take at most a quarter of the address space still free
// under the limit (`limit` and `inUse` in bytes; `limit` 0: none), so that
// the rest stays for the results: `threads` when that many fit, 1 (the
// calling thread alone) when fewer than two do.
unsigned threadsWithinLimit(unsigned threads, std::uint64_t limit,
                            std::uint64_t inUse);

// The same for this process: its RLIMIT_AS and its present size. Under a
// limit, threads started from now on share the main malloc arena (a setting
// of the whole process, which costs a little speed and saves 64 MiB of
// address space a thread).
unsigned threadsWithinAddressLimit(unsigned threads);

}  // namespace mzrw::search
