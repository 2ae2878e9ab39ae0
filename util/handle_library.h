#pragma once
// The handle library: sound and work files are read and written through DOS handles with
// explicit 32-bit positions. No routine raises an error or stops the program; each reports
// by its result, and a critical error (drive not ready, write protection) ends the routine
// as a failure without asking the user.
#include <cstdint>
#include <string>
#include <vector>

// Each routine clears this on entry and sets it when a DOS service fails (to the DOS error
// code) or a transfer comes up short; callers work from the results instead.
extern int16_t HandleError;
constexpr int16_t kHandleShortTransfer = -1;
constexpr int16_t kHandleBadName = -2;
constexpr int16_t kHandleCriticalError = -3;

// Creates the file with the archive attribute, or truncates an existing one to length 0,
// and closes it again.
void CreateFile(const std::string& name);
// The handle of the file opened for reading and writing, or -1.
int16_t OpenFile(const std::string& name);
// Closes the handle; the standard devices 0 to 4 are never closed.
void CloseFile(int16_t handle);
// Reads buffer.size() bytes at the current position; a short read fills only the front of
// the buffer and leaves the rest as it was.
void ReadBytes(int16_t handle, std::vector<uint8_t>& buffer);
void ReadBytes(int16_t handle, std::string& buffer);
// Writes the whole buffer at the current position.
void WriteBytes(int16_t handle, const std::vector<uint8_t>& buffer);
void WriteBytes(int16_t handle, const std::string& buffer);
// Writes and reports whether the whole buffer went to the file.
bool WriteAll(int16_t handle, const std::vector<uint8_t>& bytes);
// Closes a file that was written and reports whether every write reached it: the last of
// them may only go out now.
bool CloseWritten(int16_t handle);
// Moves to the 0-based position from the start (handle 0 is refused).
void SeekFile(int16_t handle, int32_t position);
// The current position, or -1.
int32_t TellFile(int16_t handle);
// The file's length, or -1; the position is left where it was.
int32_t HandleLength(int16_t handle);
// Cuts or extends the named file to `length`; on return `length` holds the length that the
// directory then reports.
void SetFileLength(const std::string& name, int32_t& length);
// The full DOS path and name of the running program as recorded at start.
std::string ProgramPath();
