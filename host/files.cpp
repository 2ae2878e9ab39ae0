/*
 * Wraps POSIX file calls so that each reports its outcome through its return value and a FsError
 * translated from errno. FromErrno does the translation; Fail and Done set the error on the common
 * return paths; ReadAll and WriteAll loop over partial transfers and EINTR for both the
 * position-moving and the positional read and write calls. The remaining functions are single
 * calls plus filling FileStatus, listing a directory, changing write bits and converting local
 * times.
 */
#include "host/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace host {
namespace {

// Several codes fold into one value: EACCES, EPERM and EROFS all become AccessDenied, and any code
// not listed becomes Other.
FsError FromErrno(int e) {
  switch (e) {
    case 0: return FsError::None;
    case ENOENT: return FsError::NotFound;
    case ENOTDIR: return FsError::NotDirectory;
    case EISDIR: return FsError::IsDirectory;
    case EACCES:
    case EPERM:
    case EROFS: return FsError::AccessDenied;
    case EEXIST: return FsError::Exists;
    case ENOTEMPTY: return FsError::NotEmpty;
    case EXDEV: return FsError::CrossDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FsError::NoSpace;
    case EMFILE:
    case ENFILE: return FsError::TooManyOpen;
    case ENAMETOOLONG: return FsError::NameTooLong;
    case EBUSY:
    case ETXTBSY: return FsError::Busy;
    case EINVAL: return FsError::Invalid;
    default: return FsError::Other;
  }
}

// Must run straight after the failing call, before anything else can change errno.
bool Fail(FsError& error) {
  error = FromErrno(errno);
  return false;
}

// result is a system call's 0-or-minus-1 return; 0 also resets error to None.
bool Done(int result, FsError& error) {
  if (result != 0) return Fail(error);
  error = FsError::None;
  return true;
}

// Only whole seconds of the modification time are kept. isSymlink can be true only after lstat,
// since stat and fstat follow the link.
void Fill(const struct stat& st, FileStatus& status) {
  status.isDirectory = S_ISDIR(st.st_mode);
  status.isRegular = S_ISREG(st.st_mode);
  status.isSymlink = S_ISLNK(st.st_mode);
  status.ownerWritable = (st.st_mode & S_IWUSR) != 0;
  status.size = st.st_size;
  status.modifiedSeconds = st.st_mtim.tv_sec;
  status.device = st.st_dev;
  status.inode = st.st_ino;
}

// Reads until count bytes or the end of the file, through `read` (which gets the byte offset
// reached so far); the bytes read, or -1.
template <typename Reader>
int64_t ReadAll(void* buffer, size_t count, FsError& error, Reader read) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = read(static_cast<char*>(buffer) + done, count - done, done);
    // An interrupted read repeats the same request without counting anything.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(error);
      return -1;
    }
    // Zero bytes means end of file, so the result can fall short of count with error None: asking
    // 100 bytes of a 60-byte file returns 60.
    if (n == 0) break;
    done += size_t(n);
  }
  error = FsError::None;
  return int64_t(done);
}

// Writes count bytes through `write` (which gets the byte offset reached so far); the bytes
// written (fewer when the disk fills), or -1.
template <typename Writer>
int64_t WriteAll(const void* buffer, size_t count, FsError& error, Writer write) {
  size_t done = 0;
  // Set before the loop because a short write leaves through the failure branch with a count,
  // keeping the error Fail recorded.
  error = FsError::None;
  while (done < count) {
    ssize_t n = write(static_cast<const char*>(buffer) + done, count - done, done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Fail(error);
      // A full disk after some bytes is a short write, not a failure of the whole call.
      return done > 0 ? int64_t(done) : -1;
    }
    done += size_t(n);
  }
  return int64_t(done);
}

}  // namespace

int OpenFile(const std::string& path, OpenMode mode, FsError& error) {
  // O_NONBLOCK stays set on the descriptor after open, so reads and writes on a FIFO do not wait
  // either; EAGAIN then reaches the caller as Other.
  int flags = O_CLOEXEC | O_NONBLOCK;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::Write: flags |= O_WRONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    // The 0666 below is narrowed by the process umask.
    case OpenMode::CreateTruncate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
  }
  int fd;
  do fd = open(path.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(error);
    return -1;
  }
  error = FsError::None;
  return fd;
}

int64_t ReadFile(int fd, void* buffer, size_t count, FsError& error) {
  // The offset argument is ignored: read moves the descriptor's position itself.
  return ReadAll(buffer, count, error, [fd](char* to, size_t n, size_t) { return read(fd, to, n); });
}

int64_t WriteFile(int fd, const void* buffer, size_t count, FsError& error) {
  return WriteAll(buffer, count, error, [fd](const char* from, size_t n, size_t) { return write(fd, from, n); });
}

int64_t ReadFileAt(int fd, void* buffer, size_t count, int64_t offset, FsError& error) {
  return ReadAll(buffer, count, error,
                 [fd, offset](char* to, size_t n, size_t done) { return pread(fd, to, n, off_t(offset + int64_t(done))); });
}

