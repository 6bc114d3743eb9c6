// Writes a file the way a careful editor does. A regular file (new or old)
// is replaced only once its new content is completely on disk: the bytes go
// to a temporary file in the same folder, renamed over the target at the
// end, so a failure at any point leaves the old file as it was. Symbolic
// links are followed to the file they name, which is the one replaced; the
// link stays. A target that exists and is not a regular file (a device such
// as /dev/null, a FIFO, a terminal, standard output through /dev/stdout) is
// written in place, streaming, with no temporary file: it cannot be replaced
// without breaking it. A name that stands for one of the program's open
// descriptors (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N) is
// written through that descriptor, as a shell redirect is: a file that
// standard output appends to keeps what it held, and the bytes go where
// its position is. An existing file is replaced only when the user may
// write to it, and the new file keeps its mode (and its owner where the
// system allows); a new file gets 0666 under the umask. Replacing a file
// breaks its hard links.
#pragma once

#include <string>
#include <string_view>

namespace mzrw::platform {

// Writes `bytes` as the new content of `nativePath`. Returns false with the
// system's reason in `error` (when given) on failure; a regular target is
// then untouched and the temporary file removed.
bool writeFileAtomically(const std::string& nativePath, std::string_view bytes,
                         std::string* error = nullptr);

// The streaming form for outputs too big to build in memory. Nothing replaces
// a regular target until commit() succeeds; a writer destroyed without a
// successful commit removes its temporary file. For a target written in
// place the bytes reach it as they are written.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // Opens the target in place or creates the temporary file beside it. A
  // writer already open is discarded first.
  bool open(const std::string& nativePath, std::string* error = nullptr);

  // Appends bytes. After the first failure every later write and the commit
  // fail with the same reason.
  bool write(std::string_view bytes, std::string* error = nullptr);

  // Flushes to disk and renames the temporary file over the target (closes
  // a target written in place).
  bool commit(std::string* error = nullptr);

  // Removes the temporary file without touching the target.
  void discard();

  bool isOpen() const { return fd_ >= 0; }
  // True when the target is written in place (not a regular file, or an
  // open descriptor).
  bool inPlace() const { return inPlace_; }

 private:
  bool fail(int errnum, std::string* error);
  bool openInPlace(const std::string& nativePath, std::string* error);
  bool openDescriptor(int named, const std::string& nativePath, std::string* error);
  bool openTemporary(const std::string& target, std::string* error);

  int fd_ = -1;
  bool inPlace_ = false;
  int slot_ = -1;  // where the temporary file is remembered for signals
  std::string target_;
  std::string temporary_;
  std::string failure_;  // first error met, kept for later calls
};

// The temporary file's name for `target` (a path): ".NAME.mzrw-tmp-XXXXXX"
// in the same folder, NAME shortened (never inside a UTF-8 character) so
// that the name fits NAME_MAX.
std::string temporaryPattern(const std::string& target);

}  // namespace mzrw::platform
