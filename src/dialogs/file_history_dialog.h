// Dialog 110: picks a file name and a directory from the Filename and
// Directory histories (target files) or the ResFile and ResFileDir
// histories (response files).
#pragma once

#include <string>

#include <QDialog>

namespace mzrw::search {
class Histories;
}

namespace mzrw::dialogs {

class HistoryPicker;

class FileHistoryDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { TargetFiles, ResponseFiles };

  // Presets are CP932.
  FileHistoryDialog(QWidget* parent, Mode mode, const search::Histories& histories,
                    const std::string& fileName, const std::string& directory);

  // CP932, either may be empty; valid after OK.
  const std::string& fileName() const { return fileName_; }
  const std::string& directory() const { return directory_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  HistoryPicker* directories_ = nullptr;
  HistoryPicker* fileNames_ = nullptr;
  std::string fileName_;
  std::string directory_;
};

}  // namespace mzrw::dialogs
