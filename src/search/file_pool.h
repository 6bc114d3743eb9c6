// Worker threads that search target files in any order while the calling
// thread takes the results in file order. Only the calling thread pumps.
//
// The hand-off wakes only the thread that must act: a worker wakes the
// calling thread only when it finishes the file that thread waits for, and
// the calling thread wakes sleeping workers only once a batch of files may
// start, so that many small files do not cost a wake-up each.
#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mzrw::search {

// How far the workers may run ahead of the first file not yet released.
struct PoolWindow {
  std::size_t files = 1;
  // Bytes the finished files waiting for the merge may hold; the first file
  // not yet released may always start.
  std::uint64_t bytes = UINT64_MAX;
};

class FilePool {
 public:
  // work(worker, index) runs on worker `worker` (0 .. threads - 1) for every
  // index below `count`, within `window`, and returns the bytes its result
  // holds until released. Fewer workers run when the system cannot start
  // them (memory or process limits); none at all: every file is searched on
  // the calling thread, in waitFor.
  FilePool(unsigned threads, std::size_t count, PoolWindow window,
           std::function<std::uint64_t(unsigned, std::size_t)> work);
  ~FilePool();  // cancels what has not started and joins
  FilePool(const FilePool&) = delete;
  FilePool& operator=(const FilePool&) = delete;

  // The workers that started.
  unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

  // Blocks until file `index` is done, calling `idle` on this thread about
  // every few milliseconds while it waits. What the work for that file
  // threw (memory running out, say) is thrown again here, on the calling
  // thread, instead of ending the program.
  void waitFor(std::size_t index, const std::function<void()>& idle);
  // The caller is done with file `index` and all before it.
  void release(std::size_t index);
  // No further file starts.
  void cancel();

 private:
  struct Start {
    FilePool* pool;
    unsigned worker;
  };
  static void* workerEntry(void* start);
  void workerLoop(unsigned worker);
  // Without any worker thread: the work up to `index`, on the calling
  // thread as worker 0.
  void runHere(std::size_t index);
  // Files a worker may start once `next` is claimed up to.
  std::size_t startable(std::size_t next) const;
  void wakeWorkers();
  // True when file `index` is done or becomes done within a moment.
  bool doneSoon(std::size_t index) const;

  const std::size_t count_;
  const PoolWindow window_;
  const std::size_t wakeBatch_;
  std::function<std::uint64_t(unsigned, std::size_t)> work_;
  // Claiming a file, finishing it and releasing it take no lock: with many
  // small files a lock and a wake-up each would cost more than the search.
  // The mutex only guards going to sleep and waking up; each side publishes
  // its step before it looks whether the other sleeps.
  std::mutex mutex_;
  std::condition_variable room_;   // sleeping workers
  std::condition_variable ready_;  // the calling thread, waiting for a file
  std::unique_ptr<std::atomic<bool>[]> done_;
  std::vector<std::uint64_t> held_;  // written before done_, read after
  std::vector<std::exception_ptr> failures_;  // the same
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> released_{0};
  std::atomic<std::uint64_t> heldBytes_{0};
  std::atomic<std::size_t> waitingFor_{SIZE_MAX};
  std::atomic<unsigned> sleeping_{0};
  std::atomic<bool> cancelled_{false};
  std::vector<Start> starts_;
  std::vector<pthread_t> threads_;
};

}  // namespace mzrw::search
