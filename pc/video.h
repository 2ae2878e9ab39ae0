#pragma once
// Placeholder: the EGA/VGA adapter arrives with its own change.
#include <string>
#include <vector>

#include "host/frontend.h"

namespace pc {

struct Video {
  bool changed = false;
};

// True once after anything visible changed (pixels of the visible page, palette, page flip).
bool TakeVideoChanged(Video& video);
// The visible page through the palette, without the mouse pointer.
host::Picture ComposeVisiblePage(const Video& video);
// The 25 rows of 80 cells as last printed through SetTextCell.
std::vector<std::string> TextCellRows(const Video& video);

}  // namespace pc
