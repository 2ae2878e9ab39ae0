// The icon library file: the generated library read back, and damaged files refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "ui/icon_library.h"

namespace {

// The string parameter is built from a C string up to its first zero byte, so Bytes("IL\0\0")
// gives only the two letters.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A one-icon library of 8 x 2 pixels whose pixel x of row y has colour (x + 8 y) & 15.
std::vector<uint8_t> TinyLibrary() {
  // Ten bytes lead the file. The damaged cases below read offset 4 as the icon count and offset 6
  // as the first record's size, here 40 header bytes plus 8 bitmap bytes.
  std::vector<uint8_t> out = {'I', 'L', 0, 0, 1, 0, 40 + 8, 0, 0, 0};
  std::string name = "tiny";
  name.resize(16, ' ');
  // The name fills 16 bytes at offsets 10 to 25, padded with spaces.
  out.insert(out.end(), name.begin(), name.end());
  // Width 8 and height 2, each two bytes with the low byte first, at offsets 26 to 29.
  for (int v : {8, 0, 2, 0}) out.push_back(uint8_t(v));
  // Offset 30 holds the plane count, 4, and offset 36 the header length, 40, as the damaged cases
  // show.
  out.insert(out.end(), {4, 1, 0x80, 0x02, 0x5E, 0x01, 40, 0});
  // Twelve 0xFF bytes close the 40-byte header, at offsets 38 to 49.
  out.insert(out.end(), 12, 0xFF);
  // Each row stores four plane bytes, plane 0 first, with pixel x in bit 0x80 >> x. Pixel 3 of row
  // 1 has colour 11, binary 1011, so bit 0x10 is set in planes 0, 1 and 3.
  for (int y = 0; y < 2; y++) {
    for (int plane = 0; plane < 4; plane++) {
      uint8_t byte = 0;
      for (int x = 0; x < 8; x++) {
        if (((x + 8 * y) & 15) >> plane & 1) byte |= uint8_t(0x80 >> x);
      }
      out.push_back(byte);
    }
  }
  return out;
}

TEST(IconLibrary, DecodesThePlanesRowByRowLeftmostPixelInTheHighBit) {
  std::vector<IconBitmap> icons;
  std::string error;
  ASSERT_TRUE(ParseIconLibrary(TinyLibrary(), icons, &error)) << error;
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].name, "tiny");
  EXPECT_EQ(icons[0].width, 8);
  EXPECT_EQ(icons[0].height, 2);
  std::vector<uint8_t> expected;
  // Colours (x + 8 y) & 15 over 8 x 2 pixels, read row by row, are simply 0 to 15.
  for (int i = 0; i < 16; i++) expected.push_back(uint8_t(i));
  EXPECT_EQ(icons[0].pixels, expected);
}

