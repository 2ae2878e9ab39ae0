// Sliders: a scroll bar with positions 1..maximum, its label in front. The bar follows the
// label on the same row when it fits in the window, else it takes the row below, so the
// dialogs can print the value beside the label.
#include <algorithm>

#include "kit/control_paint.h"
#include "kit/controls_internal.h"
#include "kit/key_codes.h"
#include "kit/kit.h"

namespace kit {
namespace {

// These are widths in pixels.
constexpr int kArrowWidth = 11;
constexpr int kThumbWidth = 11;

struct SliderGeometry {
  PixelBox bar;  // the whole bar, arrows included
  PixelBox less, more, track;
  int travel = 0;  // pixels the thumb's left edge can move
};

SliderGeometry Geometry(const Control& c) {
  int window = CurrentSet().window;
  // The label takes its length plus one blank, or nothing when it is empty.
  int labelColumns = int(c.caption.size()) + (c.caption.empty() ? 0 : 1);
  // The bar may reach up to 4 pixels before the cell just past the window's inner columns.
  int right = CellX(ScreenColumn(window, WindowInnerColumns(window) + 1)) - 4;
  PixelBox label = CellBox(c.column, c.row, 1, 1);
  int x = label.x1 + labelColumns * 8, y = label.y1;
  // A bar that does not fit after the label moves to the next 14-pixel row, starting under the
  // label. Without a label it stays put and is shortened instead.
  if (x + c.width - 1 > right && labelColumns > 0) x = label.x1, y += 14;
  // The width never drops below 2 * 11 + 11 + 2 = 35 pixels, so both arrows and the thumb always
  // fit.
  int width = std::max(2 * kArrowWidth + kThumbWidth + 2, std::min(c.width, right - x + 1));
  SliderGeometry g;
  g.bar = {x, y + 1, x + width - 1, y + 12};
  g.less = {x, g.bar.y1, x + kArrowWidth - 1, g.bar.y2};
  g.more = {g.bar.x2 - kArrowWidth + 1, g.bar.y1, g.bar.x2, g.bar.y2};
  g.track = {g.less.x2 + 1, g.bar.y1, g.more.x1 - 1, g.bar.y2};
  // A 100-pixel bar has a 78-pixel track and 67 pixels of travel.
  g.travel = g.track.x2 - g.track.x1 + 1 - kThumbWidth;
  return g;
}

int ThumbX(const Control& c, const SliderGeometry& g) {
  if (c.maximum <= 1) return g.track.x1;
  // Position 1 sits at the track's start and the maximum at the end of travel. With maximum 11 and
  // travel 60, position 6 gives track.x1 + 30.
  return g.track.x1 + (c.position - 1) * g.travel / (c.maximum - 1);
}

// The position whose thumb lies nearest to a left edge at pixel x.
int PositionAt(const Control& c, const SliderGeometry& g, int x) {
  if (c.maximum <= 1 || g.travel <= 0) return 1;
  int offset = std::clamp(x - g.track.x1, 0, g.travel);
  // The offset is rounded to the nearest position. With offset 35, maximum 11 and travel 60, the
  // result is 1 + (700 + 60) / 120 = 7, nearest to 6.83.
  return 1 + (offset * (c.maximum - 1) * 2 + g.travel) / (2 * g.travel);
}

void SetPosition(int id, int position, Step& step) {
  Control& c = *FindControl(id);
  // The position is clamped to 1..maximum. An unchanged position neither redraws nor completes, so
  // a repeat held at either end stops reporting.
  position = std::clamp(position, 1, std::max(1, c.maximum));
  if (position == c.position) return;
  c.position = position;
  DrawControl(id);
  step.Complete(id, position);
}

}  // namespace

void DrawSlider(const Control& c, bool focused) {
  ColourScheme colours = SchemeColours(c.scheme);
  int window = CurrentSet().window;
  // The default attribute is made from the scheme's text and face colours.
  int attribute = c.attribute ? c.attribute : MakeAttribute(colours.text, colours.face);
  if (!c.caption.empty()) {
    PaintText(ScreenColumn(window, c.column), ScreenRow(window, c.row),
              focused ? Inverse(attribute) : attribute, c.caption);
  }
  SliderGeometry g = Geometry(c);
  const ControlSet& set = CurrentSet();
  bool held = set.heldId >= 1 && &set.controls[set.heldId - 1] == &c && set.heldInside;
  PaintArrowButton(g.less.x1, g.less.y1, g.less.x2, g.less.y2, Arrow::Left,
                   held && set.heldPart == ControlPart::LessArrow, colours);
  PaintArrowButton(g.more.x1, g.more.y1, g.more.x2, g.more.y2, Arrow::Right,
                   held && set.heldPart == ControlPart::MoreArrow, colours);
  PaintFill(g.track.x1, g.track.y1, g.track.x2, g.track.y2, colours.dark);
  int mid = (g.track.y1 + g.track.y2) / 2;
  // A 2-pixel groove runs through the middle of the track, 2 pixels in from each end.
  PaintFill(g.track.x1 + 2, mid, g.track.x2 - 2, mid + 1, 0);
  int x = ThumbX(c, g);
  PaintFill(x, g.track.y1, x + kThumbWidth - 1, g.track.y2, colours.face);
  PaintEdge(x, g.track.y1, x + kThumbWidth - 1, g.track.y2, colours.light, 0);
  PaintEdge(x + 1, g.track.y1 + 1, x + kThumbWidth - 2, g.track.y2 - 1, colours.light, colours.dark);
  int grip = x + kThumbWidth / 2;
  // A 1-pixel grip down the middle of the thumb takes the focus colour while the slider is
  // focused.
  PaintFill(grip, g.track.y1 + 3, grip, g.track.y2 - 3, focused ? colours.focus : colours.dark);
}

ControlPart HitSlider(const Control& c, int x, int y) {
  SliderGeometry g = Geometry(c);
  // The arrows are tested before the track, and the thumb's place comes from ThumbX, the same one
  // used in drawing.
  if (!g.bar.Contains(x, y)) return ControlPart::None;
  if (g.less.Contains(x, y)) return ControlPart::LessArrow;
  if (g.more.Contains(x, y)) return ControlPart::MoreArrow;
  int thumb = ThumbX(c, g);
  if (x < thumb) return ControlPart::LessTrack;
  if (x >= thumb + kThumbWidth) return ControlPart::MoreTrack;
  return ControlPart::Thumb;
}

bool SliderKey(int id, int key, Step& step) {
  const Control& c = *FindControl(id);
  // The big step is a tenth of the maximum, at least 1: maximum 35 gives 3.
  int big = std::max(1, c.maximum / 10);
  int target;
  switch (key) {
    case kKeyLeft: case kKeyDown: target = c.position - 1; break;
    case kKeyRight: case kKeyUp: target = c.position + 1; break;
    // Page Down lowers the position and Page Up raises it, matching Down and Up.
    case kKeyPageDown: target = c.position - big; break;
    case kKeyPageUp: target = c.position + big; break;
    case kKeyHome: target = 1; break;
    case kKeyEnd: target = c.maximum; break;
    // Enter reports the current position without changing it.
    case kKeyEnter: step.Complete(id, c.position); return true;
    default: return false;
  }
  SetPosition(id, target, step);
  return true;
}

void PressSlider(int id, ControlPart part, int x, Step& step) {
  Control& c = *FindControl(id);
  SliderGeometry g = Geometry(c);
  ControlSet& set = CurrentSet();
  switch (part) {
    case ControlPart::LessArrow: SetPosition(id, c.position - 1, step); break;
    case ControlPart::MoreArrow: SetPosition(id, c.position + 1, step); break;
    case ControlPart::LessTrack:
    case ControlPart::MoreTrack:
      // The thumb jumps under the pointer and can be dragged on from there.
      SetPosition(id, PositionAt(c, g, x - kThumbWidth / 2), step);
      // A dragOffset of half the thumb keeps the thumb's middle under the pointer while it is
      // dragged.
      set.heldPart = ControlPart::Thumb;
      set.dragOffset = kThumbWidth / 2;
      break;
    // The grab point's offset inside the thumb is kept for DragSlider.
    case ControlPart::Thumb: set.dragOffset = x - ThumbX(c, g); break;
    default: break;
  }
  // The redraw happens even without a change, so a pressed arrow shows as pressed.
  DrawControl(id);
}

void DragSlider(int id, int x, Step& step) {
  Control& c = *FindControl(id);
  SetPosition(id, PositionAt(c, Geometry(c), x - CurrentSet().dragOffset), step);
}

}  // namespace kit

void AddScrollBar(int id, int column, int row, int maximum, int start, int width,
                  const std::string& label, int attribute) {
  // Ids below 1 are ignored.
  if (id < 1) return;
  kit::Control& c = kit::PlaceControl(id, kit::ControlKind::Slider, column, row);
  c.maximum = std::max(1, maximum);
  // The maximum is at least 1, and the starting position is clamped into 1..maximum.
  c.position = std::clamp(start, 1, c.maximum);
  // The width is in pixels and is used as the bar's width when it fits.
  c.width = width;
  c.caption = label;
  c.attribute = attribute;
  kit::DrawControl(id);
}
