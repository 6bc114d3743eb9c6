// The editor at a hit: a double-click on a concordance line starts the
// registered editor (section TextEditor) on the file the line came from, at
// the hit's line.
#pragma once

#include <cstddef>
#include <optional>

#include "document/mzrw_doc.h"
#include "extprog/program_start.h"

class QWidget;

namespace mzrw::view {

// The line a click at viewport height `y` falls on, with `firstLine` at the
// top and lines `pitch` pixels apart starting one pixel down.
std::size_t clickedLineIndex(int y, int firstLine, int pitch);

// What line `index` of the shown set would start: nothing for collocation
// and spreadsheet sets, for a line whose file cannot be found, or while no
// editor is registered. A template with unbalanced quotes is refused with a
// message over `parent`.
std::optional<extprog::ProgramStart> editorStartAt(QWidget* parent,
                                                   const document::CMzrwDoc& doc,
                                                   std::size_t index, int prefixFormat);

// editorStartAt(), then the start itself; false when nothing was started.
bool launchEditorAt(QWidget* parent, const document::CMzrwDoc& doc, std::size_t index,
                    int prefixFormat);

}  // namespace mzrw::view
