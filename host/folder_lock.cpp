#include "host/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace host {
namespace {

constexpr int kAttempts = 8;

std::string LockPath(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool SameFile(int fd, const std::string& path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
         held.st_ino == named.st_ino;
}

}  // namespace

FolderLock::~FolderLock() { Release(); }

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

LockResult FolderLock::Take(const std::string& folder, const std::string& name) {
  std::string path = LockPath(folder, name);
  for (int attempt = 0; attempt < kAttempts; attempt++) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A lock file left in a folder that can no longer be written is still a lock.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return LockResult::Unavailable;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      bool held = errno == EWOULDBLOCK;
      close(fd);
      return held ? LockResult::HeldByAnother : LockResult::Unavailable;
    }
    // An owner letting go removes the file: a lock on the removed file would be no lock,
    // so the one now under the name is taken instead.
    if (SameFile(fd, path)) {
      Release();
      fd_ = fd;
      path_ = path;
      return LockResult::Taken;
    }
    close(fd);
  }
  return LockResult::Unavailable;
}

bool FolderLock::Holds(const std::string& folder, const std::string& name) const {
  return fd_ >= 0 && SameFile(fd_, LockPath(folder, name));
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // Removed while still held, so that no one takes the file that is about to go.
  unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace host
