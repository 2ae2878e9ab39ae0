// Console font files read and mapped to the PC character set, and the kit's three faces.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <bitset>

#include "dos_fixture.h"
#include "kit/fonts.h"
#include "kit/kit_state.h"
#include "test_program.h"

namespace {

constexpr int kRows = 14;

// A PSF1 file of 256 glyphs, 14 rows high, every row of glyph g equal to g, with the given
// Unicode table bytes (none: no table).
std::vector<uint8_t> Psf1(const std::vector<uint16_t>& table, int height = kRows) {
  std::vector<uint8_t> bytes = {0x36, 0x04, uint8_t(table.empty() ? 0 : 2), uint8_t(height)};
  for (int g = 0; g < 256; g++) bytes.insert(bytes.end(), size_t(height), uint8_t(g));
  for (uint16_t value : table) {
    bytes.push_back(uint8_t(value & 0xFF));
    bytes.push_back(uint8_t(value >> 8));
  }
  return bytes;
}

// A PSF1 table: one list of code points per glyph, the first 256 glyphs.
std::vector<uint16_t> Psf1Table(const std::map<int, std::vector<uint16_t>>& entries) {
  std::vector<uint16_t> table;
  for (int g = 0; g < 256; g++) {
    auto found = entries.find(g);
    if (found != entries.end()) table.insert(table.end(), found->second.begin(), found->second.end());
    table.push_back(0xFFFF);
  }
  return table;
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; i++) bytes.push_back(uint8_t(value >> (8 * i)));
}

// A PSF2 file of `count` glyphs 8 x 14 (glyph g's rows equal to g) and a UTF-8 table.
std::vector<uint8_t> Psf2(uint32_t count, const std::string& table, uint32_t glyphSize = kRows) {
  std::vector<uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86};
  Put32(bytes, 0);
  Put32(bytes, 32);
  Put32(bytes, table.empty() ? 0 : 1);
  Put32(bytes, count);
  Put32(bytes, glyphSize);
  Put32(bytes, kRows);
  Put32(bytes, 8);
  for (uint32_t g = 0; g < count; g++) bytes.insert(bytes.end(), kRows, uint8_t(g));
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

uint8_t GlyphRow(const FontBitmap& font, int code, int row = 0) {
  return font.glyphs[size_t(code * kRows + row)];
}

FontBitmap Mapped(const std::vector<uint8_t>& bytes, const FontBitmap* fallback = nullptr) {
  kit::PsfFont psf;
  std::string error;
  EXPECT_TRUE(kit::ParsePsf(bytes, &psf, &error)) << error;
  FontBitmap font;
  EXPECT_TRUE(kit::FontFromPsf(psf, fallback, &font, &error)) << error;
  return font;
}

TEST(PsfFonts, Psf1TableMapsPcCodesToGlyphs) {
  // Glyph 5 is the horizontal line, glyph 66 the letter A; glyph 7 has the vertical line only
  // inside a sequence, which does not count for a lone character.
  FontBitmap font = Mapped(Psf1(Psf1Table({{5, {0x2500}}, {66, {0x0041, 0x0391}}, {7, {0xFFFE, 0x2502, 0x0301}}})));
  EXPECT_EQ(GlyphRow(font, 0xC4), 5);
  EXPECT_EQ(GlyphRow(font, 'A'), 66);
  EXPECT_EQ(GlyphRow(font, 0xB3), 0);
  EXPECT_EQ(GlyphRow(font, 'B'), 0);

  FontBitmap fallback;
  std::fill(fallback.glyphs.begin(), fallback.glyphs.end(), 0x81);
  // Glyph 0 is empty: right for the blank, a gap for the pilcrow (code 0x14).
  FontBitmap filled = Mapped(Psf1(Psf1Table({{5, {0x2500}}, {0, {0x0020, 0x00B6}}})), &fallback);
  EXPECT_EQ(GlyphRow(filled, 0xC4), 5);
  EXPECT_EQ(GlyphRow(filled, 0xB3, 13), 0x81);
  EXPECT_EQ(GlyphRow(filled, 0x14, 13), 0x81);
  EXPECT_EQ(GlyphRow(filled, ' ', 13), 0);
}

