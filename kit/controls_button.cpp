// Push buttons, clickable texts and hot spots.
#include "kit/control_paint.h"
#include "kit/controls_internal.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/video.h"

namespace kit {

namespace {
// Library and icon numbers are 1-based. Any number out of range, or an icon below 1, means the
// button shows its caption instead.
const IconBitmap* IconOf(const Control& c) {
  if (c.icon < 1) return nullptr;
  const auto& libraries = Kit().windows.iconLibraries;
  if (c.iconLibrary < 1 || c.iconLibrary > int(libraries.size())) return nullptr;
  const std::vector<IconBitmap>& library = libraries[size_t(c.iconLibrary - 1)];
  return c.icon <= int(library.size()) ? &library[size_t(c.icon - 1)] : nullptr;
}
}  // namespace

// A button's box is its caption's cells and no more, so that buttons side by side and a
// window's frame beside one stay whole. The caption is drawn last, over the edges, so that
// no stroke of a letter is lost where it reaches the cell's border.
PixelBox ButtonBox(const Control& c) {
  if (const IconBitmap* icon = IconOf(c))
    return CellBox(c.column, c.row, std::max((icon->width + 7) / 8, 1), std::max((icon->height + 13) / 14, 1));
  // A hot spot's size comes from its stored width and height; other controls are one row as wide
  // as the caption, at least one cell.
  int columns = c.kind == ControlKind::HotSpot ? c.entryWidth : int(c.caption.size());
  int rows = c.kind == ControlKind::HotSpot ? c.height : 1;
  return CellBox(c.column, c.row, std::max(columns, 1), std::max(rows, 1));
}

void DrawButton(const Control& c, bool focused, bool held) {
  ColourScheme colours = SchemeColours(c.scheme);
  // The caption's attributes give the face its colour; without them the scheme does.
  int normal = c.attribute ? c.attribute : MakeAttribute(colours.text, colours.face);
  // The focus attribute, when set, replaces the normal one only while the button is focused.
  int attribute = focused && c.focusAttribute ? c.focusAttribute : normal;
  PixelBox box = ButtonBox(c);
  // An icon button draws its bitmap with no face. It adds the sunken edge only while held and the
  // focus outline only while focused.
  if (IconOf(c)) {
    DrawCell(c.iconLibrary, c.icon, box.x1, box.y1);
    if (held) PaintEdge(box.x1, box.y1, box.x2, box.y2, colours.dark, colours.light);
    if (focused) PaintOutline(box.x1, box.y1, box.x2, box.y2, colours.focus);
    return;
  }
  PaintFill(box.x1, box.y1, box.x2, box.y2, Background(attribute));
  int light = held ? colours.dark : colours.light;
  int dark = held ? colours.light : colours.dark;
  // The outermost pixel is the outline, black unless focused. The two-tone edge sits one pixel
  // inside it and swaps its colours while held.
  PaintOutline(box.x1, box.y1, box.x2, box.y2, focused ? colours.focus : 0);
  PaintEdge(box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1, light, dark);
  int window = CurrentSet().window;
  PutText(ScreenColumn(window, c.column), ScreenRow(window, c.row), c.caption,
          Foreground(attribute), pc::kTransparent);
}

void DrawHotText(const Control& c, bool focused) {
  int window = CurrentSet().window;
  ColourScheme colours = SchemeColours(c.scheme);
  int normal = c.attribute ? c.attribute : MakeAttribute(colours.text, colours.face);
  // A focused hot text with no focus attribute is shown inverted, so attribute 0x1F becomes 0xF1.
  int attribute = !focused ? normal : c.focusAttribute ? c.focusAttribute : Inverse(normal);
  PaintText(ScreenColumn(window, c.column), ScreenRow(window, c.row), attribute, c.caption);
}

}  // namespace kit

// No DrawControl call is made here; the caption and icon setters each redraw the button.
void AddButton(int id, int column, int row, int scheme, int flags) {
  if (id < 1) return;
  kit::Control& c = kit::PlaceControl(id, kit::ControlKind::Button, column, row);
  c.scheme = scheme;
  c.flags = flags;
}

void SetButtonCaption(int id, const std::string& caption, int attribute, int focusAttribute) {
  kit::Control* c = kit::FindControl(id);
  // Ids that are unknown or not buttons are ignored.
  if (!c || c->kind != kit::ControlKind::Button) return;
  c->caption = caption;
  c->attribute = attribute;
  c->focusAttribute = focusAttribute;
  kit::DrawControl(id);
}

void SetButtonIcon(int id, int library, int icon) {
  kit::Control* c = kit::FindControl(id);
  if (!c || c->kind != kit::ControlKind::Button) return;
  c->iconLibrary = library;
  c->icon = icon;
  kit::DrawControl(id);
}

// A hot spot keeps its size in entryWidth and height, and no DrawControl call is made for it.
void AddHotSpot(int id, int column, int row, int width, int height) {
  if (id < 1) return;
  kit::Control& c = kit::PlaceControl(id, kit::ControlKind::HotSpot, column, row);
  c.entryWidth = width;
  c.height = height;
}

void AddHotText(int id, int column, int row, const std::string& text, int attribute,
                int focusAttribute) {
  if (id < 1) return;
  kit::Control& c = kit::PlaceControl(id, kit::ControlKind::HotText, column, row);
  c.caption = text;
  c.attribute = attribute;
  c.focusAttribute = focusAttribute;
  kit::DrawControl(id);
}
