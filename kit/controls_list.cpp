// Lists: a column of entries with a scroll bar on its right, or the column list that fills
// its columns one after the other and scrolls by whole columns with a bar beneath.
#include <algorithm>

#include "kit/control_paint.h"
#include "kit/controls_internal.h"
#include "kit/key_codes.h"
#include "kit/kit.h"
#include "pc/machine.h"

namespace kit {
namespace {

// This is the floor on the thumb's length in pixels, applied only when the list has more units
// than it shows.
constexpr int kMinimumThumb = 8;
// This is the width in pixels of each arrow button at the ends of a horizontal bar.
constexpr int kBarArrowWidth = 13;

// The entries scroll in units: single entries, or whole columns of `rows` entries.
struct ListScroll {
  int unit = 1;      // entries per unit
  int visible = 1;   // units shown at once
  int total = 0;     // units in the list
};

ListScroll ScrollOf(const Control& c) {
  ListScroll s;
  if (c.byColumns) {
    s.unit = c.rows;
    s.visible = c.columns;
    // Column lists scroll by whole columns. With 25 entries in 10 rows, total is (25 + 9) / 10 = 3
    // columns, and the last one is partly filled.
    s.total = (c.count + c.rows - 1) / c.rows;
  } else {
    s.visible = c.rows;
    s.total = c.count;
  }
  return s;
}

int MaxFirstUnit(const Control& c) {
  ListScroll s = ScrollOf(c);
  // This is the highest first unit that still fills the view, and it is 0 when everything fits.
  // With 3 columns in all and 2 shown it is 1.
  return std::max(0, s.total - s.visible);
}

struct ListGeometry {
  PixelBox entries;
  PixelBox bar, less, more, track;
  bool vertical = true;
};

// A list's frame is drawn within the cell it is placed at, so that a list placed on a
// window's frame column sits just inside the window; its entries start one cell further on.
int EntryColumn(const Control& c) { return c.column + 1; }

ListGeometry Geometry(const Control& c) {
  ListGeometry g;
  int shownColumns = c.byColumns ? c.columns : 1;
  // The entry area spans every shown column side by side, each entryWidth cells wide.
  g.entries = CellBox(EntryColumn(c), c.row, c.entryWidth * shownColumns, c.rows);
  if (c.byColumns) {
    g.vertical = false;
    PixelBox row = CellBox(EntryColumn(c), c.row + c.rows, c.entryWidth * shownColumns, 1);
    // The horizontal bar takes the cell row below the entries, inset by 1 pixel at the top and at
    // the bottom.
    g.bar = {row.x1, row.y1 + 1, row.x2, row.y2 - 1};
    g.less = {g.bar.x1, g.bar.y1, g.bar.x1 + kBarArrowWidth - 1, g.bar.y2};
    g.more = {g.bar.x2 - kBarArrowWidth + 1, g.bar.y1, g.bar.x2, g.bar.y2};
    // The arrows take 13 pixels at each end, and the track is what lies between them.
    g.track = {g.less.x2 + 1, g.bar.y1, g.more.x1 - 1, g.bar.y2};
  } else {
    g.bar = CellBox(EntryColumn(c) + c.entryWidth, c.row, 1, c.rows);
    // The vertical bar takes the cell right of the entries, moved 1 pixel right so that it is 7
    // pixels wide.
    g.bar.x1 += 1;
    g.less = {g.bar.x1, g.bar.y1, g.bar.x2, g.bar.y1 + 13};
    g.more = {g.bar.x1, g.bar.y2 - 13, g.bar.x2, g.bar.y2};
    // Each arrow is 14 pixels tall. With a single row the two arrows cover the whole bar, and the
    // track comes out empty.
    g.track = {g.bar.x1, g.less.y2 + 1, g.bar.x2, g.more.y1 - 1};
  }
  return g;
}

// The thumb's start and length along the track, in pixels from the track's start.
void Thumb(const Control& c, const ListGeometry& g, int& start, int& length) {
  ListScroll s = ScrollOf(c);
  int track = g.vertical ? g.track.y2 - g.track.y1 + 1 : g.track.x2 - g.track.x1 + 1;
  if (s.total <= s.visible) {
    // When everything fits, the thumb fills the whole track.
    start = 0, length = track;
    return;
  }
  // The length is proportional to visible / total, at least kMinimumThumb and never more than the
  // track. With a 100-pixel track, 10 of 40 units gives 25 pixels; 10 of 400 gives 2, which is
  // raised to 8.
  length = std::min(track, std::max(kMinimumThumb, track * s.visible / s.total));
  // The start scales the first unit over the free track. With track 100, length 25 and 10 of 40
  // units shown, first unit 15 gives 75 * 15 / 30 = 37.
  start = (track - length) * (c.first / s.unit) / (s.total - s.visible);
}

void ScrollTo(Control& c, int firstUnit) {
  // The unit is clamped to 0..MaxFirstUnit and converted back to an entry index, so first always
  // stays a multiple of the unit.
  c.first = std::clamp(firstUnit, 0, MaxFirstUnit(c)) * ScrollOf(c).unit;
}

// Selects an entry and scrolls just enough to show it.
void Select(Control& c, int entry) {
  // An empty list keeps its selection and scroll as they are.
  if (c.count <= 0) return;
  c.selected = std::clamp(entry, 0, c.count - 1);
  ListScroll s = ScrollOf(c);
  int unit = c.selected / s.unit, first = c.first / s.unit;
  // Scrolling happens only when the selected unit is out of view. With 5 rows showing entries
  // 10..14, selecting 17 scrolls so that 13 is first, and selecting 8 scrolls so that 8 is first.
  if (unit < first) ScrollTo(c, unit);
  else if (unit >= first + s.visible) ScrollTo(c, unit - s.visible + 1);
}

int NormalAttribute(const Control& c) {
  return c.attribute ? c.attribute : MakeAttribute(0, 15);
}

int HighlightAttribute(const Control& c, bool focused) {
  int normal = NormalAttribute(c);
  if (focused) {
    bool own = c.selectedAttribute && c.selectedAttribute != normal;
    // Own selected colours are used only when given and different from the normal ones; otherwise
    // the normal attribute is inverted.
    return own ? c.selectedAttribute : Inverse(normal);
  }
  ColourScheme colours = SchemeColours(c.scheme);
  int back = Background(normal) == colours.face ? colours.dark : colours.face;
  // Without the focus, the selection is made from the normal background and the face colour, or
  // from the dark colour when the background already is the face colour, so the two differ.
  return MakeAttribute(Background(normal), back);
}

void DrawBar(const Control& c, const ListGeometry& g) {
  ColourScheme colours = SchemeColours(c.scheme);
  const ControlSet& set = CurrentSet();
  // The arrows look pressed only while this very control is held, found by its address in the set,
  // and the pointer is still inside.
  bool held = set.heldId >= 1 && &set.controls[set.heldId - 1] == &c && set.heldInside;
  PaintArrowButton(g.less.x1, g.less.y1, g.less.x2, g.less.y2,
                   g.vertical ? Arrow::Up : Arrow::Left,
                   held && set.heldPart == ControlPart::LessArrow, colours);
  PaintArrowButton(g.more.x1, g.more.y1, g.more.x2, g.more.y2,
                   g.vertical ? Arrow::Down : Arrow::Right,
                   held && set.heldPart == ControlPart::MoreArrow, colours);
  // When the track is empty only the arrows are drawn.
  if (g.track.x2 < g.track.x1 || g.track.y2 < g.track.y1) return;
  PaintFill(g.track.x1, g.track.y1, g.track.x2, g.track.y2, colours.dark);
  int start, length;
  Thumb(c, g, start, length);
  PixelBox t = g.vertical
                   ? PixelBox{g.track.x1, g.track.y1 + start, g.track.x2, g.track.y1 + start + length - 1}
                   : PixelBox{g.track.x1 + start, g.track.y1, g.track.x1 + start + length - 1, g.track.y2};
  PaintFill(t.x1, t.y1, t.x2, t.y2, colours.face);
  PaintEdge(t.x1, t.y1, t.x2, t.y2, colours.light, 0);
}

}  // namespace

void DrawList(const Control& c, bool focused) {
  ColourScheme colours = SchemeColours(c.scheme);
  int window = CurrentSet().window;
  ListGeometry g = Geometry(c);
  int shownColumns = c.byColumns ? c.columns : 1;
  int normal = NormalAttribute(c);
  for (int col = 0; col < shownColumns; col++) {
    for (int r = 0; r < c.rows; r++) {
      // Entries run down each column first. With 10 rows, column 1 row 2 shows entry first + 12.
      // Cells past count get empty text, which clears what was there before.
      int entry = c.first + col * c.rows + r;
      std::string text = entry < c.count ? " " + (*c.items)[entry] : std::string();
      // Only a real entry is highlighted, so a selection left beyond count is not drawn.
      int attribute = entry == c.selected && entry < c.count ? HighlightAttribute(c, focused) : normal;
      PaintText(ScreenColumn(window, EntryColumn(c) + col * c.entryWidth), ScreenRow(window, c.row + r),
                attribute, Fit(text, c.entryWidth));
    }
    if (col > 0) {
      int x = g.entries.x1 + col * c.entryWidth * 8;
      // Each column after the first starts with a 1-pixel line in the face colour that divides it
      // from the column before.
      PaintFill(x, g.entries.y1, x, g.entries.y2, colours.face);
    }
  }
  DrawBar(c, g);
  // The frame encloses both the entries and the bar, whichever reaches further right or lower.
  int right = std::max(g.entries.x2, g.bar.x2), bottom = std::max(g.entries.y2, g.bar.y2);
  PaintEdge(g.entries.x1 - 2, g.entries.y1 - 2, right + 2, bottom + 2, colours.dark, colours.light);
  // The inner edge takes the focus colour on both sides while the list has the focus.
  PaintEdge(g.entries.x1 - 1, g.entries.y1 - 1, right + 1, bottom + 1,
            focused ? colours.focus : 0, focused ? colours.focus : colours.face);
}

ControlPart HitList(const Control& c, int x, int y) {
  ListGeometry g = Geometry(c);
  // The entries are tested before the bar, and the arrows before the track. The thumb's place
  // comes from the same Thumb calculation the drawing uses.
  if (g.entries.Contains(x, y)) return ControlPart::Body;
  if (!g.bar.Contains(x, y)) return ControlPart::None;
  if (g.less.Contains(x, y)) return ControlPart::LessArrow;
  if (g.more.Contains(x, y)) return ControlPart::MoreArrow;
  int start, length;
  Thumb(c, g, start, length);
  int along = g.vertical ? y - g.track.y1 : x - g.track.x1;
  if (along < start) return ControlPart::LessTrack;
  if (along >= start + length) return ControlPart::MoreTrack;
  return ControlPart::Thumb;
}

bool ListKey(int id, int key, Step& step) {
  Control& c = *FindControl(id);
  // A page is every entry shown at once, rows times columns.
  int page = c.rows * (c.byColumns ? c.columns : 1);
  int target = c.selected;
  switch (key) {
    case kKeyUp: target -= 1; break;
    case kKeyDown: target += 1; break;
    case kKeyLeft:
      // Single-column lists leave Left and Right unhandled, so the caller receives them.
      if (!c.byColumns) return false;
      target -= c.rows;
      break;
    case kKeyRight:
      if (!c.byColumns) return false;
      target += c.rows;
      break;
    case kKeyPageUp: target -= page; break;
    case kKeyPageDown: target += page; break;
    case kKeyHome: target = 0; break;
    // On an empty list this gives -1, and Select then ignores it.
    case kKeyEnd: target = c.count - 1; break;
    case kKeyEnter:
      // Enter reports the selected entry counted from 1. On an empty list it is swallowed without
      // completing.
      if (c.count > 0) step.Complete(id, c.selected + 1);
      return true;
    default: return false;
  }
  // Select clamps, so Up on the first entry or PageDown near the end stops at the ends.
  Select(c, target);
  DrawControl(id);
  return true;
}

void PressList(int id, ControlPart part, int x, int y, Step& step) {
  Control& c = *FindControl(id);
  if (part == ControlPart::Body) {
    ListGeometry g = Geometry(c);
    int col = (x - g.entries.x1) / (c.entryWidth * 8);
    // Columns are entryWidth * 8 pixels wide and rows are 14 pixels tall. A hit past the last
    // entry selects nothing and only redraws.
    int entry = c.first + col * c.rows + (y - g.entries.y1) / 14;
    if (entry < c.count) {
      Select(c, entry);
      // A single click both selects and completes, reporting the entry counted from 1.
      step.Complete(id, entry + 1);
    }
    DrawControl(id);
    return;
  }
  if (part == ControlPart::Thumb) {
    ListGeometry g = Geometry(c);
    int start, length;
    Thumb(c, g, start, length);
    // The offset of the grab point inside the thumb is kept, so that dragging keeps that same
    // point under the pointer.
    CurrentSet().dragOffset = (g.vertical ? y - g.track.y1 : x - g.track.x1) - start;
    return;
  }
  // Arrows and the track act once at once on the press. Later steps repeat them through Hold.
  HoldList(id, part, x, y);
}

void HoldList(int id, ControlPart part, int x, int y) {
  Control& c = *FindControl(id);
  ListScroll s = ScrollOf(c);
  // The first unit before any change, compared at the end so that the list is redrawn only when it
  // moved.
  int first = c.first / s.unit;
  ListGeometry g = Geometry(c);
  int start, length;
  Thumb(c, g, start, length);
  int along = g.vertical ? y - g.track.y1 : x - g.track.x1;
  switch (part) {
    case ControlPart::LessArrow: ScrollTo(c, first - 1); break;
    case ControlPart::MoreArrow: ScrollTo(c, first + 1); break;
    // Paging stops once the thumb has come to the pointer.
    case ControlPart::LessTrack:
      // The thumb's place is taken before scrolling, so each call pages by at most one view.
      if (along < start) ScrollTo(c, first - s.visible);
      break;
    case ControlPart::MoreTrack:
      if (along >= start + length) ScrollTo(c, first + s.visible);
      break;
    case ControlPart::Thumb: {
      int track = g.vertical ? g.track.y2 - g.track.y1 + 1 : g.track.x2 - g.track.x1 + 1;
      int room = track - length;
      // A room of 0 means the thumb fills the track, so there is nothing to drag and nothing to
      // divide by.
      if (room > 0) {
        int wanted = std::clamp(along - CurrentSet().dragOffset, 0, room);
        // The wanted thumb start is mapped back to a unit, rounded. With room 80 and a highest
        // first unit of 30, wanted 41 gives (2460 + 80) / 160 = 15, the nearest to 15.4.
        ScrollTo(c, (wanted * MaxFirstUnit(c) * 2 + room) / (2 * room));
      }
      break;
    }
    default: return;
  }
  // The redraw happens only when the first unit changed.
  if (c.first / s.unit != first) DrawControl(id);
}

namespace {

void AddList(int id, int column, int row, int width, int rows, int columns, bool byColumns,
             const std::vector<std::string>& items, int count, int attribute,
             int selectedAttribute) {
  // Ids below 1 are ignored.
  if (id < 1) return;
  Control& c = PlaceControl(id, ControlKind::List, column, row);
  c.entryWidth = std::max(1, width);
  c.rows = std::max(1, rows);
  // The floors of 1 keep the geometry and the divisions by rows and entry width away from zero.
  c.columns = std::max(1, columns);
  c.byColumns = byColumns;
  // The list points at the caller's vector, which has to stay alive while the control is in the
  // set.
  c.items = &items;
  // The count is clamped to the vector's size, so drawing never indexes past its end.
  c.count = std::clamp(count, 0, int(items.size()));
  c.attribute = attribute;
  c.selectedAttribute = selectedAttribute;
  DrawControl(id);
}

}  // namespace
}  // namespace kit

void AddListBox(int id, int column, int row, int width, int rows,
                const std::vector<std::string>& items, int count, int attribute,
                int selectedAttribute) {
  // A single column with a vertical scroll bar.
  kit::AddList(id, column, row, width, rows, 1, false, items, count, attribute,
               selectedAttribute);
}

void AddColumnList(int id, int column, int row, int width, int rows, int columns,
                   const std::vector<std::string>& items, int count, int attribute,
                   int selectedAttribute) {
  // Whole columns that scroll sideways, with a bar beneath.
  kit::AddList(id, column, row, width, rows, columns, true, items, count, attribute,
               selectedAttribute);
}
