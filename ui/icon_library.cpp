/*
 * Reads the icon library file and decodes it into bitmaps that hold one 4-bit colour index per
 * pixel. LoadIconLibrary reads the whole file through DOS calls into a buffer and hands a copy to
 * ParseIconLibrary, adding the path to the front of any parse error. ParseIconLibrary checks the
 * library header, then walks the icon records in order; each record moves `at` forward by its 40
 * header bytes plus its bitmap bytes. Every failure goes through Fail, which empties `icons` and
 * sets the reason when `error` is not null.
 */
#include "ui/icon_library.h"

#include <memory>

#include "pc/dos.h"
#include "util/program_directory.h"

namespace {

// Far more than any real library; a larger file is not one of ours.
constexpr uint32_t kLargestLibrary = 1 << 20;

// Little-endian: the low byte is at `at` and the high byte at `at + 1`, so bytes 0x34 0x12 give
// 0x1234. The caller must keep `at + 1` in range.
int Word(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}

// Emptying `icons` here means a library that fails part way never leaves icons that were already
// decoded.
bool Fail(std::string* error, const std::string& reason, std::vector<IconBitmap>& icons) {
  icons.clear();
  if (error) *error = reason;
  return false;
}

}  // namespace

bool ParseIconLibrary(const std::vector<uint8_t>& bytes, std::vector<IconBitmap>& icons,
                      std::string* error) {
  icons.clear();
  if (bytes.size() < kIconLibraryHeaderBytes) {
    return Fail(error, "icon library too short for its header", icons);
  }
  if (bytes[0] != 'I' || bytes[1] != 'L') {
    return Fail(error, "not an icon library (no \"IL\" at its start)", icons);
  }
  // Both header words lie inside the 10 bytes checked above.
  int count = Word(bytes, 4);
  if (count < 1) return Fail(error, "icon library holds no icons", icons);
  int firstRecord = Word(bytes, 6);

  size_t at = kIconLibraryHeaderBytes;
  for (int n = 1; n <= count; n++) {
    std::string which = "icon " + std::to_string(n) + ": ";
    // `at` never passes the end of the file because every earlier step was checked, so this
    // subtraction cannot wrap.
    if (bytes.size() - at < kIconHeaderBytes) {
      return Fail(error, which + "the file ends inside its header", icons);
    }
    IconBitmap icon;
    icon.name.assign(bytes.begin() + long(at), bytes.begin() + long(at) + 16);
    // A name of all blanks gives npos + 1 = 0 here and so becomes "".
    icon.name.erase(icon.name.find_last_not_of(' ') + 1);
    icon.width = Word(bytes, at + 16);
    icon.height = Word(bytes, at + 18);
    int planes = bytes[at + 20];
    int headerLength = Word(bytes, at + 26);
    if (planes != 4) return Fail(error, which + "not a four-plane bitmap", icons);
    if (headerLength != kIconHeaderBytes) {
      return Fail(error, which + "header length is not 40", icons);
    }
    // A width that is a multiple of 8 gives each plane row a whole number of bytes.
    if (icon.width < 8 || icon.width > 640 || icon.width % 8 != 0 || icon.height < 1 ||
        icon.height > 350) {
      return Fail(error, which + "impossible size " + std::to_string(icon.width) + " x " +
                             std::to_string(icon.height), icons);
    }
    at += kIconHeaderBytes;
    size_t rowBytes = size_t(icon.width) / 8;
    // For example, a 32 x 32 icon has rowBytes 4 and 4 * 4 * 32 = 512 bitmap bytes, so the first
    // record must be 552 bytes.
    size_t bitmapBytes = rowBytes * 4 * size_t(icon.height);
    if (n == 1 && size_t(firstRecord) != kIconHeaderBytes + bitmapBytes) {
      return Fail(error, "the first record's size does not match its icon", icons);
    }
    if (bytes.size() - at < bitmapBytes) {
      return Fail(error, which + "the file ends inside its bitmap", icons);
    }
    icon.pixels.assign(size_t(icon.width) * size_t(icon.height), 0);
    for (int y = 0; y < icon.height; y++) {
      for (int plane = 0; plane < 4; plane++) {
        // The four planes of one row lie next to each other and the rows follow one another, so
        // row y, plane p starts at (y * 4 + p) * rowBytes.
        const uint8_t* row = &bytes[at + (size_t(y) * 4 + size_t(plane)) * rowBytes];
        for (int x = 0; x < icon.width; x++) {
          // Pixel x is in byte x / 8 under mask 0x80 >> (x % 8); x = 10 is byte 1, mask 0x20.
          // Plane p sets bit p, which gives indices 0 to 15.
          if (row[x / 8] & (0x80 >> (x % 8))) {
            icon.pixels[size_t(y) * size_t(icon.width) + size_t(x)] |= uint8_t(1 << plane);
          }
        }
      }
    }
    at += bitmapBytes;
    icons.push_back(std::move(icon));
  }
  return true;
}

bool LoadIconLibrary(const std::string& path, std::vector<IconBitmap>& icons,
                     std::string* error) {
  icons.clear();
  uint16_t handle = 0;
  if (pc::DosOpen(path, pc::DosAccess::Read, handle) != 0) {
    return Fail(error, "cannot open the icon library " + path, icons);
  }
  // One byte more than the largest library shows a file that is too large. The buffer is
  // left uncleared: only the pages the file fills are touched, not the whole megabyte.
  constexpr uint32_t kRoom = kLargestLibrary + 1;
  auto buffer = std::make_unique_for_overwrite<uint8_t[]>(kRoom);
  uint32_t total = 0;
  uint16_t status = 0;
  // Reads in chunks until an error, the end of the file (done == 0) or a full buffer.
  for (;;) {
    uint32_t done = 0;
    status = pc::DosRead(handle, buffer.get() + total, kRoom - total, done);
    total += done;
    // Stopping when full means a file larger than kLargestLibrary ends with total == kRoom, which
    // is then refused.
    if (status != 0 || done == 0 || total == kRoom) break;
  }
  pc::DosClose(handle);
  if (status != 0) return Fail(error, "cannot read the icon library " + path, icons);
  if (total > kLargestLibrary) return Fail(error, "icon library too large: " + path, icons);
  std::vector<uint8_t> bytes(buffer.get(), buffer.get() + total);
  if (!ParseIconLibrary(bytes, icons, error)) {
    // The parse reason is already in *error; the path goes in front of it.
    if (error) *error = path + ": " + *error;
    return false;
  }
  return true;
}

std::string IconLibraryPath() { return DataDirectory() + "TONMELD.ICN"; }
