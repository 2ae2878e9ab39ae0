/*
 * Converts between the 640 x 350 Picture of 0x00RRGGBB pixels and 8-bit RGB PNG files through
 * libpng. WritePng and ReadPng move the pixels to or from a packed RGB buffer, hand row pointers
 * into it to EncodeRows or DecodeRows, and build the error text from the PngContext those leave
 * behind. A libpng error leaves through OnPngError, which stores the message and jumps back to the
 * setjmp in the encoder or decoder; the write callbacks save errno first so the reason names the
 * system error.
 */
#include "host/png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace host {
namespace {

// Three bytes per pixel: 640 x 3 = 1920 bytes per row.
constexpr size_t kRowBytes = size_t(kScreenWidth) * 3;
// 640 x 350 = 224000 pixels.
constexpr size_t kPixels = size_t(kScreenWidth) * kScreenHeight;

// What the libpng callbacks share with the code that called libpng. It lives on the heap so
// that nothing the callbacks change is a local variable when libpng jumps back.
struct PngContext {
  FILE* file = nullptr;
  int ioErrno = 0;  // the system's reason when a read or write failed
  // Set by OnPngError; left empty when DecodeRows stops on the size check, which ReadPng uses to
  // tell the two failures apart.
  char message[200] = "";
  png_uint_32 width = 0, height = 0;
};

// libpng needs this handler never to return; snprintf cuts a longer message to 199 characters
// before the jump back to setjmp.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
  std::snprintf(context->message, sizeof context->message, "%s", message);
  png_longjmp(png, 1);
}

// Warnings are dropped; only errors end a read or write.
void OnPngWarning(png_structp, png_const_charp) {}

// The context is registered both as the error pointer and as the I/O pointer, so the error getter
// finds it here too.
void WriteToFile(png_structp png, png_bytep data, png_size_t length) {
  auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
  if (std::fwrite(data, 1, length, context->file) != length) {
    context->ioErrno = errno;
    // errno is saved before png_error, since the jump skips everything after it.
    png_error(png, "write failed");
  }
}

void FlushFile(png_structp png) {
  auto* context = static_cast<PngContext*>(png_get_error_ptr(png));
  if (std::fflush(context->file) != 0) {
    context->ioErrno = errno;
    png_error(png, "write failed");
  }
}

// The libpng calls of a write, kept free of objects with destructors because an error
// leaves through longjmp.
bool EncodeRows(PngContext* context, png_bytep* rows) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, context, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(context->message, sizeof context->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(context->message, sizeof context->message, "out of memory");
    return false;
  }
  // setjmp returns nonzero only when OnPngError jumps back here; the structures are destroyed on
  // that path.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, context, WriteToFile, FlushFile);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// The libpng calls of a read into an RGB buffer of one screen; the same care as above.
bool DecodeRows(PngContext* context, png_bytep* rows) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, context, OnPngError, OnPngWarning);
  if (!png) {
    std::snprintf(context->message, sizeof context->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(context->message, sizeof context->message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // libpng reads the FILE itself, so ioErrno stays 0 on a read and Reason gives libpng's own
  // message.
  png_init_io(png, context->file);
  png_read_info(png, info);
  context->width = png_get_image_width(png, info);
  context->height = png_get_image_height(png, info);
  // Failing here returns with the message empty and the real size kept for ReadPng's error text.
  if (context->width != png_uint_32(kScreenWidth) ||
      context->height != png_uint_32(kScreenHeight)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // These transforms make every input 3 bytes per pixel: palette and low-depth gray expanded,
  // 16-bit samples cut to 8, alpha removed, gray copied into R, G and B, interlace passes merged.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Checks the transformed row is 1920 bytes before libpng writes into rows of that size.
  if (png_get_rowbytes(png, info) != kRowBytes) png_error(png, "unexpected row layout");
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::vector<png_bytep> RowPointers(std::vector<png_byte>& rgb) {
  // Row y begins y x 1920 bytes into rgb; the pointers stay valid only while rgb is not resized.
  std::vector<png_bytep> rows(kScreenHeight);
  for (size_t y = 0; y < rows.size(); y++) rows[y] = rgb.data() + y * kRowBytes;
  return rows;
}

std::string Reason(const PngContext& context) {
  // The saved system error is preferred over libpng's text.
  return context.ioErrno ? std::strerror(context.ioErrno) : context.message;
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture, std::string* error) {
  if (picture.pixels.size() != kPixels) {
    *error = "cannot write " + path + ": the picture is not 640 x 350 pixels";
    return false;
  }
  std::vector<png_byte> rgb(kPixels * 3);
  for (size_t i = 0; i < kPixels; i++) {
    uint32_t p = picture.pixels[i];
    // 0x00336699 splits into 0x33, 0x66 and 0x99; the top byte is dropped.
    rgb[3 * i] = png_byte(p >> 16);
    rgb[3 * i + 1] = png_byte(p >> 8);
    rgb[3 * i + 2] = png_byte(p);
  }
  std::vector<png_bytep> rows = RowPointers(rgb);

  auto context = std::make_unique<PngContext>();
  context->file = std::fopen(path.c_str(), "wb");
  if (!context->file) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = EncodeRows(context.get(), rows.data());
  // A full disk often shows only when the last buffer goes out.
  if (std::fclose(context->file) != 0 && ok) {
    // errno from fclose, where a full disk often first shows.
    context->ioErrno = errno;
    ok = false;
  }
  if (!ok) {
    // Only a file of our own making goes; a device such as /dev/full stays.
    std::error_code ignored;
    if (std::filesystem::is_regular_file(path, ignored)) std::remove(path.c_str());
    *error = "cannot write " + path + ": " + Reason(*context);
  }
  return ok;
}

bool ReadPng(const std::string& path, Picture* picture, std::string* error) {
  auto context = std::make_unique<PngContext>();
  context->file = std::fopen(path.c_str(), "rb");
  if (!context->file) {
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  png_byte signature[8] = {};
  size_t got = std::fread(signature, 1, sizeof signature, context->file);
  // The signature is checked first so a non-PNG file gets a plain message; the rewind below lets
  // libpng read the signature again from the start.
  if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
    std::fclose(context->file);
    *error = path + " is not a PNG file";
    return false;
  }
  std::rewind(context->file);
  std::vector<png_byte> rgb(kPixels * 3);
  std::vector<png_bytep> rows = RowPointers(rgb);
  bool ok = DecodeRows(context.get(), rows.data());
  std::fclose(context->file);
  if (!ok) {
    // Empty only when the size check stopped the read.
    if (context->message[0] == '\0') {
      *error = path + " is " + std::to_string(context->width) + " x " +
               std::to_string(context->height) + " pixels, not 640 x 350";
    } else {
      *error = "cannot read " + path + ": " + Reason(*context);
    }
    return false;
  }
  picture->pixels.resize(kPixels);
  for (size_t i = 0; i < kPixels; i++) {
    // Rebuilds 0x00RRGGBB from the three bytes, the inverse of the split in WritePng.
    picture->pixels[i] = uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  }
  return true;
}

}  // namespace host
