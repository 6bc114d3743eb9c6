// Starting a registered program (the editor, an external program) without a
// shell: the program gets its arguments one by one, as split from its
// command-line template, so nothing in a file name runs anything. A slot
// that names a document rather than a program goes to the desktop's opener.
// A start that fails says so: a typing mistake in a registration would
// otherwise go unnoticed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace mzrw::extprog {

struct ProgramStart {
  std::string program;                 // UTF-8 native path, or a name on PATH
  std::vector<std::string> arguments;  // UTF-8
  std::string directory;               // UTF-8; empty: the current directory
};

// Starts `start` detached. A file that exists but is not executable is
// handed to the document opener instead (with the file as its only
// argument). On failure shows a message over `parent` naming the program
// and why, and returns false.
bool startProgram(QWidget* parent, const ProgramStart& start);

// The program that opens documents ("xdg-open"); tests put a recording
// program in its place. Empty restores the default.
void setDocumentOpener(std::string opener);

// A value of the settings file (CP932) that names a file or folder: a whole
// DOS path ("C:\...") mapped through the program's drive table to its
// native form, else the value itself in UTF-8.
std::string nativeFileOf(std::string_view cp932);

}  // namespace mzrw::extprog
