/*
 * Reads a slot's program from the settings profile and starts it. runExternalProgramCommand tries
 * the start first and opens the registration dialog only for a free slot, so a failed start does
 * not lead to registration. Profile strings arrive as CP932 and are converted just before use.
 */
#include "extprog/external_programs.h"

#include <QString>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "extprog/program_registration_dialog.h"
#include "extprog/program_start.h"
#include "platform/command_template.h"
#include "text/codepage.h"

namespace mzrw::extprog {

std::string slotSection(int slot) { return "ExecProg" + std::to_string(slot); }

std::string slotTitle(int slot) {
  return dialogs::programState().profile.GetProfileString("ExecPrograms", slotSection(slot));
}

std::string programFileName(const std::string& path) {
  // Backslashes of DOS paths stand alone in CP932 only as whole characters,
  // so the last one that is not a trail byte ends the folder part.
  std::size_t cut = std::string::npos;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto c = static_cast<unsigned char>(path[i]);
    // A lead byte takes its trail byte with it: 0x95 0x5C is one character, and its 0x5C must not
    // count as a backslash. A lead byte at the very end moves i past the size, which ends the
    // loop.
    if (c == '\\' || c == '/') cut = i;
    else if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ++i;
  }
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

ProgramRun runSlotProgram(QWidget* owner, int slot) {
  const settings::Profile& profile = dialogs::programState().profile;
  const std::string section = slotSection(slot);
  const std::string file = profile.GetProfileString(section, "File");
  // The file alone decides whether a slot is free, even if a title or command line is stored.
  if (file.empty()) return ProgramRun::FreeSlot;
  const std::string directory = profile.GetProfileString(section, "Dir");
  // Converted before the split, so that no CP932 trail byte reaches the splitter looking like an
  // ASCII backslash.
  const platform::SplitCommandLine split =
      platform::splitCommandLine(text::cp932ToUtf8(profile.GetProfileString(section, "CmdLine")));
  if (!split.arguments) {
    dialogs::showMessage(owner, QStringLiteral("No.%1 のコマンドラインが正しくありません: %2")
                                    .arg(slot)
                                    .arg(QString::fromStdString(split.error)));
    return ProgramRun::Failed;
  }
  ProgramStart start;
  start.program = nativeFileOf(file);
  start.arguments = *split.arguments;
  if (!directory.empty()) start.directory = nativeFileOf(directory);
  return startProgram(owner, start) ? ProgramRun::Started : ProgramRun::Failed;
}

void runExternalProgramCommand(QWidget* owner, int slot) {
  if (runSlotProgram(owner, slot) != ProgramRun::FreeSlot) return;
  ProgramRegistrationDialog dialog(slot, owner);
  dialog.exec();
}

}  // namespace mzrw::extprog