TEST(IconLibrary, RefusesDamagedLibrariesWithAReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  std::vector<Case> cases;
  // Each damaged case changes one byte of a fresh copy of the good library.
  auto changed = [](size_t at, uint8_t value) {
    std::vector<uint8_t> bytes = TinyLibrary();
    bytes[at] = value;
    return bytes;
  };
  std::vector<uint8_t> full = TinyLibrary();
  cases.push_back({"empty", {}, "too short"});
  cases.push_back({"header only half", Bytes("IL\0\0"), "too short"});
  cases.push_back({"wrong magic", changed(0, 'X'), "not an icon library"});
  cases.push_back({"no icons", changed(4, 0), "no icons"});
  cases.push_back({"more icons than stored", changed(4, 2), "icon 2: the file ends inside its header"});
  // Cutting at 30 bytes stops 20 bytes into the 40-byte header that starts at offset 10.
  cases.push_back({"cut in the header", {full.begin(), full.begin() + 30}, "ends inside its header"});
  cases.push_back({"cut in the bitmap", {full.begin(), full.end() - 1}, "ends inside its bitmap"});
  cases.push_back({"three planes", changed(10 + 20, 3), "four-plane"});
  cases.push_back({"odd header length", changed(10 + 26, 42), "header length"});
  cases.push_back({"zero width", changed(10 + 16, 0), "impossible size"});
  cases.push_back({"width not whole bytes", changed(10 + 16, 12), "impossible size"});
  // 0xFF in the height's high byte makes the height 0xFF02.
  cases.push_back({"huge height", changed(10 + 19, 0xFF), "impossible size"});
  cases.push_back({"first record size wrong", changed(6, 47), "first record"});
  for (const Case& c : cases) {
    // The list starts non-empty, so each refusal must also clear it.
    std::vector<IconBitmap> icons = {IconBitmap{}};
    std::string error;
    EXPECT_FALSE(ParseIconLibrary(c.bytes, icons, &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(icons.empty()) << c.what;
  }
}

class IconLibraryFile : public DosTest {};

TEST_F(IconLibraryFile, TheShippedLibraryHoldsTheFifteenIcons) {
  std::string shipped = std::string(TONMELD_SOURCE_DIR) + "/data/TONMELD.ICN";
  std::string bytes = ReadHostFile(shipped);
  ASSERT_GT(bytes.size(), 10u);
  // The last icon's header ends in 0xFF bytes, the others' in zeros.
  size_t lastHeader = bytes.size() - 16 * 14 * 4 / 8 - 40;
  EXPECT_EQ(bytes.substr(lastHeader + 28, 12), std::string(12, '\xFF'));
  EXPECT_EQ(bytes.substr(10 + 28, 12), std::string(12, '\0'));

  WriteHostFile(C("TONMELD.ICN"), bytes);
  std::vector<IconBitmap> icons;
  std::string error;
  ASSERT_TRUE(LoadIconLibrary("C:\\TONMELD.ICN", icons, &error)) << error;
  struct Expected {
    const char* name;
    int width, height;
  };
  const Expected expected[] = {
      {"glmout", 48, 32}, {"glm in", 48, 32}, {"glm 3out", 48, 14}, {"glm 3in", 48, 14},
      {"cdin", 16, 14},   {"cdin", 16, 14},   {"cdin", 16, 14},     {"cdin", 16, 14},
      {"cdin", 16, 14},   {"cdin", 16, 14},   {"cdin", 16, 14},     {"Untitled", 16, 14},
      {"cdnxt", 16, 14},  {"cdnxt", 16, 14},  {"Untitled", 16, 14},
  };
  ASSERT_EQ(icons.size(), std::size(expected));
  for (size_t i = 0; i < icons.size(); i++) {
    EXPECT_EQ(icons[i].name, expected[i].name) << i + 1;
    EXPECT_EQ(icons[i].width, expected[i].width) << i + 1;
    EXPECT_EQ(icons[i].height, expected[i].height) << i + 1;
    // One pixel byte per pixel.
    ASSERT_EQ(icons[i].pixels.size(), size_t(icons[i].width * icons[i].height)) << i + 1;
  }
  // Icons are counted from 1, as in the failure messages.
  auto pixel = [&](int icon, int x, int y) {
    const IconBitmap& b = icons[size_t(icon - 1)];
    return int(b.pixels[size_t(y * b.width + x)]);
  };
  // The keys and meters are raised panels: white top-left edge, dark grey bottom-right.
  for (int icon : {1, 3, 5, 13}) {
    EXPECT_EQ(pixel(icon, 0, 0), 15) << icon;
    EXPECT_EQ(pixel(icon, icons[size_t(icon - 1)].width - 1, icons[size_t(icon - 1)].height - 1), 8)
        << icon;
  }
  // The record key's red dot and the play key's black arrow, where the CD panel shows it.
  EXPECT_EQ(pixel(11, 8, 7), 12);
  EXPECT_EQ(pixel(6, 6, 6), 0);
  EXPECT_EQ(pixel(6, 12, 6), 7);
}

TEST_F(IconLibraryFile, MissingOrOversizedFilesAreRefused) {
  std::vector<IconBitmap> icons;
  std::string error;
  EXPECT_FALSE(LoadIconLibrary("C:\\NONE.ICN", icons, &error));
  EXPECT_NE(error.find("cannot open"), std::string::npos) << error;

  // A good library padded with zeros to 5 bytes past 1 MiB is refused as too large.
  std::string big(reinterpret_cast<const char*>(TinyLibrary().data()), TinyLibrary().size());
  big.resize((1 << 20) + 5, '\0');
  WriteHostFile(C("BIG.ICN"), big);
  EXPECT_FALSE(LoadIconLibrary("C:\\BIG.ICN", icons, &error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;

  // A directory bearing the library's name is refused and leaves the list empty.
  fs::create_directories(C("DIR.ICN"));
  EXPECT_FALSE(LoadIconLibrary("C:\\DIR.ICN", icons, &error));
  EXPECT_TRUE(icons.empty());
}

TEST_F(IconLibraryFile, TheLibraryIsBesideTheProgramOrInItsDataFolder) {
  WriteHostFile(C("BIN/TONMELD.ICN"), "icons");
  // Started from C:\BIN, where a library exists, the path found is the one beside the program.
  Boot("C=" + C(""), C(""), {}, C("BIN/TONMELD"));
  EXPECT_EQ(IconLibraryPath(), "C:\\BIN\\TONMELD.ICN");

  // Installed: the program's folder holds no icons.
  fs::create_directories(C("PREFIX/BIN"));
  Boot("C=" + C(""), C(""), {}, C("PREFIX/BIN/TONMELD"));
  // The expected path is the program's folder joined with the relative data path and normalised,
  // then given backslashes and the drive letter.
  std::string data = (fs::path("/PREFIX/BIN") / TONMELD_DATA_FROM_PROGRAM / "TONMELD.ICN").lexically_normal().string();
  std::replace(data.begin(), data.end(), '/', '\\');
  EXPECT_EQ(IconLibraryPath(), "C:" + data);
}

}  // namespace
