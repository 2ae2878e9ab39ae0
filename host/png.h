#pragma once
// Screen pictures as PNG files: 640 x 350, 8-bit RGB.
#include <string>

#include "host/frontend.h"

namespace host {

// Writes the picture as an 8-bit RGB PNG. On failure returns false and says why in *error
// (the folder is missing, the disk is full, ...); no half-written file is left behind.
bool WritePng(const std::string& path, const Picture& picture, std::string* error);

// Reads a 640 x 350 PNG of any colour type into a picture (alpha is dropped). On failure
// returns false and says why in *error.
bool ReadPng(const std::string& path, Picture* picture, std::string* error);

}  // namespace host
