/*
 * Locates the program's folder, opens the add-on there with dlopen and keeps its entry point for
 * later calls. entry_ is set only while handle_ is open; unload and the moves keep the two in
 * step. load may be repeated, as it first drops the library held so far, and Zuviv may be called
 * only after load has returned Loaded.
 */
#include "document/addon_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace mzrw::document {

namespace {

// dlerror gives null when no error is pending and clears the error it reports, so it is read once
// per failure.
std::string lastDlError() {
  const char* reason = dlerror();
  return reason != nullptr ? std::string(reason) : std::string();
}

}  // namespace

std::string programDirectory() {
  std::vector<char> buffer(4096);
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return {};
    // readlink cuts a long path without saying so. A result that fills the buffer may be
    // incomplete, so the size is doubled, 4096 to 8192 and so on, and the link read again.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      const std::string path(buffer.data(), static_cast<std::size_t>(n));
      const std::size_t slash = path.rfind('/');
      if (slash == std::string::npos) return {};
      // A program directly under the root yields "/", since an empty string would mean failure.
      return slash == 0 ? std::string("/") : path.substr(0, slash);
    }
    buffer.resize(buffer.size() * 2);
  }
}

AddonLibrary::~AddonLibrary() { unload(); }

// Emptying the source leaves one owner, so the handle is closed once.
AddonLibrary::AddonLibrary(AddonLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      entry_(std::exchange(other.entry_, nullptr)),
      error_(std::move(other.error_)) {}

AddonLibrary& AddonLibrary::operator=(AddonLibrary&& other) noexcept {
  if (this == &other) return *this;
  unload();
  handle_ = std::exchange(other.handle_, nullptr);
  entry_ = std::exchange(other.entry_, nullptr);
  error_ = std::move(other.error_);
  return *this;
}

AddonLoadOutcome AddonLibrary::load(const std::string& directory) {
  unload();
  error_.clear();
  const std::string folder = directory.empty() ? programDirectory() : directory;
  if (folder.empty()) {
    error_ = "cannot find the program's folder: ";
    error_ += std::strerror(errno);
    return AddonLoadOutcome::LibraryMissing;
  }
  // A path with a slash keeps dlopen away from the library search path, so
  // only the copy beside the program is ever loaded.
  std::string path = folder;
  if (path.back() != '/') path += '/';
  path += kAddonFileName;

  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    error_ = lastDlError();
    return AddonLoadOutcome::LibraryMissing;
  }
  // Clears any older error, so that the text read after a failed dlsym belongs to that call.
  dlerror();
  void* symbol = dlsym(handle_, kAddonEntryName);
  if (symbol == nullptr) {
    // Copied before unload, because dlclose may replace the pending error.
    error_ = lastDlError();
    unload();
    return AddonLoadOutcome::EntryPointMissing;
  }
  entry_ = reinterpret_cast<ZuvivFunction>(symbol);
  return AddonLoadOutcome::Loaded;
}

void AddonLibrary::unload() {
  entry_ = nullptr;
  if (handle_ == nullptr) return;
  dlclose(handle_);
  handle_ = nullptr;
}

std::int16_t AddonLibrary::Zuviv(std::int16_t rangeMode,
                                 std::int16_t ignoreCase,
                                 std::int16_t boundaryMode,
                                 std::int16_t kw1Column, std::int16_t kw1Length,
                                 const char* text, const char* keyword) const {
  assert(entry_ != nullptr && text != nullptr && keyword != nullptr);
  return entry_(rangeMode, ignoreCase, boundaryMode, kw1Column, kw1Length, text,
                keyword);
}

}  // namespace mzrw::document
