/*
 * Checks a start request step by step, then launches it detached. Each refusal goes through
 * failed(), which shows the reason and supplies the false that startProgram returns. The document
 * opener is shared by the whole process and read anew at each start that needs it.
 */
#include "extprog/program_start.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "document/hit_location.h"

namespace mzrw::extprog {
namespace {

// An empty string stands for the default, which documentOpener() fills in.
std::string& opener() {
  static std::string program;
  return program;
}

QString documentOpener() {
  return opener().empty() ? QStringLiteral("xdg-open") : QString::fromStdString(opener());
}

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

bool failed(QWidget* parent, const QString& program, const QString& why) {
  dialogs::showMessage(parent, QStringLiteral("プログラムを起動できません: %1\n%2").arg(program, why));
  return false;
}

}  // namespace

void setDocumentOpener(std::string program) { opener() = std::move(program); }

std::string nativeFileOf(std::string_view cp932) {
  return document::hitFile(dialogs::programState().drives, cp932);
}

bool startProgram(QWidget* parent, const ProgramStart& start) {
  QString program = fromUtf8(start.program);
  QStringList arguments;
  for (const std::string& argument : start.arguments) arguments.append(fromUtf8(argument));
  const QString directory = fromUtf8(start.directory);
  if (program.isEmpty()) return failed(parent, program, QStringLiteral("プログラムが指定されていません。"));
  if (!directory.isEmpty() && !QFileInfo(directory).isDir())
    return failed(parent, program,
                  QStringLiteral("実行ディレクトリがありません: %1").arg(directory));

  // A name without a slash is looked up on PATH, as a shell would.
  const bool bare = !program.contains(QLatin1Char('/'));
  QFileInfo file(bare ? QStandardPaths::findExecutable(program) : program);
  // The search finds executables only. A bare name it misses is tried in this process's current
  // directory, so a document there can still be opened.
  if (bare && file.filePath().isEmpty()) file = QFileInfo(program);
  if (!file.exists())
    return failed(parent, program, QStringLiteral("ファイルが見つかりません。"));
  // Folders usually carry execute permission, so this test has to come before isExecutable().
  if (file.isDir())
    return failed(parent, program, QStringLiteral("フォルダです。プログラムではありません。"));
  if (!file.isExecutable()) {
    // A document: its desktop handler opens it.
    arguments = QStringList{file.absoluteFilePath()};
    program = documentOpener();
  } else {
    // Absolute, because the program may start in another directory, where a relative path would
    // name a different file.
    program = file.absoluteFilePath();
  }
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  if (!directory.isEmpty()) process.setWorkingDirectory(directory);
  // True means that the program was launched, not that it has finished; it runs on after `process`
  // is destroyed.
  if (!process.startDetached()) return failed(parent, program, process.errorString());
  return true;
}

}  // namespace mzrw::extprog