TEST(PsfFonts, Psf2Utf8TableAndFontsWithoutATable) {
  // Glyph 1: the full block U+2588 (code 0xDB); glyph 2: e acute U+00E9 (code 0x82) and,
  // after a sequence marker, a pair that is ignored; glyph 3: the pointer U+25B6, which
  // stands in for U+25BA (code 0x10).
  std::string table = "\xFF" "\xE2\x96\x88\xFF" "\xC3\xA9\xFE" "e\xCC\x81\xFF" "\xE2\x96\xB6\xFF";
  FontBitmap font = Mapped(Psf2(4, table));
  EXPECT_EQ(GlyphRow(font, 0xDB), 1);
  EXPECT_EQ(GlyphRow(font, 0x82), 2);
  EXPECT_EQ(GlyphRow(font, 'e'), 0);
  EXPECT_EQ(GlyphRow(font, 0x10), 3);

  FontBitmap plain = Mapped(Psf1({}));
  for (int code : {0x01, int('A'), 0xC4, 0xFF}) EXPECT_EQ(GlyphRow(plain, code, 13), code);
}

TEST(PsfFonts, DamagedFilesAreRefusedWithAReason) {
  std::vector<uint8_t> cut = Psf1({});
  cut.resize(cut.size() - 1);
  std::vector<uint8_t> headerTooLong = Psf2(2, "");
  headerTooLong[8] = 0xFF;
  headerTooLong[9] = 0xFF;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a PC Screen Font"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PC Screen Font"},
      {"psf1 cut short", cut, "cut short"},
      {"psf1 without height", {0x36, 0x04, 0, 0}, "no height"},
      {"psf2 cut short", [] { auto b = Psf2(3, ""); b.resize(40); return b; }(), "cut short"},
      {"psf2 absurd count", [] { auto b = Psf2(1, ""); b[16] = b[17] = b[18] = b[19] = 0xFF; return b; }(), "header"},
      {"psf2 glyph size wrong", Psf2(2, "", 15), "header"},
      {"psf2 header past the end", headerTooLong, "header"},
  };
  for (const Case& c : cases) {
    kit::PsfFont psf;
    std::string error;
    EXPECT_FALSE(kit::ParsePsf(c.bytes, &psf, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(PsfFonts, OnlyEightByFourteenFontsAreTaken) {
  kit::PsfFont psf;
  std::string error;
  ASSERT_TRUE(kit::ParsePsf(Psf1({}, 16), &psf, &error));
  FontBitmap font;
  EXPECT_FALSE(kit::FontFromPsf(psf, nullptr, &font, &error));
  EXPECT_NE(error.find("8 x 16"), std::string::npos) << error;
}

bool WriteGzip(const std::string& path, const std::vector<uint8_t>& bytes) {
  gzFile file = gzopen(path.c_str(), "wb");
  if (!file) return false;
  int written = gzwrite(file, bytes.data(), unsigned(bytes.size()));
  return gzclose(file) == Z_OK && written == int(bytes.size());
}

TEST(PsfFonts, FilesArePlainOrGzipPacked) {
  ScratchFolder scratch;
  std::vector<uint8_t> bytes = Psf1(Psf1Table({{5, {0x2500}}}));
  ASSERT_TRUE(WriteGzip(scratch.Path("packed.psf.gz"), bytes));
  WriteHostFile(scratch.Path("plain.psf"), std::string(bytes.begin(), bytes.end()));
  for (const char* name : {"packed.psf.gz", "plain.psf"}) {
    kit::PsfFont psf;
    std::string error;
    ASSERT_TRUE(kit::ReadPsfFile(scratch.Path(name), &psf, &error)) << name << ": " << error;
    EXPECT_EQ(psf.unicode.at(0x2500), 5) << name;
  }

  std::string packed = ReadHostFile(scratch.Path("packed.psf.gz"));
  WriteHostFile(scratch.Path("cut.psf.gz"), packed.substr(0, packed.size() / 2));
  kit::PsfFont psf;
  std::string error;
  EXPECT_FALSE(kit::ReadPsfFile(scratch.Path("cut.psf.gz"), &psf, &error));
  EXPECT_NE(error.find("cut.psf.gz"), std::string::npos) << error;
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_FALSE(kit::ReadPsfFile(scratch.Path("none.psf"), &psf, &error));
  EXPECT_NE(error.find("none.psf: cannot be opened"), std::string::npos) << error;
}

TEST(KitFonts, AMissingFontFolderIsAClearErrorAndRegistersNothing) {
  TestProgram program;
  KitInit(4);
  std::string error;
  EXPECT_FALSE(kit::LoadKitFontsFrom("/nonexistent-font-folder", &error));
  EXPECT_NE(error.find("/nonexistent-font-folder/"), std::string::npos) << error;
  EXPECT_TRUE(kit::Kit().windows.fonts.empty());
}

TEST(KitFonts, AMissingFaceIsNamedAndNothingIsRegistered) {
  const std::string faces[] = {kit::kBoldFontFile, kit::kRegularFontFile, kit::kSmallFontFile};
  for (const std::string& missing : faces) {
    TestProgram program;
    KitInit(4);
    ScratchFolder folder;
    for (const std::string& face : faces) {
      if (face != missing) fs::copy_file(std::string(kit::kConsoleFontFolder) + "/" + face, folder.Path(face));
    }
    std::string error;
    EXPECT_FALSE(kit::LoadKitFontsFrom(folder.Root().string(), &error)) << missing;
    EXPECT_NE(error.find(missing + ": cannot be opened"), std::string::npos) << error;
    EXPECT_TRUE(kit::Kit().windows.fonts.empty()) << missing;
  }
}

int Bits(const FontBitmap& font, int code) {
  int bits = 0;
  for (int row = 0; row < kRows; row++) bits += int(std::bitset<8>(GlyphRow(font, code, row)).count());
  return bits;
}

TEST(KitFonts, TheThreeFacesCoverThePcCharacterSet) {
  TestProgram program;
  KitInit(4);
  std::string error;
  ASSERT_TRUE(LoadKitFonts(&error)) << error;
  const auto& fonts = kit::Kit().windows.fonts;
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_EQ(kit::Kit().windows.font, 3);
  for (size_t f = 0; f < 3; f++) {
    const FontBitmap& font = fonts[f];
    // Every character but the blanks has a shape.
    for (int code = 1; code < 255; code++) {
      if (code == ' ') continue;
      EXPECT_GT(Bits(font, code), 0) << "font " << f + 1 << " code " << code;
    }
    EXPECT_EQ(Bits(font, ' '), 0);
    // 0xC4: one horizontal stroke right across the cell, nothing else.
    int fullRows = 0;
    for (int row = 0; row < kRows; row++) {
      uint8_t bits = GlyphRow(font, 0xC4, row);
      EXPECT_TRUE(bits == 0 || bits == 0xFF) << "font " << f + 1 << " row " << row;
      fullRows += bits == 0xFF;
    }
    EXPECT_GE(fullRows, 1);
    EXPECT_LE(fullRows, 2);
    // 0xB3: the same vertical stroke from top to bottom; 0xDB: every pixel.
    for (int row = 0; row < kRows; row++) {
      EXPECT_EQ(GlyphRow(font, 0xB3, row), GlyphRow(font, 0xB3, 0)) << "font " << f + 1;
      EXPECT_EQ(GlyphRow(font, 0xDB, row), 0xFF) << "font " << f + 1;
    }
    EXPECT_NE(GlyphRow(font, 0xB3, 0), 0);
    EXPECT_NE(font.glyphs, fonts[(f + 1) % 3].glyphs);
  }
  // Letters differ from one another; the bold face is heavier but draws lines alike.
  const FontBitmap &bold = fonts[0], &regular = fonts[2];
  auto glyph = [](const FontBitmap& font, int code) {
    return std::vector<uint8_t>(font.glyphs.begin() + code * kRows, font.glyphs.begin() + (code + 1) * kRows);
  };
  EXPECT_NE(glyph(regular, 'A'), glyph(regular, 'B'));
  EXPECT_NE(glyph(regular, 'l'), glyph(regular, '1'));
  EXPECT_GT(Bits(bold, 'A'), Bits(regular, 'A'));
  EXPECT_EQ(glyph(bold, 0xC5), glyph(regular, 0xC5));
}

// The separate strokes across a row of a glyph.
int Strokes(uint8_t bits) {
  int strokes = 0;
  for (int x = 0; x < 8; x++) strokes += (bits >> (7 - x) & 1) && (x == 0 || !(bits >> (8 - x) & 1));
  return strokes;
}

int MostStrokes(const FontBitmap& font, int code) {
  int most = 0;
  for (int row = 0; row < kRows; row++) most = std::max(most, Strokes(GlyphRow(font, code, row)));
  return most;
}

TEST(KitFonts, TheBoldFaceKeepsTheStrokesOfALetterApart) {
  TestProgram program;
  KitInit(4);
  std::string error;
  ASSERT_TRUE(LoadKitFonts(&error)) << error;
  const FontBitmap& bold = kit::Kit().windows.fonts[0];
  // "Tonmeld", "Sample", "Time": the three legs of m and M, and w, W, stay three.
  for (int code : {'m', 'M', 'w', 'W'}) {
    EXPECT_EQ(MostStrokes(bold, code), 3) << char(code);
  }
}

}  // namespace
