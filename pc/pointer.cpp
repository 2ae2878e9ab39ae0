#include "pc/pointer.h"

namespace pc {
void DrawMousePointer(host::Picture&, const Mouse&) {}
}  // namespace pc
