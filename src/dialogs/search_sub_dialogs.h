// The dialogs the buttons of the search dialogs open: the keyword and file
// histories, the word groups, the KWIC options. Texts are CP932; each pick
// returns true on OK with its values replaced and leaves them alone on
// Cancel.
#pragma once

#include <string>

class QWidget;

namespace mzrw::dialogs {

// Keyword 1 or 2 (`keywordNumber`): its history when the keyword is a word,
// the list of word groups when it is a group name.
bool pickKeyword(QWidget* parent, int keywordNumber, bool isGroup, std::string& keyword);

// The refine keyword: the refine keyword history when it is a word, the
// list of word groups when it is a group name.
bool pickRefineKeyword(QWidget* parent, bool isGroup, std::string& keyword);

// The file history, for target files or for response files.
bool pickFiles(QWidget* parent, bool responseFiles, std::string& fileName,
               std::string& directory);

// The word-group editor, modal; the search dialog uses nothing of it.
void editWordGroups(QWidget* parent);

// The KWIC options dialog, modal; its result is not used by the caller.
void editKwicOptions(QWidget* parent);

}  // namespace mzrw::dialogs
