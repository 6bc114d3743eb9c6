// The file finder: the user walks the drive table to a program file and
// takes its full path, or types one.
#pragma once

#include <optional>
#include <string>

#include <QDialog>

class QLineEdit;

namespace mzrw::dialogs {

class EntryList;

class FileFinderDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FileFinderDialog(QWidget* parent = nullptr);

  // The file of edit 322 after OK: a DOS path in CP932, upper-cased.
  const std::string& fileName() const { return fileName_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void chooseDrive(const std::string& entry);
  void chooseDirectory(const std::string& entry);
  void chooseFile(const std::string& entry);
  void chooseType(const std::string& entry);
  void typeEdited();
  void fillDirectoryLists();
  void fillFileList();
  void showFields();

  std::string directory_;  // ends in a backslash
  std::string pattern_ = "*.EXE";
  std::string fileName_;
  QString lastGoodPattern_;
  bool showing_ = false;

  QLineEdit* fileEdit_ = nullptr;
  QLineEdit* directoryEdit_ = nullptr;
  QLineEdit* typeEdit_ = nullptr;
  EntryList* files_ = nullptr;
  EntryList* directories_ = nullptr;
  EntryList* drives_ = nullptr;
  EntryList* types_ = nullptr;
};

// Runs the finder modally: the chosen file, or nothing on Cancel.
std::optional<std::string> runFileFinder(QWidget* parent);

}  // namespace mzrw::dialogs