int64_t WriteFileAt(int fd, const void* buffer, size_t count, int64_t offset, FsError& error) {
  return WriteAll(buffer, count, error, [fd, offset](const char* from, size_t n, size_t done) {
    return pwrite(fd, from, n, off_t(offset + int64_t(done)));
  });
}

int64_t SeekFile(int fd, int64_t offset, SeekFrom from, FsError& error) {
  // Any value other than Start or Current counts as End.
  int whence = from == SeekFrom::Start ? SEEK_SET : from == SeekFrom::Current ? SEEK_CUR : SEEK_END;
  off_t result = lseek(fd, off_t(offset), whence);
  if (result < 0) {
    Fail(error);
    return -1;
  }
  error = FsError::None;
  return int64_t(result);
}

bool CloseFile(int fd) { return close(fd) == 0; }

bool TruncateFile(int fd, int64_t length, FsError& error) {
  return Done(ftruncate(fd, off_t(length)), error);
}

bool SetModifiedTime(int fd, int64_t seconds, FsError& error) {
  struct timespec times[2];
  // UTIME_OMIT leaves the access time as it is; only the modification time changes, in whole
  // seconds.
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = time_t(seconds);
  times[1].tv_nsec = 0;
  return Done(futimens(fd, times), error);
}

bool StatFile(int fd, FileStatus& status, FsError& error) {
  struct stat st;
  if (fstat(fd, &st) != 0) return Fail(error);
  Fill(st, status);
  error = FsError::None;
  return true;
}

bool StatPath(const std::string& path, FileStatus& status, FsError& error) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Fail(error);
  Fill(st, status);
  error = FsError::None;
  return true;
}

bool LinkStatPath(const std::string& path, FileStatus& status, FsError& error) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return Fail(error);
  Fill(st, status);
  error = FsError::None;
  return true;
}

bool ListDirectory(const std::string& path, std::vector<std::string>& names, FsError& error) {
  names.clear();
  DIR* dir = opendir(path.c_str());
  if (!dir) return Fail(error);
  // readdir returns null both at the end and on an error, so errno is cleared first and only a
  // changed value marks an error.
  errno = 0;
  while (struct dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
  }
  // Copied before closedir, which may set errno itself.
  int readError = errno;
  closedir(dir);
  if (readError != 0) {
    error = FromErrno(readError);
    return false;
  }
  error = FsError::None;
  return true;
}

bool RenamePath(const std::string& from, const std::string& to, FsError& error) {
  return Done(rename(from.c_str(), to.c_str()), error);
}

bool RemoveFile(const std::string& path, FsError& error) {
  return Done(unlink(path.c_str()), error);
}

bool MakeDirectory(const std::string& path, FsError& error) {
  return Done(mkdir(path.c_str(), 0777), error);
}

bool RemoveDirectory(const std::string& path, FsError& error) {
  return Done(rmdir(path.c_str()), error);
}

bool SetWritable(const std::string& path, bool writable, FsError& error) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Fail(error);
  // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type: 0644 made
  // unwritable becomes 0444, and 0444 made writable becomes 0644.
  mode_t mode = st.st_mode & 07777;
  mode = writable ? (mode | S_IWUSR) : (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH));
  return Done(chmod(path.c_str(), mode), error);
}

bool FileSystemSpace(const std::string& path, SpaceStatus& space, FsError& error) {
  struct statvfs vfs;
  if (statvfs(path.c_str(), &vfs) != 0) return Fail(error);
  // Both counts are in units of f_frsize; widening to 64 bits before multiplying keeps large file
  // systems from overflowing.
  space.totalBytes = uint64_t(vfs.f_blocks) * vfs.f_frsize;
  space.freeBytes = uint64_t(vfs.f_bavail) * vfs.f_frsize;
  error = FsError::None;
  return true;
}

bool Accessible(const std::string& path, bool forWriting) {
  // access checks against the real user and group ids, not the effective ones.
  return access(path.c_str(), forWriting ? W_OK : R_OK) == 0;
}

LocalTime ToLocalTime(int64_t seconds) {
  time_t t = time_t(seconds);
  struct tm parts {};
  // A time localtime_r cannot convert gives the LocalTime defaults.
  if (!localtime_r(&t, &parts)) return {};
  // tm_year counts from 1900 and tm_mon from 0, so tm_mon 0 becomes month 1.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

int64_t FromLocalTime(const LocalTime& time) {
  struct tm parts {};
  parts.tm_year = time.year - 1900;
  parts.tm_mon = time.month - 1;
  parts.tm_mday = time.day;
  parts.tm_hour = time.hour;
  parts.tm_min = time.minute;
  parts.tm_sec = time.second;
  // -1 lets mktime decide whether daylight saving applies; mktime also normalizes out-of-range
  // fields, so month 13 rolls into January of the next year, and returns -1 when it cannot
  // convert.
  parts.tm_isdst = -1;
  return int64_t(mktime(&parts));
}

}  // namespace host
