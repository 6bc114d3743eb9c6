/*
 * Each function here runs one modal dialog on the caller's stack and passes its result back
 * through the string references. The pick functions first choose the dialog: a keyword that is a
 * group name goes to the shared group picker, a plain word to a history read from the program
 * state. The current value goes in as the starting point, and the references are written only once
 * exec() reports Accepted. The two edit functions hand nothing back.
 */
#include "dialogs/search_sub_dialogs.h"

#include "dialogs/file_history_dialog.h"
#include "dialogs/keyword_history_dialog.h"
#include "dialogs/kwic_options_dialog.h"
#include "dialogs/program_state.h"
#include "dialogs/refine_keyword_dialog.h"
#include "dialogs/word_group_editor_dialog.h"
#include "dialogs/word_group_picker_dialog.h"
#include "search/histories.h"

namespace mzrw::dialogs {

namespace {

// Serves all three keyword fields, since a group is picked the same way for each.
bool pickGroup(QWidget* parent, std::string& keyword) {
  WordGroupPickerDialog picker(keyword, parent);
  if (picker.exec() != QDialog::Accepted) return false;
  keyword = picker.groupName();
  return true;
}

}  // namespace

bool pickKeyword(QWidget* parent, int keywordNumber, bool isGroup, std::string& keyword) {
  if (isGroup) return pickGroup(parent, keyword);
  // Any number other than 1 selects the history of keyword 2.
  const search::HistoryKind kind =
      keywordNumber == 1 ? search::HistoryKind::Keyword1 : search::HistoryKind::Keyword2;
  KeywordHistoryDialog history(parent, programState().histories.entries(kind), keyword);
  if (history.exec() != QDialog::Accepted) return false;
  keyword = history.chosenText();
  return true;
}

bool pickRefineKeyword(QWidget* parent, bool isGroup, std::string& keyword) {
  if (isGroup) return pickGroup(parent, keyword);
  RefineKeywordDialog history(parent, programState().histories.entries(search::HistoryKind::Extraction),
                              keyword);
  if (history.exec() != QDialog::Accepted) return false;
  keyword = history.chosenText();
  return true;
}

bool pickFiles(QWidget* parent, bool responseFiles, std::string& fileName,
               std::string& directory) {
  // This dialog gets the whole histories object, not one list of entries, and the mode tells it
  // which kind of file is wanted.
  FileHistoryDialog history(parent,
                            responseFiles ? FileHistoryDialog::Mode::ResponseFiles
                                          : FileHistoryDialog::Mode::TargetFiles,
                            programState().histories, fileName, directory);
  if (history.exec() != QDialog::Accepted) return false;
  fileName = history.fileName();
  directory = history.directory();
  return true;
}

void editWordGroups(QWidget* parent) {
  WordGroupEditorDialog editor(parent);
  editor.exec();
}

void editKwicOptions(QWidget* parent) {
  KwicOptionsDialog dialog(parent);
  dialog.exec();
}

}  // namespace mzrw::dialogs
