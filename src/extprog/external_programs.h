// The 26 registered external programs, each a slot of the settings file:
// its title under ExecPrograms, its file, folder and command line in a
// section of its own.
#pragma once

#include <string>

class QWidget;

namespace mzrw::extprog {

inline constexpr int kProgramSlots = 26;

// "ExecProg" and the slot number, 1 to 26.
std::string slotSection(int slot);
// The title of slot `slot` as stored (CP932).
std::string slotTitle(int slot);
// The file-name part of a program path (CP932): what follows its last
// backslash or slash.
std::string programFileName(const std::string& path);

enum class ProgramRun { Started, Failed, FreeSlot };

// Starts the program of `slot` without a shell: its file (a DOS path
// mapped through the drive table) with its command line split into
// arguments as a shell would, in its folder. A failed start says so over
// `owner`. A free slot starts nothing.
ProgramRun runSlotProgram(QWidget* owner, int slot);

// Commands 111 to 115: the slot's program, or its registration dialog when
// the slot is free.
void runExternalProgramCommand(QWidget* owner, int slot);

}  // namespace mzrw::extprog
