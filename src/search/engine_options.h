// How a run uses the machine. Every choice gives the same output bytes.
#pragma once

namespace mzrw::search {

struct EngineOptions {
  // Worker threads reading files; 0: one per core the process may run on;
  // 1: everything on the calling thread. Fewer when an address-space limit
  // leaves no room for them (see thread_budget.h).
  unsigned threads = 0;
  // The line-by-line engine on the calling thread: every line passes through
  // the window and is searched. The fast engine is proven against it.
  bool reference = false;
};

// The number of threads `threads` stands for (at least 1).
unsigned effectiveThreads(unsigned threads);

}  // namespace mzrw::search
