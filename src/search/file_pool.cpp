#include "search/file_pool.h"

#include <sched.h>

#include <algorithm>
#include <cassert>
#include <chrono>
#include <utility>

#include "search/thread_budget.h"

namespace mzrw::search {

FilePool::FilePool(unsigned threads, std::size_t count, PoolWindow window,
                   std::function<std::uint64_t(unsigned, std::size_t)> work)
    : count_(count),
      window_{std::max<std::size_t>(window.files, 1), window.bytes},
      wakeBatch_(std::max<std::size_t>(window_.files / 2, 1)),
      work_(std::move(work)),
      done_(std::make_unique<std::atomic<bool>[]>(count)),
      held_(count, 0),
      failures_(count) {
  starts_.reserve(threads);
  threads_.reserve(threads);
  pthread_attr_t attributes;
  if (::pthread_attr_init(&attributes) != 0) return;
  ::pthread_attr_setstacksize(&attributes, kWorkerStackBytes);
  for (unsigned w = 0; w < threads; ++w) {
    starts_.push_back({this, w});
    pthread_t id;
    // No thread to spare (memory or process limits): the files go to the
    // threads that did start, or to the calling thread.
    if (::pthread_create(&id, &attributes, &FilePool::workerEntry,
                         &starts_.back()) != 0)
      break;
    threads_.push_back(id);
  }
  ::pthread_attr_destroy(&attributes);
}

FilePool::~FilePool() {
  cancel();
  for (pthread_t id : threads_) ::pthread_join(id, nullptr);
}

void* FilePool::workerEntry(void* start) {
  const Start& s = *static_cast<const Start*>(start);
  s.pool->workerLoop(s.worker);
  return nullptr;
}

std::size_t FilePool::startable(std::size_t next) const {
  if (cancelled_.load() || next >= count_) return 0;
  const std::size_t released = released_.load();
  if (next <= released) return 1;  // the merge waits for it
  if (heldBytes_.load() >= window_.bytes) return 0;
  const std::size_t end = std::min(released + window_.files, count_);
  return end > next ? end - next : 0;
}

void FilePool::wakeWorkers() {
  { std::lock_guard lock(mutex_); }
  room_.notify_all();
}

void FilePool::runHere(std::size_t index) {
  while (next_.load() <= index && !cancelled_.load()) {
    const std::size_t i = next_++;
    try {
      work_(0, i);
    } catch (...) {
      failures_[i] = std::current_exception();
    }
    done_[i].store(true);
  }
}

void FilePool::workerLoop(unsigned worker) {
  for (;;) {
    std::size_t index = next_.load();
    if (cancelled_.load() || index >= count_) return;
    if (startable(index) == 0) {
      std::unique_lock lock(mutex_);
      ++sleeping_;
      // Looked at again after saying so: a release before this is seen
      // here, one after it sees the sleeper and wakes it.
      while (startable(next_.load()) == 0 && !cancelled_.load() &&
             next_.load() < count_)
        room_.wait(lock);
      --sleeping_;
      continue;
    }
    if (!next_.compare_exchange_weak(index, index + 1)) continue;

    std::uint64_t bytes = 0;
    try {
      bytes = work_(worker, index);
    } catch (...) {
      failures_[index] = std::current_exception();
    }
    held_[index] = bytes;
    heldBytes_ += bytes;
    done_[index].store(true);
    if (waitingFor_.load() == index) {
      { std::lock_guard lock(mutex_); }
      ready_.notify_one();
    }
  }
}

bool FilePool::doneSoon(std::size_t index) const {
  // Longer than a worker takes for a small file, and short beside the time
  // a big file takes: waking up costs more than this on a busy machine.
  // Between looks the processor goes to whoever else is ready, a worker
  // of this run among them.
  constexpr auto kLook = std::chrono::microseconds(1000);
  const auto until = std::chrono::steady_clock::now() + kLook;
  for (;;) {
    for (int k = 0; k < 64; ++k) {
      if (done_[index].load(std::memory_order_acquire)) return true;
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    if (std::chrono::steady_clock::now() >= until) return false;
    ::sched_yield();
  }
}

void FilePool::waitFor(std::size_t index, const std::function<void()>& idle) {
  assert(index < count_);
  if (threads_.empty()) runHere(index);
  if (!doneSoon(index)) {
    waitingFor_.store(index);
    std::unique_lock lock(mutex_);
    while (!done_[index].load()) {
      // A file nobody has started needs a worker awake.
      if (next_.load() <= index && sleeping_.load() > 0) room_.notify_all();
      if (ready_.wait_for(lock, std::chrono::milliseconds(5)) ==
              std::cv_status::timeout &&
          !done_[index].load()) {
        lock.unlock();
        idle();
        lock.lock();
      }
    }
    waitingFor_.store(SIZE_MAX);
  }
  // Written before the file was marked done, and only read here.
  if (std::exception_ptr failure = std::exchange(failures_[index], nullptr))
    std::rethrow_exception(failure);
}

void FilePool::release(std::size_t index) {
  std::size_t released = released_.load();
  std::uint64_t freed = 0;
  for (; released <= index && released < count_; ++released)
    freed += std::exchange(held_[released], 0);
  heldBytes_ -= freed;
  released_.store(released);
  // Sleeping workers wake for a batch of files, not for each one; the file
  // the merge needs next always wakes them.
  if (sleeping_.load() == 0) return;
  const std::size_t next = next_.load();
  const std::size_t room = startable(next);
  if (room >= wakeBatch_ || (room > 0 && next == released)) wakeWorkers();
}

void FilePool::cancel() {
  cancelled_.store(true);
  wakeWorkers();
}

}  // namespace mzrw::search
