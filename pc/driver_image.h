#pragma once
// The card driver files of this PC ("TONMELD.DRV", "TONMELD.D15", "TONMELD.D20"): a short
// image that names which driver it is. The driver itself is the PC's own (pc/card_driver);
// a far call to a segment reaches it only when a whole, undamaged image was loaded there.
//
// Layout, 32 bytes: 0-19 "Tonmeld card driver" and 0x1A; 20 the format (1); 21 the model;
// 22-29 zero; 30-31 the sum of bytes 0 to 29, little-endian.
#include <cstdint>
#include <optional>
#include <vector>

namespace pc {

constexpr uint32_t kDriverImageSize = 32;

// DRV serves every DSP (and the Pro AudioSpectrum); D15 the 1.x DSPs; D20 the 2.x ones.
enum class DriverModel : uint8_t { Drv = 1, D15 = 2, D20 = 3 };

std::vector<uint8_t> DriverImage(DriverModel model);
// The model of the image at segment:0000 of the current machine's memory, when it is one.
std::optional<DriverModel> DriverImageAt(uint16_t segment);

}  // namespace pc
