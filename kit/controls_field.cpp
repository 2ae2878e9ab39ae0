// Input fields: a prompt, then the caller's value edited in place at its own fixed width.
// Typing overwrites (Ins switches to inserting, which only pushes blanks off the end).
#include <algorithm>

#include "kit/control_paint.h"
#include "kit/controls_internal.h"
#include "kit/key_codes.h"
#include "kit/kit.h"

namespace kit {
namespace {

// Where the value starts: right after the prompt and one blank.
int ValueColumn(const Control& c) {
  // With the prompt "Name" at column 5 the value starts at column 10. With no prompt there is no
  // separating blank, so the value starts at column 5.
  return c.column + int(c.prompt.size()) + (c.prompt.empty() ? 0 : 1);
}

// The width is the length of the caller's string, so the caller sets the width by padding the
// value. An empty string gives width 0.
int Width(const Control& c) { return int(c.value->size()); }

bool Accepts(const Control& c, int key) {
  // Printable means 32..126 or 128..255, which leaves out DEL. An empty allowed set accepts every
  // printable key; otherwise the key's character must appear in it.
  bool printable = (key >= 32 && key < 127) || (key >= 128 && key < 256);
  if (!printable) return false;
  return c.allowed.empty() || c.allowed.find(char(key)) != std::string::npos;
}

int ValueAttribute(const Control& c) {
  ColourScheme colours = SchemeColours(c.scheme);
  // A zero attribute means none was given, and the default is made from 0 and the scheme's light
  // colour.
  return c.attribute ? c.attribute : MakeAttribute(0, colours.light);
}

// Removes the character at `at`, a blank coming in at the end.
void RemoveAt(std::string& value, int at) {
  value.erase(at, 1);
  // The blank at the end keeps the string at its width, which Width and every cursor bound rely
  // on.
  value.push_back(' ');
}

// A number that starts as zeros ("000") holds a place; it is not a value to edit.
bool OnlyZeros(const std::string& value) {
  // The emptiness test is needed because find_first_not_of also returns npos for "", which would
  // otherwise count as all zeros. "000" is a placeholder; "010" is not.
  return !value.empty() && value.find_first_not_of('0') == std::string::npos;
}

}  // namespace

PixelBox FieldBox(const Control& c) {
  // The box covers the value only, not the prompt. A zero-width value still gets one cell, so it
  // can be hit and drawn.
  return CellBox(ValueColumn(c), c.row, std::max(1, Width(c)), 1);
}

void DrawField(const Control& c, bool focused) {
  ColourScheme colours = SchemeColours(c.scheme);
  int window = CurrentSet().window;
  int row = ScreenRow(window, c.row);
  if (!c.prompt.empty()) {
    int promptAttribute = c.promptAttribute ? c.promptAttribute : ValueAttribute(c);
    PaintText(ScreenColumn(window, c.column), row, promptAttribute, c.prompt + " ");
  }
  int attribute = ValueAttribute(c);
  PixelBox box = FieldBox(c);
  if (c.sunken) {
    // The sunken look fills a margin of 3 pixels beyond each side of the value with its background
    // first, so the text painted next sits on it.
    PaintFill(box.x1 - 3, box.y1, box.x2 + 3, box.y2, Background(attribute));
  }
  PaintText(ScreenColumn(window, ValueColumn(c)), row, attribute, *c.value);
  if (c.sunken) {
    // The two edges are drawn after the text, over the margin, so the text cannot cover them.
    PaintEdge(box.x1 - 3, box.y1, box.x2 + 3, box.y2, colours.dark, colours.light);
    PaintEdge(box.x1 - 2, box.y1 + 1, box.x2 + 2, box.y2 - 1, 0, Background(attribute));
  }
  if (focused && Width(c) > 0) {
    // Cells are 8 pixels wide, so cursor 3 puts the mark at box.x1 + 24. Overtype draws an
    // underline on pixel rows 11 and 12 of the cell; insert draws a 2-pixel bar from row 2 to row
    // 12.
    int x = box.x1 + c.cursor * 8;
    int colour = Foreground(attribute);
    if (c.overtype) PaintFill(x, box.y1 + 11, x + 7, box.y1 + 12, colour);
    else PaintFill(x, box.y1 + 2, x + 1, box.y1 + 12, colour);
  }
}

void FieldFocusChanged(Control& c, bool focused) {
  c.cursor = 0;
  // Both gaining and losing the focus put the cursor at the start. The field becomes fresh only on
  // gaining the focus, when the caller asked for the first key to clear or the value is a
  // placeholder of zeros.
  c.fresh = focused && ((c.flags & kFieldFirstKeyClears) || OnlyZeros(*c.value));
}

bool FieldKey(int id, int key, Step& step) {
  Control& c = *FindControl(id);
  std::string& value = *c.value;
  int width = Width(c);
  bool fresh = c.fresh;
  // The fresh state is taken and cleared up front, so any handled key ends it. Only the branch for
  // unhandled keys puts it back.
  c.fresh = false;
  if (key == kKeyEnter) {
    step.Complete(id, kKeyEnter);
    return true;
  }
  // A zero-width value cannot be edited: accepted printable keys are swallowed without a redraw,
  // and every other key passes to the caller.
  if (width == 0) return Accepts(c, key);
  if (fresh && (Accepts(c, key) || key == kKeyBackspace || key == kKeyDelete)) {
    // The first typed key, Backspace or Delete after fresh focus blanks the whole value, so "000"
    // becomes "   ". A typed key then falls through and lands in cell 0; Backspace and Delete stop
    // after the clearing.
    value.assign(width, ' ');
    c.cursor = 0;
    if (key == kKeyBackspace || key == kKeyDelete) {
      DrawControl(id);
      return true;
    }
  }
  if (Accepts(c, key)) {
    if (!c.overtype) {
      // In insert mode, dropping the trailing blank and adding a blank at the cursor shifts the
      // tail right by one cell while the width stays the same.
      if (value.back() != ' ') return true;  // inserting would push a character off the end
      value.pop_back();
      value.insert(value.begin() + c.cursor, ' ');
    }
    value[c.cursor] = char(key);
    // The cursor stops on the last cell. In a width-3 field the third key leaves it at 2, and the
    // next key overwrites that cell.
    c.cursor = std::min(c.cursor + 1, width - 1);
  } else if (key == kKeyBackspace) {
    if (c.cursor == 0) return true;
    // The cursor moves left first, so the character before it is the one removed.
    RemoveAt(value, --c.cursor);
  } else if (key == kKeyDelete) {
    RemoveAt(value, c.cursor);
  } else if (key == kKeyLeft) {
    c.cursor = std::max(0, c.cursor - 1);
  } else if (key == kKeyRight) {
    c.cursor = std::min(width - 1, c.cursor + 1);
  } else if (key == kKeyHome) {
    c.cursor = 0;
  } else if (key == kKeyEnd) {
    size_t last = value.find_last_not_of(' ');
    // End goes one past the last non-blank, capped at the last cell. "ab  " gives 2, "abcd" gives
    // 3, and all blanks give 0.
    c.cursor = last == std::string::npos ? 0 : std::min<int>(width - 1, int(last) + 1);
  } else if (key == kKeyInsert) {
    c.overtype = !c.overtype;
  } else {
    // Keys this field does not handle leave the fresh state as it was.
    c.fresh = fresh;
    // A printable character that is not allowed is swallowed; everything else is reported.
    return key >= 32 && key < 256 && key != 127;
  }
  DrawControl(id);
  return true;
}

void PressField(int id, int x) {
  Control& c = *FindControl(id);
  // A click ends the fresh state, so clicking into a placeholder edits it instead of clearing it.
  c.fresh = false;
  PixelBox box = FieldBox(c);
  // The cell under x becomes the cursor: 20 pixels into the box gives cell 2. It is clamped to the
  // last cell, and to 0 for an empty value.
  c.cursor = std::clamp((x - box.x1) / 8, 0, std::max(0, Width(c) - 1));
  DrawControl(id);
}

namespace {

void AddField(int id, int column, int row, const std::string& prompt, int promptAttribute,
              int flags, const std::string& allowed, std::string& value, int attribute,
              bool sunken) {
  // Ids below 1 are ignored.
  if (id < 1) return;
  Control& c = PlaceControl(id, ControlKind::Field, column, row);
  c.prompt = prompt;
  c.promptAttribute = promptAttribute;
  c.flags = flags;
  c.allowed = allowed;
  // The control keeps a pointer to the caller's string and edits it in place, so that string has
  // to stay alive while the control is in the set.
  c.value = &value;
  c.attribute = attribute;
  c.sunken = sunken;
  // MoveFocus does nothing for an id that already has the focus, so the fresh state and cursor are
  // set here for a field placed under the focus.
  FieldFocusChanged(c, HasFocus(id));
  DrawControl(id);
}

}  // namespace
}  // namespace kit

void AddInputField(int id, int column, int row, const std::string& prompt,
                   int promptAttribute, int flags, const std::string& allowed,
                   std::string& value, int attribute) {
  // The flat variant.
  kit::AddField(id, column, row, prompt, promptAttribute, flags, allowed, value, attribute,
                false);
}

void AddInputFieldAlt(int id, int column, int row, const std::string& prompt,
                      int promptAttribute, int flags, const std::string& allowed,
                      std::string& value, int attribute) {
  // The sunken variant, with the framed margin that DrawField paints.
  kit::AddField(id, column, row, prompt, promptAttribute, flags, allowed, value, attribute,
                true);
}
