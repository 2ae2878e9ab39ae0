// The kit's three faces, built from console fonts, and their registration.
#include "kit/fonts.h"

#include <algorithm>

#include "kit/cp437.h"
#include "kit/kit_state.h"

namespace kit {
namespace {

constexpr int kRows = 14;

// Shapes a font may carry under a neighbouring code point instead.
char32_t Alternate(char32_t code) {
  switch (code) {
    case 0x25BA: return 0x25B6;  // black right-pointing pointer -> triangle
    case 0x25C4: return 0x25C0;  // black left-pointing pointer -> triangle
    default: return 0;
  }
}

int GlyphFor(const PsfFont& psf, unsigned char code) {
  if (psf.unicode.empty()) return code < psf.glyphCount ? code : -1;
  char32_t point = kCp437ToUnicode[code];
  auto found = psf.unicode.find(point);
  if (found == psf.unicode.end() && Alternate(point)) found = psf.unicode.find(Alternate(point));
  return found == psf.unicode.end() ? -1 : found->second;
}

// The characters that are meant to show nothing.
bool IsBlankCharacter(int code) { return code == 0x00 || code == 0x20 || code == 0xFF; }

// Line and block characters (0xB0-0xDF) run to the cell's edges.
bool IsLineCharacter(int code) { return code >= 0xB0 && code <= 0xDF; }

}  // namespace

const char* const kConsoleFontFolder = "/usr/share/consolefonts";
const char* const kBoldFontFile = "Uni2-TerminusBold14.psf.gz";
const char* const kRegularFontFile = "Uni2-VGA14.psf.gz";
const char* const kSmallFontFile = "FullGreek-Fixed14.psf.gz";

bool PsfHasCharacter(const PsfFont& psf, unsigned char code) { return GlyphFor(psf, code) >= 0; }

bool FontFromPsf(const PsfFont& psf, const FontBitmap* fallback, FontBitmap* font,
                 std::string* error) {
  if (psf.height != kRows || psf.width > 8) {
    if (error) {
      *error = "the font is " + std::to_string(psf.width) + " x " + std::to_string(psf.height) +
               " pixels, not 8 x 14";
    }
    return false;
  }
  FontBitmap made;
  for (int code = 0; code < 256; code++) {
    int glyph = GlyphFor(psf, static_cast<unsigned char>(code));
    auto to = made.glyphs.begin() + code * kRows;
    auto from = psf.glyphs.begin() + long(std::max(glyph, 0)) * psf.bytesPerGlyph;
    // Some fonts list a character but leave its glyph empty: that is a gap too.
    bool empty = std::all_of(from, from + kRows, [](uint8_t row) { return row == 0; });
    if (glyph >= 0 && !(empty && !IsBlankCharacter(code) && fallback)) {
      std::copy(from, from + kRows, to);
    } else if (fallback) {
      auto from = fallback->glyphs.begin() + code * kRows;
      std::copy(from, from + kRows, to);
    }
  }
  *font = std::move(made);
  return true;
}

bool LoadKitFontsFrom(const std::string& folder, std::string* error) {
  PsfFont boldFile, regularFile, smallFile;
  std::string why;
  if (!ReadPsfFile(folder + "/" + kBoldFontFile, &boldFile, &why) ||
      !ReadPsfFile(folder + "/" + kRegularFontFile, &regularFile, &why) ||
      !ReadPsfFile(folder + "/" + kSmallFontFile, &smallFile, &why)) {
    if (error) *error = "cannot load the screen fonts: " + why;
    return false;
  }
  // Each face fills its few gaps from another one.
  FontBitmap smallPlain, regular, small, bold;
  if (!FontFromPsf(smallFile, nullptr, &smallPlain, &why) ||
      !FontFromPsf(regularFile, &smallPlain, &regular, &why) ||
      !FontFromPsf(smallFile, &regular, &small, &why) ||
      !FontFromPsf(boldFile, &regular, &bold, &why)) {
    if (error) *error = "cannot load the screen fonts: " + why;
    return false;
  }
  // Frames and boxes drawn in the bold face join those drawn in the regular one.
  for (int code = 0; code < 256; code++) {
    if (!IsLineCharacter(code)) continue;
    std::copy_n(regular.glyphs.begin() + code * kRows, kRows, bold.glyphs.begin() + code * kRows);
  }
  RegisterFont(bold);
  RegisterFont(small);
  RegisterFont(regular);
  SelectFont(3);
  return true;
}

}  // namespace kit

bool LoadKitFonts(std::string* error) {
  return kit::LoadKitFontsFrom(kit::kConsoleFontFolder, error);
}

int RegisterFont(const FontBitmap& font) {
  kit::WindowState& state = kit::Kit().windows;
  FontBitmap stored = font;
  stored.glyphs.resize(256 * 14, 0);
  state.fonts.push_back(std::move(stored));
  if (state.font == 0) state.font = 1;
  return int(state.fonts.size());
}

void SelectFont(int font) {
  kit::WindowState& state = kit::Kit().windows;
  if (font >= 1 && font <= int(state.fonts.size())) state.font = font;
}
