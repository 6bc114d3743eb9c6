/*
 * Keeps a non-owning pointer to the shared program state; programState() aborts until
 * installProgramState() has supplied one.
 */
#include "dialogs/program_state.h"

#include <cstdlib>

namespace mzrw::dialogs {
namespace {
ProgramState* gState = nullptr;
}

ProgramState& programState() {
  if (gState == nullptr) std::abort();
  return *gState;
}

bool hasProgramState() { return gState != nullptr; }

void installProgramState(ProgramState* state) { gState = state; }

}  // namespace mzrw::dialogs
