#include "pc/video.h"

namespace pc {

bool TakeVideoChanged(Video& video) {
  bool changed = video.changed;
  video.changed = false;
  return changed;
}

host::Picture ComposeVisiblePage(const Video&) {
  host::Picture p;
  p.pixels.assign(host::kScreenWidth * host::kScreenHeight, 0);
  return p;
}

std::vector<std::string> TextCellRows(const Video&) {
  return std::vector<std::string>(25, std::string(80, ' '));
}

}  // namespace pc
