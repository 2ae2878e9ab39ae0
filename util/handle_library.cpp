/*
 * Wraps the DOS file services in routines that report failure only through HandleError and their
 * results. Each public routine calls Begin first, so HandleError speaks for that call alone and a
 * critical error left by earlier code is dropped. Every DOS result then passes through Failed,
 * which also turns a critical error raised during the service into kHandleCriticalError. Read and
 * Write add a short-transfer check, and the buffer overloads, WriteAll and CloseWritten are thin
 * layers over them and CloseFile.
 */
#include "util/handle_library.h"

#include "host/files.h"
#include "pc/dos.h"
#include "util/pc_access.h"

int16_t HandleError = 0;

namespace {

// Every routine starts here: no failure yet, and no critical error left from before.
void Begin() {
  HandleError = 0;
  // Called only for its side effect: a pending critical error is taken and discarded, so the next
  // Failed check sees only errors from this routine's own services.
  pc::DosTakeCriticalError();
}

// Records a failed DOS service; a critical error answered inside the service counts as one.
bool Failed(uint16_t code) {
  // A critical error outranks the service's code: even a service that returned 0 counts as failed
  // when one was raised inside it.
  if (pc::DosTakeCriticalError() >= 0) {
    HandleError = kHandleCriticalError;
    return true;
  }
  // A zero code leaves HandleError alone, so an earlier failure recorded in the same routine
  // survives later successful services.
  if (code) HandleError = int16_t(code);
  return code != 0;
}

bool NameUsable(const std::string& name) {
  // Names longer than the host path limit are refused before DOS sees them.
  if (!name.empty() && name.size() <= host::kMaxPathLength) return true;
  HandleError = kHandleBadName;
  return false;
}

// Handles below the first file handle are the standard devices, which CloseFile skips without an
// error.
bool IsFileHandle(int16_t handle) { return handle >= int16_t(pc::kDosFirstFileHandle); }

void Read(int16_t handle, uint8_t* data, size_t size) {
  Begin();
  uint32_t done = 0;
  if (Failed(pc::DosRead(uint16_t(handle), data, uint32_t(size), done))) return;
  // A read that stops early is not a DOS error, so it is marked here; only `done` bytes were
  // filled.
  if (done < size) HandleError = kHandleShortTransfer;
}

void Write(int16_t handle, const uint8_t* data, size_t size) {
  Begin();
  // DOS would cut the file at the position on a write of nothing; an empty buffer writes
  // nothing here.
  if (size == 0) return;
  uint32_t done = 0;
  if (Failed(pc::DosWrite(uint16_t(handle), data, uint32_t(size), done))) return;
  if (done < size) HandleError = kHandleShortTransfer;
}

}  // namespace

void CreateFile(const std::string& name) {
  Begin();
  if (!NameUsable(name)) return;
  uint16_t handle;
  // Creating also truncates an existing file; the handle is needed for nothing else, so it is
  // closed at once.
  if (Failed(pc::DosCreate(name, pc::kAttrArchive, handle))) return;
  pc::DosClose(handle);
}

int16_t OpenFile(const std::string& name) {
  Begin();
  if (!NameUsable(name)) return -1;
  uint16_t handle;
  // A bad name and a DOS failure both give -1 and are told apart only by HandleError.
  if (Failed(pc::DosOpen(name, pc::DosAccess::ReadWrite, handle))) return -1;
  return int16_t(handle);
}

void CloseFile(int16_t handle) {
  Begin();
  if (!IsFileHandle(handle)) return;
  Failed(pc::DosClose(uint16_t(handle)));
}

void ReadBytes(int16_t handle, std::vector<uint8_t>& buffer) {
  Read(handle, buffer.data(), buffer.size());
}

void ReadBytes(int16_t handle, std::string& buffer) {
  Read(handle, reinterpret_cast<uint8_t*>(buffer.data()), buffer.size());
}

void WriteBytes(int16_t handle, const std::vector<uint8_t>& buffer) {
  Write(handle, buffer.data(), buffer.size());
}

void WriteBytes(int16_t handle, const std::string& buffer) {
  Write(handle, reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size());
}

