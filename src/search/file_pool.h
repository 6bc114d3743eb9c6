// Worker threads that search target files in any order while the calling
// thread takes the results in file order. Only the calling thread pumps.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mzrw::search {

class FilePool {
 public:
  // work(worker, index) runs on worker `worker` (0 .. threads - 1) for every
  // index below `count`, at most `ahead` files past the first not yet
  // released, so that results waiting for the merge stay few.
  FilePool(unsigned threads, std::size_t count, std::size_t ahead,
           std::function<void(unsigned, std::size_t)> work);
  ~FilePool();  // cancels what has not started and joins
  FilePool(const FilePool&) = delete;
  FilePool& operator=(const FilePool&) = delete;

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
  void workerLoop(unsigned worker);
  // Without any worker thread: the work up to `index`, on the calling
  // thread as worker 0.
  void runHere(std::size_t index);

  const std::size_t count_;
  const std::size_t ahead_;
  std::function<void(unsigned, std::size_t)> work_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<char> done_;
  std::vector<std::exception_ptr> failures_;
  std::size_t next_ = 0;
  std::size_t released_ = 0;
  bool cancelled_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace mzrw::search
