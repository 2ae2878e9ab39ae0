// Option buttons (one of a group) and check boxes: a mark in two cells, then the caption.
#include "kit/control_paint.h"
#include "kit/controls_internal.h"
#include "kit/key_codes.h"
#include "kit/kit.h"
#include "pc/machine.h"
#include "pc/video.h"

namespace kit {
namespace {

constexpr int kMarkColumns = 2;

// A zero attribute falls back to the scheme's text colour on its face.
int ChoiceAttribute(const Control& c) {
  ColourScheme colours = SchemeColours(c.scheme);
  return c.attribute ? c.attribute : MakeAttribute(colours.text, colours.face);
}

void DrawOptionMark(int x, int y, bool chosen, const ColourScheme& colours) {
  pc::Video& v = pc::Machine().video;
  // A round well 11 pixels across: shaded above and to the left, lit below and right.
  int cx = x + 6, cy = y + 6;
  // Points with d2 up to 30 form the disc: d2 ≤ 16 is the white inside, and the rest is a ring
  // coloured by its side of the diagonal. Pixel (-5, -1) has d2 26 and dx + dy -6, so it is
  // shaded. A chosen option adds a black dot where d2 ≤ 5.
  for (int dy = -5; dy <= 5; dy++) {
    for (int dx = -5; dx <= 5; dx++) {
      int d2 = dx * dx + dy * dy;
      if (d2 > 30) continue;
      int colour = d2 <= 16 ? 15 : dx + dy < 0 ? colours.dark : colours.light;
      if (chosen && d2 <= 5) colour = 0;
      pc::PutPixel(v, cx + dx, cy + dy, colour);
    }
  }
}

void DrawCheckMark(int x, int y, bool checked, const ColourScheme& colours) {
  pc::Video& v = pc::Machine().video;
  // A white 11 by 11 box whose edge is dark above and to the left, so it looks sunken.
  PaintFill(x + 1, y + 1, x + 11, y + 11, 15);
  PaintEdge(x + 1, y + 1, x + 11, y + 11, colours.dark, colours.light);
  if (checked) {
    // A tick, two pixels thick.
    for (int t = 0; t < 2; t++) {
      pc::DrawLine(v, x + 3, y + 5 + t, x + 5, y + 7 + t, 0);
      pc::DrawLine(v, x + 5, y + 7 + t, x + 9, y + 3 + t, 0);
    }
  }
}

}  // namespace

PixelBox ChoiceBox(const Control& c) {
  // The two mark cells count as part of the control, before the caption.
  return CellBox(c.column, c.row, kMarkColumns + int(c.caption.size()), 1);
}

void DrawChoice(const Control& c, bool focused) {
  ColourScheme colours = SchemeColours(c.scheme);
  int attribute = ChoiceAttribute(c);
  int window = CurrentSet().window;
  int column = ScreenColumn(window, c.column), row = ScreenRow(window, c.row);
  // The mark cells are blanked first so the mark is drawn over a plain background; focus inverts
  // only the caption.
  PaintText(column, row, attribute, std::string(kMarkColumns, ' '));
  PaintText(column + kMarkColumns, row, focused ? Inverse(attribute) : attribute, c.caption);
  if (c.kind == ControlKind::Option) DrawOptionMark(CellX(column), CellY(row), c.chosen, colours);
  else DrawCheckMark(CellX(column), CellY(row), c.chosen, colours);
}

void ChooseOption(int id) {
  // Callers pass the id of an existing option or check box.
  Control& c = *FindControl(id);
  if (c.kind == ControlKind::CheckBox) {
    c.chosen = !c.chosen;
    DrawControl(id);
    return;
  }
  ControlSet& set = CurrentSet();
  // Every other chosen option of the same group in the set is cleared and redrawn before this one
  // is marked, so afterwards it is the group's only chosen option there.
  for (int other = 1; other <= int(set.controls.size()); other++) {
    Control& o = set.controls[other - 1];
    if (other != id && o.kind == ControlKind::Option && o.group == c.group && o.chosen) {
      o.chosen = false;
      DrawControl(other);
    }
  }
  c.chosen = true;
  DrawControl(id);
}

bool ChoiceKey(int id, int key, Step& step) {
  if (key == kKeySpace || key == kKeyEnter) {
    ChooseOption(id);
    // Space reports completion with the same key as Enter.
    step.Complete(id, kKeyEnter);
    return true;
  }
  const Control& c = *FindControl(id);
  // Check boxes do not take the arrow keys.
  if (c.kind != ControlKind::Option) return false;
  int direction = key == kKeyDown || key == kKeyRight ? 1 : key == kKeyUp || key == kKeyLeft ? -1 : 0;
  if (!direction) return false;
  // The arrows choose the next option of the same group, round the group.
  ControlSet& set = CurrentSet();
  int n = int(set.controls.size());
  for (int k = 1; k < n; k++) {
    // Adding n * k keeps the sum non-negative when going backwards: with five controls, going back
    // from id 1 gives (0 - 1 + 5) % 5 + 1 = 5. Since k runs to n - 1, each other control is tried
    // once.
    int other = (id - 1 + direction * k + n * k) % n + 1;
    const Control& o = set.controls[other - 1];
    if (o.kind == ControlKind::Option && o.group == c.group) {
      MoveFocus(other);
      ChooseOption(other);
      step.Complete(other, kKeyEnter);
      return true;
    }
  }
  // An arrow is consumed even when the group has no other option.
  return true;
}

}  // namespace kit

void AddOptionButton(int id, int column, int row, int group, const std::string& caption,
                     bool chosen, int attribute) {
  // The chosen flag is stored as given, and the group's other options are left as they are.
  if (id < 1) return;
  kit::Control& c = kit::PlaceControl(id, kit::ControlKind::Option, column, row);
  c.group = group;
  c.caption = caption;
  c.chosen = chosen;
  c.attribute = attribute;
  kit::DrawControl(id);
}

void AddCheckBox(int id, int column, int row, const std::string& caption, bool checked,
                 int attribute) {
  if (id < 1) return;
  kit::Control& c = kit::PlaceControl(id, kit::ControlKind::CheckBox, column, row);
  c.caption = caption;
  c.chosen = checked;
  c.attribute = attribute;
  kit::DrawControl(id);
}
