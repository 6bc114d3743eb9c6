#include "cli/cli_run_control.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/output.h"
#include "platform/temporary_files.h"

namespace mzrw::cli {
namespace {

// Reached from the signal handler: only lock-free atomics and a
// sig_atomic_t, so the handler stays async-signal-safe.
constinit std::atomic<bool>* gStopFlag = nullptr;
constinit volatile std::sig_atomic_t gInterrupted = 0;
static_assert(std::atomic<bool>::is_always_lock_free);

// The first Ctrl-C asks the run to stop; the second ends the program at
// once, without leaving a temporary file behind.
extern "C" void onInterrupt(int signal) {
  if (gInterrupted) platform::endBySignal(signal);
  gInterrupted = 1;
  if (std::atomic<bool>* flag = gStopFlag) flag->store(true);
}

// Pumps between two looks at the clock: a look costs more than a pump.
constexpr std::uint64_t kPumpsPerClockCheck = 4096;
constexpr auto kQuietStart = std::chrono::milliseconds(500);
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);

// Deterministic stand-in for a user pressing Ctrl-C: the process interrupts
// itself at the given pump.
constexpr const char* kInterruptHookVariable = "MZRW_CLI_TEST_INTERRUPT_AT_PUMP";

std::uint64_t readInterruptHook() {
  const char* value = std::getenv(kInterruptHookVariable);
  if (!value || !*value) return 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(value, &end, 10);
  return *end == '\0' ? n : 0;
}

}  // namespace

CliRunControl::CliRunControl()
    : terminal_(::isatty(STDERR_FILENO) == 1),
      interruptAtPump_(readInterruptHook()) {}

CliRunControl::~CliRunControl() {
  endProgress();
  if (gStopFlag == &StopRequested) {
    sigaction(SIGINT, &previousInterrupt_, nullptr);
    gStopFlag = nullptr;
  }
}

void CliRunControl::installInterruptHandler() {
  gStopFlag = &StopRequested;
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, &previousInterrupt_);
}

bool CliRunControl::interrupted() const { return gInterrupted != 0; }

void CliRunControl::PumpOneMessage() {
  ++pumps_;
  if (pumps_ == interruptAtPump_) std::raise(SIGINT);
  // A run clears StopRequested when it starts; an interrupt that came
  // earlier must still stop it.
  if (gInterrupted) StopRequested.store(true);
  if (!showing_ || pumps_ % kPumpsPerClockCheck != 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - start_ < kQuietStart) return;
  if (drawn_ && now - lastDraw_ < kRedrawInterval) return;
  lastDraw_ = now;
  drawProgress();
}

void CliRunControl::beginProgress() {
  showing_ = terminal_;
  start_ = std::chrono::steady_clock::now();
}

void CliRunControl::endProgress() {
  if (drawn_) writeAll(STDERR_FILENO, "\r\x1b[K");
  drawn_ = false;
  showing_ = false;
}

void CliRunControl::drawProgress() {
  char text[160];
  const double megabytes =
      static_cast<double>(progress.bytesRead) / (1024.0 * 1024.0);
  const int n = std::snprintf(text, sizeof text,
                              "\r\x1b[Kfiles %u/%u  %.1f MB  %u hits",
                              progress.filesDone, progress.filesTotal,
                              megabytes, progress.hits);
  if (n <= 0) return;
  writeAll(STDERR_FILENO, std::string_view(text, static_cast<std::size_t>(n)));
  drawn_ = true;
}

}  // namespace mzrw::cli
