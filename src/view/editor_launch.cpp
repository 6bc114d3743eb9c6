/*
 * Turns a click on a result line into an editor start. clickedLineIndex maps the pixel height to a
 * line, editorStartAt finds that line's file and fills the registered command line, and
 * launchEditorAt runs the outcome.
 */
#include "view/editor_launch.h"

#include <algorithm>

#include <QString>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "document/hit_location.h"
#include "text/codepage.h"

namespace mzrw::view {

using document::ResultKind;

std::size_t clickedLineIndex(int y, int firstLine, int pitch) {
  const int below = std::max(0, y - 1) / std::max(1, pitch);
  return static_cast<std::size_t>(std::max(0, firstLine)) + static_cast<std::size_t>(below);
}

std::optional<extprog::ProgramStart> editorStartAt(QWidget* parent,
                                                   const document::CMzrwDoc& doc,
                                                   std::size_t index, int prefixFormat) {
  const ResultKind kind = doc.currentKind();
  if (kind != ResultKind::SearchResult && kind != ResultKind::Extracted &&
      kind != ResultKind::Sorted)
    return std::nullopt;
  const auto hit = document::locateHit(doc.currentResults(), index, prefixFormat);
  if (!hit) return std::nullopt;

  // From here on the program state must exist; it is not checked.
  const settings::Profile& profile = dialogs::programState().profile;
  const std::string executable = profile.GetProfileString("TextEditor", "Executable");
  if (executable.empty()) return std::nullopt;
  const std::string cmdLine = profile.GetProfileString("TextEditor", "CmdLine");
  const std::string directory = profile.GetProfileString("TextEditor", "ExecDir");

  const std::string file = extprog::nativeFileOf(hit->tag);
  // The template is converted from CP932 before it is split, and the file name is passed
  // separately from it.
  platform::SplitCommandLine split =
      document::editorArguments(text::cp932ToUtf8(cmdLine), file, *hit);
  if (!split.arguments) {
    dialogs::showMessage(parent, QStringLiteral("エディタのコマンドラインが正しくありません: %1")
                                     .arg(QString::fromStdString(split.error)));
    return std::nullopt;
  }
  extprog::ProgramStart start;
  start.program = extprog::nativeFileOf(executable);
  start.arguments = std::move(*split.arguments);
  if (!directory.empty()) start.directory = extprog::nativeFileOf(directory);
  return start;
}

bool launchEditorAt(QWidget* parent, const document::CMzrwDoc& doc, std::size_t index,
                    int prefixFormat) {
  const auto start = editorStartAt(parent, doc, index, prefixFormat);
  // The && keeps startProgram from running when there is nothing to start.
  return start && extprog::startProgram(parent, *start);
}

}  // namespace mzrw::view
