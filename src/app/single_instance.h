// One running program per settings folder: a lock file there that the
// system releases when the program ends, however it ends.
#pragma once

#include <string>

namespace mzrw::app {

class InstanceLock {
 public:
  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  ~InstanceLock();

  // Takes the lock in `folder` (created when missing). False when another
  // program holds it. A folder in which no lock can be made at all does
  // not keep the program from starting: the lock is then not held.
  bool acquire(const std::string& folder);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace mzrw::app
