// Kept apart from the file format so that reading a library needs nothing of the kit.
#include "ui/icon_library.h"

int RegisterIconLibrary(std::string* error) {
  std::vector<IconBitmap> icons;
  if (!LoadIconLibrary(IconLibraryPath(), icons, error)) return 0;
  return RegisterIcons(icons);
}
