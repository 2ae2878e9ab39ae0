#pragma once
// Packing the sound to ADPCM (4, 2.6 or 2 bits a sample) and unpacking it to 8-bit samples
// again. Only a mono sound with a plain lead packs; the pack byte of its lead says how it
// is packed.
#include <cstdint>
#include <string>

#include "records/edit_outcome.h"
#include "util/progress.h"

inline constexpr const char* kPackingTitle = "    Packing Sound File    ";
inline constexpr const char* kUnpackingTitle = "    Un-Packing Sound File    ";
inline constexpr const char* kRateTooHighText = " Sample Rate TOO HIGH to Pack this File ";
inline constexpr const char* kUnknownPackingText = "  UnKnown Packing Value  ";

// Why `currentFile` will not pack: kRateTooHighText for a lead other than the plain one
// (an extended mono lead is how a rate above the plain lead's is kept), other words for a
// stereo or packed sound or one that cannot be read; "" when it packs.
std::string PackRefusal(const std::string& currentFile);
// Why `currentFile` will not unpack: kUnknownPackingText for a pack byte that names none of
// the three packings, other words for unpacked sound or one that cannot be read; "" when it
// unpacks.
std::string UnpackRefusal(const std::string& currentFile);

// Packs the sound of `currentFile` into a new "$$EDIT.VOC" with the packing of `packByte`
// (1, 2 or 3): its 32-byte header with the pack byte set, the first sample uncoded as the
// reference, codes for every following sample (the last byte padded with codes that hold
// the last sample) and the terminator. Nothing, with no file written, for a sound that
// PackRefusal refuses; TooShort when no sample follows the reference.
EditOutcome PackSound(const std::string& currentFile, uint8_t packByte, Progress& progress);

// Unpacks the packed sound of `currentFile` into a new "$$EDIT.VOC": its 32-byte header
// with pack byte 0, the reference sample, then every sample of every code byte, decoded
// from the reference on as a card decodes them, and the terminator. Nothing, with no file
// written, for a sound that UnpackRefusal refuses; TooShort when it lacks even the
// reference sample.
EditOutcome UnpackSound(const std::string& currentFile, Progress& progress);
