// File handles: create, open, read, write, seek, close, date and time stamps.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "host/files.h"
#include "pc/dos.h"
#include "pc/dos_paths.h"
#include "pc/machine.h"

namespace pc {
namespace {

constexpr int64_t kLargestPosition = std::numeric_limits<int32_t>::max();

DosOpenFile* FindHandle(Dos& dos, uint16_t handle) {
  auto it = dos.files.find(handle);
  return it == dos.files.end() ? nullptr : &it->second;
}

uint16_t FreeHandle(const Dos& dos, uint16_t& handle) {
  for (uint16_t h = kDosFirstFileHandle; h < kDosHandleCount; h++) {
    if (!dos.files.count(h) && !dos.deviceHandles.count(h)) {
      handle = h;
      return 0;
    }
  }
  return kDosTooManyOpenFiles;
}

host::OpenMode HostMode(DosAccess access) {
  switch (access) {
    case DosAccess::Write: return host::OpenMode::Write;
    case DosAccess::ReadWrite: return host::OpenMode::ReadWrite;
    default: return host::OpenMode::Read;
  }
}

// Opens the host file and takes a handle for it; only regular files are files to DOS.
uint16_t Attach(Dos& dos, const std::string& hostPath, host::OpenMode mode, DosAccess access,
                uint16_t& handle) {
  uint16_t error = FreeHandle(dos, handle);
  if (error) return error;
  host::FsError fsError;
  int fd = host::OpenFile(hostPath, mode, fsError);
  if (fd < 0) return DosErrorFromHost(fsError, kDosFileNotFound);
  host::FileStatus status;
  if (!host::StatFile(fd, status, fsError) || !status.isRegular) {
    host::CloseFile(fd);
    return kDosAccessDenied;
  }
  dos.files.try_emplace(handle, fd, access, status.device, status.inode);
  return 0;
}

// Before a handle looks at its file, the writes that other handles on the same file hold
// buffered go out; before it writes, what they read ahead is forgotten as well. So two
// handles on one file see each other's writes in the order they were made.
void SettleOtherHandles(Dos& dos, const DosOpenFile& file, bool forgetReadAhead) {
  for (auto& [handle, other] : dos.files) {
    if (&other == &file || other.device != file.device || other.inode != file.inode) continue;
    host::FsError ignored;  // kept by that handle for its next write and its close
    other.file.Flush(ignored);
    if (forgetReadAhead) other.file.ForgetReadAhead();
  }
}

DosDevice* DeviceHandle(Dos& dos, uint16_t handle) {
  auto it = dos.deviceHandles.find(handle);
  return it == dos.deviceHandles.end() ? nullptr : it->second;
}

}  // namespace

DosDevice* DeviceNamed(Dos& dos, const std::string& path, std::string* name) {
  size_t start = path.find_last_of("\\:");
  std::string base = path.substr(start == std::string::npos ? 0 : start + 1);
  base = DosUpper(base.substr(0, base.find('.')));
  auto it = dos.devices.find(base);
  if (it == dos.devices.end()) return nullptr;
  if (name) *name = base;
  return it->second;
}

void DosDiskReset() {
  for (auto& [handle, open] : CurrentDos().files) {
    host::FsError ignored;  // kept by the handle for its next write and its close
    open.file.Flush(ignored);
  }
}

uint16_t DosCreate(const std::string& path, uint8_t attributes, uint16_t& handle) {
  Dos& dos = CurrentDos();
  handle = 0;
  if (attributes & (kAttrVolume | kAttrDirectory)) return kDosAccessDenied;
  DosResolved r = ResolveDosPath(dos, path, NameRule::Plain);
  if (r.error) return r.error;
  if (r.name.empty()) return kDosPathNotFound;
  // A handle still open on the file must not write its buffered bytes back after the cut.
  DosDiskReset();
  if (r.exists) {
    host::FileStatus status;
    host::FsError fsError;
    // A dangling link would create its target, perhaps outside every drive.
    if (!host::StatPath(r.HostPath(), status, fsError)) return kDosAccessDenied;
    if (!status.isRegular || !status.ownerWritable) return kDosAccessDenied;
  }
  uint16_t error = Attach(dos, r.HostPath(), host::OpenMode::CreateTruncate, DosAccess::ReadWrite, handle);
  if (error) return error == kDosFileNotFound ? kDosPathNotFound : error;
  // What they read ahead of the old contents is gone with them.
  SettleOtherHandles(dos, dos.files.at(handle), true);
  if (attributes & kAttrReadOnly) {
    host::FsError fsError;
    host::SetWritable(r.HostPath(), false, fsError);
  }
  return 0;
}

uint16_t DosOpen(const std::string& path, DosAccess access, uint16_t& handle) {
  Dos& dos = CurrentDos();
  handle = 0;
  if (uint8_t(access) > uint8_t(DosAccess::ReadWrite)) return kDosInvalidAccess;
  if (DosDevice* device = DeviceNamed(dos, path)) {
    uint16_t error = FreeHandle(dos, handle);
    if (!error) dos.deviceHandles[handle] = device;
    return error;
  }
  DosResolved r = ResolveDosPath(dos, path, NameRule::Plain);
  if (r.error) return r.error;
  if (r.name.empty() || !r.exists) return kDosFileNotFound;
  host::FileStatus status;
  host::FsError fsError;
  if (!host::StatPath(r.HostPath(), status, fsError)) return DosErrorFromHost(fsError, kDosFileNotFound);
  if (!status.isRegular) return kDosAccessDenied;
  if (access != DosAccess::Read && !status.ownerWritable) return kDosAccessDenied;
  return Attach(dos, r.HostPath(), HostMode(access), access, handle);
}

uint16_t DosClose(uint16_t handle) {
  Dos& dos = CurrentDos();
  if (dos.deviceHandles.erase(handle)) return 0;
  DosOpenFile* file = FindHandle(dos, handle);
  if (!file) return kDosInvalidHandle;
  host::FsError fsError;
  bool written = file->file.Close(fsError);
  dos.files.erase(handle);
  return written ? 0 : DosErrorFromHost(fsError, kDosAccessDenied);
}

uint16_t DosRead(uint16_t handle, void* buffer, uint32_t count, uint32_t& done) {
  done = 0;
  Dos& dos = CurrentDos();
  if (DosDevice* device = DeviceHandle(dos, handle)) {
    done = device->Read(static_cast<uint8_t*>(buffer), count);
    return 0;
  }
  DosOpenFile* file = FindHandle(dos, handle);
  if (!file) return kDosInvalidHandle;
  if (file->access == DosAccess::Write) return kDosAccessDenied;
  SettleOtherHandles(dos, *file, false);
  host::FsError fsError;
  int64_t n = file->file.Read(buffer, count, fsError);
  if (n < 0) return DosErrorFromHost(fsError, kDosAccessDenied);
  done = uint32_t(n);
  return 0;
}

uint16_t DosReadToMemory(uint16_t handle, uint16_t segment, uint16_t offset, uint32_t count,
                         uint32_t& done) {
  std::vector<uint8_t> piece(count);
  uint16_t error = DosRead(handle, piece.data(), count, done);
  std::vector<uint8_t>& memory = Machine().memory.bytes;
  uint32_t at = LinearAddress(segment, offset);
  for (uint32_t i = 0; i < done; i++) memory[(at + i) & (kMemorySize - 1)] = piece[i];
  return error;
}

uint16_t DosWrite(uint16_t handle, const void* buffer, uint32_t count, uint32_t& done) {
  done = 0;
  Dos& dos = CurrentDos();
  if (DosDevice* device = DeviceHandle(dos, handle)) {
    done = device->Write(static_cast<const uint8_t*>(buffer), count);
    return 0;
  }
  DosOpenFile* file = FindHandle(dos, handle);
  if (!file) return kDosInvalidHandle;
  if (file->access == DosAccess::Read) return kDosAccessDenied;
  SettleOtherHandles(dos, *file, true);
  host::FsError fsError;
  if (count == 0) return file->file.Truncate(fsError) ? 0 : DosErrorFromHost(fsError, kDosAccessDenied);
  // Positions are 32-bit signed: nothing is written past the largest.
  int64_t room = kLargestPosition - file->file.Position();
  if (room <= 0) return 0;
  int64_t n = file->file.Write(buffer, size_t(std::min<int64_t>(count, room)), fsError);
  if (n < 0) return fsError == host::FsError::NoSpace ? 0 : DosErrorFromHost(fsError, kDosAccessDenied);
  done = uint32_t(n);
  return 0;
}

uint16_t DosSeek(uint16_t handle, int32_t offset, DosSeekFrom from, int32_t& position) {
  Dos& dos = CurrentDos();
  // A device has no positions: it stays at 0.
  if (DeviceHandle(dos, handle)) {
    position = 0;
    return 0;
  }
  DosOpenFile* file = FindHandle(dos, handle);
  if (!file) return kDosInvalidHandle;
  host::FsError fsError;
  int64_t base = 0;
  if (from == DosSeekFrom::Current) {
    base = file->file.Position();
  } else if (from == DosSeekFrom::End) {
    SettleOtherHandles(dos, *file, false);
    base = file->file.Length(fsError);
  } else if (from != DosSeekFrom::Start) {
    return kDosInvalidFunction;
  }
  if (base < 0) return kDosAccessDenied;
  int64_t target = base + offset;
  if (target < 0 || target > kLargestPosition) return kDosSeekError;
  file->file.Seek(target);
  position = int32_t(target);
  return 0;
}

// The time stamps of the file as it is once every write made to it is out: a write going
// out later would stamp it anew.
uint16_t DosGetFileTime(uint16_t handle, uint16_t& date, uint16_t& time) {
  Dos& dos = CurrentDos();
  DosOpenFile* file = FindHandle(dos, handle);
  if (!file) return kDosInvalidHandle;
  host::FileStatus status;
  host::FsError fsError;
  SettleOtherHandles(dos, *file, false);
  file->file.Flush(fsError);
  if (!host::StatFile(file->file.Descriptor(), status, fsError)) return kDosAccessDenied;
  host::LocalTime t = host::ToLocalTime(status.modifiedSeconds);
  if (t.year < 1980) t = {1980, 1, 1, 0, 0, 0};
  if (t.year > 2107) t = {2107, 12, 31, 23, 59, 58};
  date = DosPackDate(t.year, t.month, t.day);
  time = DosPackTime(t.hour, t.minute, t.second);
  return 0;
}

uint16_t DosSetFileTime(uint16_t handle, uint16_t date, uint16_t time) {
  Dos& dos = CurrentDos();
  DosOpenFile* file = FindHandle(dos, handle);
  if (!file) return kDosInvalidHandle;
  host::LocalTime t{1980 + (date >> 9), (date >> 5) & 15, date & 31,
                    time >> 11,         (time >> 5) & 63, (time & 31) * 2};
  host::FsError fsError;
  SettleOtherHandles(dos, *file, false);
  file->file.Flush(fsError);
  if (!host::SetModifiedTime(file->file.Descriptor(), host::FromLocalTime(t), fsError)) {
    return DosErrorFromHost(fsError, kDosAccessDenied);
  }
  return 0;
}

}  // namespace pc
