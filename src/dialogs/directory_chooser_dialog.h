// The directory chooser: the user walks the drive table with the mouse or
// the keyboard and takes the directory the lists show, or types one.
#pragma once

#include <string>

#include <QDialog>

class QLineEdit;

namespace mzrw::dialogs {

class EntryList;

class DirectoryChooserDialog : public QDialog {
  Q_OBJECT

 public:
  // `path`: a DOS path in CP932, usually the caller's directory field.
  explicit DirectoryChooserDialog(const std::string& path, QWidget* parent = nullptr);

  // The path of edit 157 after OK.
  const std::string& path() const { return path_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void chooseDirectory(const std::string& entry);
  void chooseDrive(const std::string& entry);
  void fillPathLists();
  void showPath();

  std::string path_;
  QLineEdit* pathEdit_ = nullptr;
  EntryList* drives_ = nullptr;
  EntryList* directories_ = nullptr;
  EntryList* files_ = nullptr;
};

// What the directory buttons of the search dialogs do with their field: an
// empty field becomes the current directory, the text is upper-cased in
// place and handed to the chooser; on OK the field takes the chosen path and
// true is returned. On Cancel the field keeps the upper-cased text, but the
// caller shows nothing of it.
bool runDirectoryChooser(QWidget* parent, std::string& directory);

}  // namespace mzrw::dialogs
