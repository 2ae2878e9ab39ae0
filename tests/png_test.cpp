/*
 * Tests the PNG writer and reader in host/png.h against files on disk. A 640 x 350 picture is
 * written, read back and compared pixel for pixel, and its header bytes are checked. Failed writes
 * must report the path and the system's reason, and leave no file behind. The reader must accept a
 * grey-and-alpha file written directly with libpng, and refuse missing, non-PNG, wrongly sized and
 * truncated files with a matching message. Each test gets a fresh temporary directory, which
 * TearDown removes.
 */
#include "host/png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A random suffix keeps runs that share the temporary directory apart.
    dir_ = fs::temp_directory_path() / ("tonmeld-png-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// Every byte value in every channel, in a different place for each channel.
host::Picture Pattern() {
  host::Picture p;
  p.pixels.resize(640 * 350);
  for (uint32_t i = 0; i < p.pixels.size(); i++) {
    uint32_t x = i % 640, y = i / 640;
    // The layout is 0x00RRGGBB. For example, pixel (2, 1) has i = 642, so red is 3, green 13 and
    // blue 642 >> 3 = 80, giving 0x030D50.
    p.pixels[i] = ((x + y) & 0xFF) << 16 | ((x * 3 + y * 7) & 0xFF) << 8 | ((i >> 3) & 0xFF);
  }
  return p;
}

TEST_F(PngTest, WrittenPictureReadsBackBitExact) {
  host::Picture picture = Pattern();
  std::string error;
  ASSERT_TRUE(host::WritePng(Path("shot.png"), picture, &error)) << error;

  host::Picture back;
  ASSERT_TRUE(host::ReadPng(Path("shot.png"), &back, &error)) << error;
  EXPECT_TRUE(back.pixels == picture.pixels);

  // An 8-bit RGB file: the colour type and depth in the header.
  std::ifstream in(Path("shot.png"), std::ios::binary);
  // The 8-byte signature, the IHDR chunk's length and type, then 4-byte width and height put the
  // bit depth at offset 24 and the colour type at offset 25.
  char header[26];
  in.read(header, sizeof header);
  EXPECT_EQ(header[24], 8);  // bit depth
  EXPECT_EQ(header[25], 2);  // colour type RGB
}

TEST_F(PngTest, WriteFailuresSayWhyAndLeaveNoFile) {
  std::string error;
  std::string missing = Path("no-such-folder/shot.png");
  EXPECT_FALSE(host::WritePng(missing, Pattern(), &error));
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;

  // Writing to /dev/full fails with ENOSPC. The device itself must still exist after the failed
  // write.
  if (fs::exists("/dev/full")) {
    error.clear();
    EXPECT_FALSE(host::WritePng("/dev/full", Pattern(), &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_TRUE(fs::exists("/dev/full"));
  }

  // Ten pixels instead of 640 x 350 is refused before any file is created.
  host::Picture small;
  small.pixels.resize(10);
  EXPECT_FALSE(host::WritePng(Path("small.png"), small, &error));
  EXPECT_FALSE(fs::exists(Path("small.png")));
}

// Writes a grey-and-alpha PNG of the given size with the library's simple interface.
void WriteGreyAlpha(const std::string& path, int width, int height) {
  // The simplified libpng interface needs the struct zeroed and its version set. A row stride of 0
  // lets the library work out the stride from the width and format.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_GA;
  std::vector<png_byte> pixels(size_t(width) * size_t(height) * 2);
  for (size_t i = 0; i < pixels.size(); i += 2) {
    // Pixel n gets grey level n & 0xFF and half alpha, 0x80.
    pixels[i] = png_byte(i / 2);
    pixels[i + 1] = 0x80;
  }
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

TEST_F(PngTest, ReaderTakesOtherColourTypesAndRefusesWhatIsNotAScreen) {
  std::string error;
  host::Picture picture;
  WriteGreyAlpha(Path("grey.png"), 640, 350);
  ASSERT_TRUE(host::ReadPng(Path("grey.png"), &picture, &error)) << error;
  EXPECT_EQ(picture.pixels[0], 0x000000u);
  // The half alpha leaves the colour at the grey level in all three channels.
  EXPECT_EQ(picture.pixels[0x7F], 0x7F7F7Fu);  // grey spread over red, green and blue

  struct Case {
    const char* what;
    std::string path;
    std::string says;
  };
  WriteGreyAlpha(Path("tiny.png"), 3, 2);
  std::ofstream(Path("text.png")) << "hello, not a picture";
  ASSERT_TRUE(host::WritePng(Path("cut.png"), Pattern(), &error));
  // Halving the file cuts into its image data, so reading fails partway through.
  fs::resize_file(Path("cut.png"), fs::file_size(Path("cut.png")) / 2);
  const Case cases[] = {
      {"missing", Path("absent.png"), "No such file or directory"},
      {"not a PNG", Path("text.png"), "is not a PNG file"},
      {"wrong size", Path("tiny.png"), "is 3 x 2 pixels, not 640 x 350"},
      {"cut short", Path("cut.png"), "cannot read"},
  };
  // Every case must fail and report the phrase given for it.
  for (const Case& c : cases) {
    error.clear();
    EXPECT_FALSE(host::ReadPng(c.path, &picture, &error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
