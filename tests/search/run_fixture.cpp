/*
 * Gives each fixture object its own directory on disk, entered in the drive table on construction
 * and deleted on destruction.
 */
#include "run_fixture.h"

#include <fstream>

#include <stdlib.h>

namespace mzrw::search::testing {

RunFixture::RunFixture() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "mzrw-run-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  root = pattern;
  drives.setRoot(4, root.string());
}

RunFixture::~RunFixture() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(root, ignored);
}

void RunFixture::write(const std::string& name, const std::string& bytes) {
  std::filesystem::path path = root / name;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

SearchOptions RunFixture::options() const {
  SearchOptions options;
  loadOptions(profile, options);
  return options;
}

}  // namespace mzrw::search::testing
