// "-" as a target: standard input copied into a private temporary folder, so
// that the search reads it as the file "STDIN" like any other target.
#pragma once

#include <string>

namespace mzrw::cli {

class StandardInputFile {
 public:
  StandardInputFile() = default;
  ~StandardInputFile();
  StandardInputFile(const StandardInputFile&) = delete;
  StandardInputFile& operator=(const StandardInputFile&) = delete;

  // Copies all of standard input; false with the reason in `error`.
  bool copy(std::string& error);
  // The native path of the copy.
  const std::string& path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

}  // namespace mzrw::cli
