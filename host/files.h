#pragma once
// Thin wrappers over the host's file system calls. Each call reports failure through its
// result and a FsError; nothing throws. Paths are host paths, used as given.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// The longest path the host accepts.
constexpr size_t kMaxPathLength = 4096;

enum class FsError {
  None,
  NotFound,
  NotDirectory,
  IsDirectory,
  AccessDenied,
  Exists,
  NotEmpty,
  CrossDevice,
  NoSpace,
  TooManyOpen,
  NameTooLong,
  Busy,
  Invalid,
  Other,
};

enum class OpenMode { Read, Write, ReadWrite, CreateTruncate };
enum class SeekFrom { Start, Current, End };

struct FileStatus {
  bool isDirectory = false;
  bool isRegular = false;
  bool isSymlink = false;
  bool ownerWritable = false;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
};

struct SpaceStatus {
  uint64_t totalBytes = 0;
  uint64_t freeBytes = 0;  // as available to an unprivileged user
};

struct LocalTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// Opening never blocks (a FIFO opens without waiting) and never passes to a child process.
// CreateTruncate opens for reading and writing. The result is a descriptor or -1.
int OpenFile(const std::string& path, OpenMode mode, FsError& error);
// Reads until count bytes or the end of the file; the bytes read, or -1.
int64_t ReadFile(int fd, void* buffer, size_t count, FsError& error);
// The bytes written (fewer when the disk fills), or -1.
int64_t WriteFile(int fd, const void* buffer, size_t count, FsError& error);
// As ReadFile and WriteFile, at `offset` from the start of the file; the descriptor's own
// position is neither used nor moved.
int64_t ReadFileAt(int fd, void* buffer, size_t count, int64_t offset, FsError& error);
int64_t WriteFileAt(int fd, const void* buffer, size_t count, int64_t offset, FsError& error);
// The new position, or -1.
int64_t SeekFile(int fd, int64_t offset, SeekFrom from, FsError& error);
bool CloseFile(int fd);
bool TruncateFile(int fd, int64_t length, FsError& error);
bool SetModifiedTime(int fd, int64_t seconds, FsError& error);
bool StatFile(int fd, FileStatus& status, FsError& error);

// Follows symbolic links.
bool StatPath(const std::string& path, FileStatus& status, FsError& error);
// Looks at a symbolic link itself.
bool LinkStatPath(const std::string& path, FileStatus& status, FsError& error);
// Entry names other than "." and "..", in the order the host gives them.
bool ListDirectory(const std::string& path, std::vector<std::string>& names, FsError& error);
bool RenamePath(const std::string& from, const std::string& to, FsError& error);
bool RemoveFile(const std::string& path, FsError& error);
bool MakeDirectory(const std::string& path, FsError& error);
bool RemoveDirectory(const std::string& path, FsError& error);
// Clears every write bit, or gives the owner the write bit back.
bool SetWritable(const std::string& path, bool writable, FsError& error);
bool FileSystemSpace(const std::string& path, SpaceStatus& space, FsError& error);
// Whether this process may read (or write) the path, permissions enforced as for it.
bool Accessible(const std::string& path, bool forWriting);

LocalTime ToLocalTime(int64_t seconds);
int64_t FromLocalTime(const LocalTime& time);

}  // namespace host
