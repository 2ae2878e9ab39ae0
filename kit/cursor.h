#pragma once
// The output window's text cursor, an underline in its cell. It lives in video memory, so
// it is lifted before the kit draws and put back afterwards (CursorGuard).

namespace kit {

// Takes the underline away, putting back the pixels it covered where nothing has been
// drawn over it since.
void LiftCursor();
// Draws the underline of the output window's cursor when that window shows its cursor.
void PlaceCursor();

class CursorGuard {
 public:
  CursorGuard() { LiftCursor(); }
  ~CursorGuard() { PlaceCursor(); }
  CursorGuard(const CursorGuard&) = delete;
  CursorGuard& operator=(const CursorGuard&) = delete;
};

}  // namespace kit
