#pragma once
// The file window's utilities: delete, rename, copy or move the named file through the
// DOS helpers, with the DOS error's own words when one fails.
#include <cstdint>
#include <string>

// Runs the "File Utilities" dialog for drive + directory + name ("D:", "\SOUNDS\",
// "SONG.VOC"). It closes after the first operation that succeeds and stays open after a
// failure. -1 when an operation finished without error (the directory may have changed),
// else 0. No name, or a name with "*" or "?", gets the low tone and no dialog.
int FileUtilities(const std::string& drive, const std::string& directory, const std::string& name);

// The words for a DOS helper's error code; -1 and -2 have their own only for a copy.
std::string FileUtilityErrorText(int16_t error, bool copying);
