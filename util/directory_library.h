#pragma once
// The directory library: drive tests, path completion, wildcard-aware copy, delete, rename
// and move, file information, disk space, change of directory and drive. Every operation
// ends by setting the caller's error value: 0, a DOS error code, 15 for a drive that does
// not exist, 19 to 31 for a critical error on a floppy drive (its number + 19), -1 when a
// copy does not fit on the destination drive (by its free space, or when a write finds it
// full), -2 when a copy would overwrite its source.
#include <cstdint>
#include <string>

// The error value of the program's own callers.
extern int16_t DosError;

constexpr int16_t kCopyNoSpace = -1;
constexpr int16_t kCopyOntoItself = -2;

// Drive numbers: 1 = A, 0 = the current drive.
void TestDrive(int16_t drive, int16_t& error);
// The current drive (1 = A); the error value is the drive test's.
int16_t GetDrive(int16_t& error);
void SetDrive(int16_t drive, int16_t& error);
void ChangeDirectory(const std::string& path, int16_t& error);
void MakeDirectory(const std::string& path, int16_t& error);

struct FileFacts {
  int16_t attributes = 0;
  int32_t length = 0;
  int16_t day = 0, month = 0, year = 0;  // of the date stamp
};
FileFacts FileInfo(const std::string& path, int16_t& error);

void DiskSpace(int16_t drive, int32_t& totalBytes, int32_t& freeBytes, int16_t& error);

// These work on every normal file that the completed source path finds, one after another,
// and stop at the first failure. A source naming a directory stands for all its files.
void DeleteFiles(const std::string& path, int16_t& error);
// Renames to the destination with its wildcards filled in from each file's name.
void RenameFiles(const std::string& source, const std::string& destination, int16_t& error);
// Renames into the destination directory under the files' own names (same drive only).
void MoveFiles(const std::string& source, const std::string& destinationDirectory, int16_t& error);
// Copies with attributes and date stamp; the destination's wildcards are filled in.
void CopyFiles(const std::string& source, const std::string& destination, int16_t& error);

// The steps the operations share, open for the file utilities and for testing.
std::string CompletePath(const std::string& path);
std::string FillWildcards(const std::string& destination, const std::string& foundName);
