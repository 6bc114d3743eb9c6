#include "platform/temporary_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace mzrw::platform {
namespace {

enum SlotState : int { kFree = 0, kFilling = 1, kReady = 2 };

// A few writers at once at most (a settings flush during a save, say); the
// handlers read the slots without locks, so they are plain arrays.
constexpr std::size_t kSlots = 8;

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

constinit std::array<Slot, kSlots> gSlots{};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void onTerminatingSignal(int signal) { endBySignal(signal); }

}  // namespace

int rememberTemporaryFile(std::string_view path) {
  if (path.empty() || path.size() >= PATH_MAX) return -1;
  for (std::size_t i = 0; i < kSlots; ++i) {
    int expected = kFree;
    if (!gSlots[i].state.compare_exchange_strong(expected, kFilling)) continue;
    std::memcpy(gSlots[i].path, path.data(), path.size());
    gSlots[i].path[path.size()] = '\0';
    gSlots[i].state.store(kReady, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void forgetTemporaryFile(int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= kSlots) return;
  gSlots[static_cast<std::size_t>(slot)].state.store(kFree);
}

void removeTemporaryFiles() {
  for (Slot& slot : gSlots) {
    if (slot.state.load(std::memory_order_acquire) == kReady) {
      ::unlink(slot.path);
    }
  }
}

[[noreturn]] void endBySignal(int signal) {
  removeTemporaryFiles();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  // Reached only for a signal whose default is to go on.
  ::_exit(128 + signal);
}

void installTemporaryFileCleanup() {
  struct sigaction action {};
  action.sa_handler = onTerminatingSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
    struct sigaction old {};
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) {
      continue;
    }
    sigaction(signal, &action, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace mzrw::platform
