// Replaces a file only once its new content is completely on disk: the bytes
// go to a temporary file in the same folder, which is renamed over the target
// at the end. A failure at any point leaves the old file as it was.
#pragma once

#include <string>
#include <string_view>

namespace mzrw::platform {

// Writes `bytes` as the new content of `nativePath`. Returns false with the
// system's reason in `error` (when given) on failure; the temporary file is
// then removed and the old file, if any, is untouched.
bool writeFileAtomically(const std::string& nativePath, std::string_view bytes,
                         std::string* error = nullptr);

// The streaming form for outputs too big to build in memory. Nothing replaces
// the target until commit() succeeds; a writer destroyed without a successful
// commit removes its temporary file.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Creates the temporary file beside `nativePath`. A writer already open is
  // discarded first.
  bool open(const std::string& nativePath, std::string* error = nullptr);

  // Appends bytes. After the first failure every later write and the commit
  // fail with the same reason.
  bool write(std::string_view bytes, std::string* error = nullptr);

  // Flushes to disk and renames the temporary file over the target.
  bool commit(std::string* error = nullptr);

  // Removes the temporary file without touching the target.
  void discard();

  bool isOpen() const { return fd_ >= 0; }

 private:
  bool fail(int errnum, std::string* error);

  int fd_ = -1;
  std::string target_;
  std::string temporary_;
  std::string failure_;  // first error met, kept for later calls
};

}  // namespace mzrw::platform
