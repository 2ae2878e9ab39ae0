// Icon libraries: registered lists of bitmaps, drawn pixel by pixel.
#include "kit/cursor.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/machine.h"

// Copies the list in. The handle is its 1-based place, so the first library registered gets 1.
int RegisterIcons(const std::vector<IconBitmap>& icons) {
  auto& libraries = kit::Kit().windows.iconLibraries;
  libraries.push_back(icons);
  return int(libraries.size());
}

void DrawCell(int handle, int icon, int x, int y) {
  const auto& libraries = kit::Kit().windows.iconLibraries;
  if (handle < 1 || handle > int(libraries.size())) return;
  const std::vector<IconBitmap>& library = libraries[size_t(handle - 1)];
  if (icon < 1 || icon > int(library.size())) return;
  const IconBitmap& bitmap = library[size_t(icon - 1)];
  // A bitmap with no size, or with fewer pixels than width x height, draws nothing, like a bad
  // handle or icon number.
  if (bitmap.width <= 0 || bitmap.height <= 0 ||
      bitmap.pixels.size() < size_t(bitmap.width) * size_t(bitmap.height)) {
    return;
  }
  // Lifts the cursor for the drawing and puts it back when the function returns.
  kit::CursorGuard cursor;
  pc::Video& video = pc::Machine().video;
  for (int row = 0; row < bitmap.height; row++) {
    for (int column = 0; column < bitmap.width; column++) {
      // Every pixel is written, colour 0 included, so the icon covers its whole rectangle.
      pc::PutPixel(video, x + column, y + row,
                   bitmap.pixels[size_t(row) * size_t(bitmap.width) + size_t(column)]);
    }
  }
}
