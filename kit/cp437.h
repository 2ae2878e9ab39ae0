#pragma once
// The PC character set (code page 437) as Unicode code points.
#include <array>

namespace kit {

extern const std::array<char32_t, 256> kCp437ToUnicode;

}  // namespace kit
