/*
 * Builds and recognises the 32-byte card driver image laid out in the header. DriverImage writes
 * the signature, format and model, then stores the wrapping 16-bit sum of bytes 0 to 29 at 30–31.
 * DriverImageAt reads 32 bytes at segment:0000 and accepts them only when the signature, format,
 * sum and model range all agree.
 */
#include "pc/driver_image.h"

#include <cstring>

#include "pc/memory.h"

namespace pc {
namespace {

constexpr char kSignature[] = "Tonmeld card driver\x1A";
constexpr uint32_t kSignatureSize = 20;
constexpr uint8_t kFormat = 1;
constexpr uint32_t kSumAt = 30;

uint16_t SumOf(const uint8_t* bytes) {
  uint16_t sum = 0;
  for (uint32_t i = 0; i < kSumAt; i++) sum = uint16_t(sum + bytes[i]);
  return sum;
}

}  // namespace

std::vector<uint8_t> DriverImage(DriverModel model) {
  std::vector<uint8_t> image(kDriverImageSize, 0);
  std::memcpy(image.data(), kSignature, kSignatureSize);
  image[20] = kFormat;
  image[21] = uint8_t(model);
  uint16_t sum = SumOf(image.data());
  image[kSumAt] = uint8_t(sum);
  image[kSumAt + 1] = uint8_t(sum >> 8);
  return image;
}

std::optional<DriverModel> DriverImageAt(uint16_t segment) {
  uint8_t bytes[kDriverImageSize];
  for (uint32_t i = 0; i < kDriverImageSize; i++) bytes[i] = ReadMemory(LinearAddress(segment, uint16_t(i)));
  if (std::memcmp(bytes, kSignature, kSignatureSize) != 0 || bytes[20] != kFormat) return std::nullopt;
  if (bytes[kSumAt] != uint8_t(SumOf(bytes)) || bytes[kSumAt + 1] != uint8_t(SumOf(bytes) >> 8)) return std::nullopt;
  uint8_t model = bytes[21];
  // Only model bytes 1 to 3 are accepted; a zero byte fails.
  if (model < uint8_t(DriverModel::Drv) || model > uint8_t(DriverModel::D20)) return std::nullopt;
  return DriverModel(model);
}

}  // namespace pc
