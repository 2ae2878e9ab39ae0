#pragma once
// The kit's windows, fonts, icons and colours.

namespace kit {

struct WindowState {};

}  // namespace kit
