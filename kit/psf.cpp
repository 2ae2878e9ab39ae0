// Reading PC Screen Font files.
#include <zlib.h>

#include <fstream>
#include <iterator>

#include "kit/fonts.h"

namespace kit {
namespace {

constexpr uint8_t kPsf1Magic[2] = {0x36, 0x04};
constexpr uint8_t kPsf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
// PSF1 mode bits: 512 glyphs instead of 256, a Unicode table, and a table with sequences.
constexpr uint8_t kPsf1Has512 = 0x01;
constexpr uint8_t kPsf1HasTable = 0x02;
constexpr uint8_t kPsf1HasSequences = 0x04;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr int kPsf1HeaderSize = 4;
constexpr int kPsf2HeaderSize = 32;
// Larger fonts than this are not console fonts; the limit keeps a damaged header from
// asking for gigabytes.
constexpr uint32_t kMaxGlyphs = 65536;
// Upper limit in pixels on either side of a PSF2 glyph.
constexpr uint32_t kMaxGlyphSide = 64;

// Little-endian read; ParsePsf only reads offsets up to 31 after checking for a 32-byte header.
uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

// Stores the reason only when the caller gave a place for it, and returns false so that callers
// can write return Fail(...).
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// PSF1's table: for each glyph 16-bit code points, 0xFFFE before sequences (which are
// skipped: a lone character never needs them), 0xFFFF after each glyph.
void ReadPsf1Table(std::span<const uint8_t> table, PsfFont* font) {
  int glyph = 0;
  bool inSequence = false;
  // Each entry is two little-endian bytes. An odd trailing byte is ignored, and nothing past the
  // last glyph is read.
  for (size_t i = 0; i + 1 < table.size() && glyph < font->glyphCount; i += 2) {
    uint16_t value = uint16_t(table[i] | table[i + 1] << 8);
    if (value == 0xFFFF) {
      glyph++;
      inSequence = false;
    } else if (value == 0xFFFE) {
      inSequence = true;
    } else if (!inSequence) {
      font->unicode.emplace(char32_t(value), glyph);
    }
  }
}

// PSF2's table: UTF-8, 0xFE before sequences, 0xFF after each glyph.
void ReadPsf2Table(std::span<const uint8_t> table, PsfFont* font) {
  int glyph = 0;
  bool inSequence = false;
  size_t i = 0;
  while (i < table.size() && glyph < font->glyphCount) {
    uint8_t lead = table[i];
    if (lead == 0xFF) {
      glyph++;
      inSequence = false;
      i++;
      continue;
    }
    if (lead == 0xFE) {
      inSequence = true;
      i++;
      continue;
    }
    // Sequence length from the lead byte; a stray continuation byte from 0x80 to 0xBF gives 0.
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > table.size()) {  // a broken byte: skip it
      i++;
      continue;
    }
    // Keeps the lead byte's payload bits, then adds six bits per continuation: for C3 A9 it is
    // 0x7F >> 2 = 0x1F, so (0x03 << 6) | 0x29 = 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; k++) code = code << 6 | (table[i + k] & 0x3F);
    if (!inSequence) font->unicode.emplace(code, glyph);
    i += length;
  }
}

bool Unpack(const std::vector<uint8_t>& packed, std::vector<uint8_t>* bytes, std::string* error) {
  z_stream stream{};
  // 15 + 32 asks zlib for the largest window and for automatic detection of a gzip or zlib header.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return Fail(error, "cannot start unpacking");
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = uInt(packed.size());
  std::vector<uint8_t> out;
  uint8_t chunk[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    result = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    // Output beyond a bound derived from kMaxGlyphs and kMaxGlyphSide is treated as damage, so a
    // bad header in the packed data cannot grow memory without limit.
    if (out.size() > (kMaxGlyphs + 1) * kMaxGlyphSide * 8 * 2) result = Z_MEM_ERROR;
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;  // the data ended early
  }
  inflateEnd(&stream);
  // Anything short of Z_STREAM_END, the size cap included, fails and leaves *bytes untouched.
  if (result != Z_STREAM_END) return Fail(error, "the packed data is damaged");
  *bytes = std::move(out);
  return true;
}

}  // namespace

