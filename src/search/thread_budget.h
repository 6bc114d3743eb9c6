// How many worker threads a run can afford. A thread costs address space
// before it holds any result: its stack, and the malloc arena glibc gives
// each new thread, a reservation of 64 MiB that an address-space limit
// (ulimit -v) counts in full although little of it is ever touched. Fifteen
// threads reserve about 1 GB, so a search that fits on one thread could run
// out of memory on many.
#pragma once

#include <cstddef>
#include <cstdint>

namespace mzrw::search {

// The stack of a worker thread: the search keeps its buffers on the heap,
// and no frame it nests comes near this.
inline constexpr std::size_t kWorkerStackBytes = std::size_t{1} << 20;

// What one worker reserves on top of the results it holds: its stack, its
// malloc arena and its file buffer.
inline constexpr std::uint64_t kWorkerAddressSpace =
    kWorkerStackBytes + (std::uint64_t{64} << 20) + (std::uint64_t{1} << 20);

// The workers that leave at least half of the address space still free
// under the limit (`limit` and `inUse` in bytes; `limit` 0: none) to the
// results: `threads` when that many fit, 1 (the calling thread alone) when
// fewer than two do.
unsigned threadsWithinLimit(unsigned threads, std::uint64_t limit,
                            std::uint64_t inUse);

// The same for this process: its RLIMIT_AS and its present size.
unsigned threadsWithinAddressLimit(unsigned threads);

}  // namespace mzrw::search
