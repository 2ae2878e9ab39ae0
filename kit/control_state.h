#pragma once
// The kit's control sets and pop-up menus.

namespace kit {

struct ControlState {};

}  // namespace kit
