#include "search/file_pool.h"

#include <chrono>
#include <system_error>
#include <utility>

namespace mzrw::search {

FilePool::FilePool(unsigned threads, std::size_t count, std::size_t ahead,
                   std::function<void(unsigned, std::size_t)> work)
    : count_(count),
      ahead_(ahead),
      work_(std::move(work)),
      done_(count, 0),
      failures_(count) {
  threads_.reserve(threads);
  for (unsigned w = 0; w < threads; ++w) {
    try {
      threads_.emplace_back([this, w] { workerLoop(w); });
    } catch (const std::system_error&) {
      // No thread to spare (memory or process limits): the files go to the
      // threads that did start, or to the calling thread.
      break;
    }
  }
}

void FilePool::runHere(std::size_t index) {
  while (next_ <= index && !cancelled_) {
    const std::size_t i = next_++;
    try {
      work_(0, i);
    } catch (...) {
      failures_[i] = std::current_exception();
    }
    done_[i] = 1;
  }
}

FilePool::~FilePool() {
  cancel();
  for (std::thread& t : threads_) t.join();
}

void FilePool::workerLoop(unsigned worker) {
  for (;;) {
    std::size_t index;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] {
        return cancelled_ || next_ >= count_ || next_ < released_ + ahead_;
      });
      if (cancelled_ || next_ >= count_) return;
      index = next_++;
    }
    std::exception_ptr failure;
    try {
      work_(worker, index);
    } catch (...) {
      failure = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      done_[index] = 1;
      failures_[index] = std::move(failure);
    }
    changed_.notify_all();
  }
}

void FilePool::waitFor(std::size_t index, const std::function<void()>& idle) {
  std::unique_lock lock(mutex_);
  if (threads_.empty()) runHere(index);
  while (!done_[index]) {
    changed_.wait_for(lock, std::chrono::milliseconds(5),
                      [this, index] { return done_[index] != 0; });
    if (done_[index]) break;
    lock.unlock();
    idle();
    lock.lock();
  }
  if (std::exception_ptr failure = std::exchange(failures_[index], nullptr)) {
    lock.unlock();
    std::rethrow_exception(failure);
  }
}

void FilePool::release(std::size_t index) {
  {
    std::lock_guard lock(mutex_);
    if (index + 1 > released_) released_ = index + 1;
  }
  changed_.notify_all();
}

void FilePool::cancel() {
  {
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  changed_.notify_all();
}

}  // namespace mzrw::search