void SeekFile(int16_t handle, int32_t position) {
  Begin();
  if (handle == 0) {
    HandleError = int16_t(pc::kDosInvalidHandle);
    return;
  }
  int32_t reached;
  Failed(pc::DosSeek(uint16_t(handle), position, pc::DosSeekFrom::Start, reached));
}

int32_t TellFile(int16_t handle) {
  Begin();
  int32_t position;
  if (Failed(pc::DosSeek(uint16_t(handle), 0, pc::DosSeekFrom::Current, position))) return -1;
  return position;
}

int32_t HandleLength(int16_t handle) {
  Begin();
  int32_t position, length, back;
  // The length comes from a seek to the end, so the position is saved first and restored after; if
  // the restore fails, -1 is returned and the position stays at the end.
  if (Failed(pc::DosSeek(uint16_t(handle), 0, pc::DosSeekFrom::Current, position))) return -1;
  if (Failed(pc::DosSeek(uint16_t(handle), 0, pc::DosSeekFrom::End, length))) return -1;
  if (Failed(pc::DosSeek(uint16_t(handle), position, pc::DosSeekFrom::Start, back))) return -1;
  return length;
}

void SetFileLength(const std::string& name, int32_t& length) {
  Begin();
  if (!NameUsable(name)) return;
  uint16_t handle;
  if (!Failed(pc::DosOpen(name, pc::DosAccess::ReadWrite, handle))) {
    int32_t reached;
    uint32_t written;
    if (!Failed(pc::DosSeek(handle, length, pc::DosSeekFrom::Start, reached))) {
      // A DOS write of zero bytes sets the file's length to the current position, cutting or
      // extending it to `length`.
      Failed(pc::DosWrite(handle, nullptr, 0, written));
    }
    pc::DosClose(handle);
  }
  // What the directory now says is what the caller gets back.
  pc::DosFindData entry;
  // The entry is looked up even when the open, seek or write failed, so `length` reports the real
  // size whenever the file can be found; when the search fails, `length` comes back unchanged.
  if (pc::DosFindFirst(name, pc::kAttrHidden | pc::kAttrSystem | pc::kAttrDirectory, entry)) return;
  uint32_t wanted = uint32_t(length);
  // Comparing the low and high 16-bit words in turn is a full 32-bit comparison; an earlier DOS
  // code in HandleError is kept over kHandleShortTransfer.
  if ((wanted & 0xFFFF) != (entry.size & 0xFFFF) || (wanted >> 16) != (entry.size >> 16)) {
    if (!HandleError) HandleError = kHandleShortTransfer;
    length = int32_t(entry.size);
  }
}

std::string ProgramPath() {
  Begin();
  // The low byte is the DOS major version; the path follows the environment only from DOS 3 on.
  if ((pc::DosVersion() & 0xFF) < 3) return "";
  uint16_t psp = pc::DosGetPsp();
  // PSP word 2Ch holds the environment block's segment, low byte first.
  uint16_t environment = uint16_t(PeekByte(psp, 0x2C) | (PeekByte(psp, 0x2D) << 8));
  auto at = [&](uint32_t offset) {
    // Offsets are split into one segment step per 16 bytes plus a remainder, so offsets at and a
    // few bytes past the scan limit stay addressable.
    return PeekByte(uint16_t(environment + (offset >> 4)), uint16_t(offset & 15));
  };
  // The variables end with a double NUL; the count word follows, then the path.
  constexpr uint32_t kScanLimit = 0x10000;
  uint32_t offset = 0;
  while (offset < kScanLimit && !(at(offset) == 0 && at(offset + 1) == 0)) offset++;
  if (offset >= kScanLimit) return "";
  // From the first of the two NULs, +2 passes both and +4 passes the count word too, landing on
  // the path's first character.
  offset += 4;
  std::string path;
  for (uint8_t c; path.size() < host::kMaxPathLength && (c = at(offset)) != 0; offset++) path += char(c);
  return path;
}

bool WriteAll(int16_t handle, const std::vector<uint8_t>& bytes) {
  WriteBytes(handle, bytes);
  // WriteBytes cleared HandleError on entry, so zero here means this whole buffer was written.
  return HandleError == 0;
}

bool CloseWritten(int16_t handle) {
  // CloseFile clears HandleError first, so only the close's own result is reported.
  CloseFile(handle);
  return HandleError == 0;
}