bool ParsePsf(std::span<const uint8_t> bytes, PsfFont* font, std::string* error) {
  // Builds into a local font and moves it into *font only on success, so a failed parse leaves
  // *font as it was.
  PsfFont parsed;
  std::span<const uint8_t> table;
  if (bytes.size() >= kPsf1HeaderSize && bytes[0] == kPsf1Magic[0] && bytes[1] == kPsf1Magic[1]) {
    uint8_t mode = bytes[2];
    // PSF1 glyphs are 8 pixels wide, one byte per row, so bytesPerGlyph equals the height.
    parsed.glyphCount = (mode & kPsf1Has512) ? 512 : 256;
    parsed.width = 8;
    parsed.height = bytes[3];
    parsed.bytesPerGlyph = parsed.height;
    if (parsed.height == 0) return Fail(error, "the font's glyphs have no height");
    // The glyphs follow the 4-byte header: 256 glyphs of height 16 end at 4 + 4096 = 4100, where
    // the table begins.
    size_t end = kPsf1HeaderSize + size_t(parsed.glyphCount) * size_t(parsed.bytesPerGlyph);
    if (bytes.size() < end) return Fail(error, "the font file is cut short");
    parsed.glyphs.assign(bytes.begin() + kPsf1HeaderSize, bytes.begin() + long(end));
    // Either table bit leads to the table being read; sequences inside it are skipped.
    if (mode & (kPsf1HasTable | kPsf1HasSequences)) {
      ReadPsf1Table(bytes.subspan(end), &parsed);
    }
  } else if (bytes.size() >= kPsf2HeaderSize &&
             std::equal(std::begin(kPsf2Magic), std::end(kPsf2Magic), bytes.begin())) {
    uint32_t headerSize = Le32(bytes, 8), flags = Le32(bytes, 12), count = Le32(bytes, 16);
    uint32_t glyphSize = Le32(bytes, 20), height = Le32(bytes, 24), width = Le32(bytes, 28);
    // The glyph size must match rows of whole bytes: 9 wide by 16 high must be 16 × 2 = 32.
    if (count == 0 || count > kMaxGlyphs || height == 0 || height > kMaxGlyphSide ||
        width == 0 || width > kMaxGlyphSide || glyphSize != height * ((width + 7) / 8) ||
        headerSize < kPsf2HeaderSize || headerSize > bytes.size()) {
      return Fail(error, "the font's header is damaged");
    }
    parsed.glyphCount = int(count);
    parsed.width = int(width);
    parsed.height = int(height);
    parsed.bytesPerGlyph = int(glyphSize);
    // count and glyphSize are both bounded by now, so this product cannot overflow size_t.
    size_t end = size_t(headerSize) + size_t(count) * glyphSize;
    if (bytes.size() < end) return Fail(error, "the font file is cut short");
    parsed.glyphs.assign(bytes.begin() + headerSize, bytes.begin() + long(end));
    // The table runs from the end of the glyphs to the end of the data.
    if (flags & kPsf2HasTable) ReadPsf2Table(bytes.subspan(end), &parsed);
  } else {
    return Fail(error, "not a PC Screen Font file");
  }
  *font = std::move(parsed);
  return true;
}

bool ReadPsfFile(const std::string& path, PsfFont* font, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(error, path + ": cannot be opened");
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Fail(error, path + ": cannot be read");
  std::string why;
  // Data starting with the gzip signature is unpacked first; anything else goes to ParsePsf as
  // read.
  if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) {
    std::vector<uint8_t> unpacked;
    if (!Unpack(bytes, &unpacked, &why)) return Fail(error, path + ": " + why);
    bytes = std::move(unpacked);
  }
  // Every error message is prefixed with the path.
  if (!ParsePsf(bytes, font, &why)) return Fail(error, path + ": " + why);
  return true;
}

}  // namespace kit
