#pragma once
// Writing the sound of a VOC file as a RIFF WAVE file with a 44-byte header, as a raw
// unsigned 8-bit SND file or as a raw signed 8-bit SAM file.
#include <cstdint>
#include <string>
#include <vector>

#include "util/progress.h"

// The sizes and rate the WAVE header carries until the copy is done and they are patched.
constexpr int32_t kWavPlaceholderDataSize = 0x07709E;
constexpr int32_t kWavPlaceholderRate = 11000;
constexpr int32_t kWavHeaderSize = 44;

// The 44-byte header of an 8-bit PCM WAVE file.
std::vector<uint8_t> WavHeaderBytes(int32_t dataSize, int32_t rate, int32_t byteRate, int channels);

// Writes `target` (created anew, an existing file emptied) from the VOC file `source` in the
// format the extension names: ".WAV", ".SND" or ".SAM". The samples are every byte from the
// data offset (32 for a plain lead, 40 otherwise) up to the terminator, which is left out;
// a WAVE file keeps an even number of them and is mono or stereo as the source. Exporting
// the untitled work file "$$UNTIT.VOC" deletes it once the target is complete. False when
// the extension is none of the three, the source cannot be read or the target cannot be
// written completely.
bool ExportSound(const std::string& target, const std::string& source, const std::string& extension,
                 Progress& progress);
