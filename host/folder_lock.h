#pragma once
// A lock file in a folder, held for as long as this process works there, so that a second
// process learns that the folder is taken. The system lets go of the lock when its process
// ends in any way, so a lock whose owner is gone is simply taken over.
#include <string>

namespace host {

enum class LockResult {
  Taken,
  HeldByAnother,
  Unavailable,  // no lock file can be made or opened there (a folder that cannot be written)
};

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock file `name` in `folder`, making it when it is not there; a lock held
  // before is let go once the new one is taken.
  LockResult Take(const std::string& folder, const std::string& name);
  // Whether the lock file `name` in `folder` is the one held (by any spelling of the path).
  bool Holds(const std::string& folder, const std::string& name) const;
  // Removes the lock file and lets go of it.
  void Release();

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace host
