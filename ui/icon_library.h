#pragma once
// The icon library file: a short header ("IL", 0, the icon count, the size of the first
// record, 0), then per icon a 40-byte header (name of 16 blank-padded characters, width,
// height, plane count 4, 1, screen width 640, screen height 350, header length 40, padding)
// and a four-plane bitmap: for each row, plane 0 to plane 3, each width / 8 bytes with the
// leftmost pixel in the high bit. All words little-endian.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/window_kit.h"

constexpr int kIconHeaderBytes = 40;
constexpr int kIconLibraryHeaderBytes = 10;

// Decodes a library held in memory. A damaged or short library gives false, the reason in
// *error, and leaves `icons` empty.
bool ParseIconLibrary(const std::vector<uint8_t>& bytes, std::vector<IconBitmap>& icons,
                      std::string* error);

// Reads and decodes the library file named by a DOS path.
bool LoadIconLibrary(const std::string& path, std::vector<IconBitmap>& icons,
                     std::string* error);

// "TONMELD.ICN" in the running program's directory, as a DOS path.
std::string IconLibraryPath();

// Loads the program's icon library and hands it to the kit: the kit's handle, or 0 (and the
// reason) when the library cannot be read.
int RegisterIconLibrary(std::string* error);
