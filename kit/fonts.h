#pragma once
// The kit's fonts: PC Screen Font files (PSF1 and PSF2, plain or gzip-packed) read and
// mapped to the PC character set through their Unicode tables.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit {

// A console font as its file gives it.
struct PsfFont {
  int glyphCount = 0;
  int width = 0, height = 0;
  int bytesPerGlyph = 0;
  std::vector<uint8_t> glyphs;
  std::map<char32_t, int> unicode;  // code point -> glyph; empty when the file has no table
};

// Parses the bytes of a PSF1 or PSF2 file (already unpacked). On failure returns false and
// says why in *error.
bool ParsePsf(std::span<const uint8_t> bytes, PsfFont* font, std::string* error);

// Reads a font file, unpacking it when it is gzip-packed, and parses it.
bool ReadPsfFile(const std::string& path, PsfFont* font, std::string* error);

// The font in the PC character set. It must be 14 pixels high and at most 8 wide. Codes
// the font has no glyph for are taken from `fallback` when given, else left blank.
bool FontFromPsf(const PsfFont& psf, const FontBitmap* fallback, FontBitmap* font,
                 std::string* error);
// Whether the font has a glyph for a PC character.
bool PsfHasCharacter(const PsfFont& psf, unsigned char code);

// Where the kit's fonts are found, and the files it takes.
extern const char* const kConsoleFontFolder;
extern const char* const kBoldFontFile;
extern const char* const kRegularFontFile;
extern const char* const kSmallFontFile;

// Reads the kit's faces from a folder and registers font 1 (bold), 2 (small) and 3
// (regular), selecting font 3. The bold face takes its line and block characters from the
// regular one, so that frames join across fonts. On failure nothing is registered and *error names the file
// and the fault.
bool LoadKitFontsFrom(const std::string& folder, std::string* error);

}  // namespace kit

// The start-up's call: the kit's fonts from the system's console fonts.
bool LoadKitFonts(std::string* error);
