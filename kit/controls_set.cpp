// The control set: its controls by id, the focus, and the stack of sets kept aside.
#include <algorithm>

#include "kit/control_paint.h"
#include "kit/controls_internal.h"
#include "kit/cursor.h"
#include "kit/kit.h"
#include "kit/kit_state.h"

namespace kit {

// The current set lives in the kit's control state; saved sets are kept apart from it.
ControlSet& CurrentSet() { return Kit().controls.set; }

Control* FindControl(int id) {
  ControlSet& set = CurrentSet();
  // Ids count from 1. An id out of range, or a slot never placed, gives nullptr.
  if (id < 1 || id > int(set.controls.size())) return nullptr;
  Control& c = set.controls[id - 1];
  return c.kind == ControlKind::None ? nullptr : &c;
}

Control& PlaceControl(int id, ControlKind kind, int column, int row) {
  ControlSet& set = CurrentSet();
  if (id > int(set.controls.size())) set.controls.resize(id);
  // Dropping the hold keeps a press on the old control from acting on the new one.
  if (set.heldId == id) set.heldId = 0;
  Control& c = set.controls[id - 1];
  // Every field is reset to its default before the kind fills in its own.
  c = Control{};
  c.kind = kind;
  c.column = column;
  c.row = row;
  return c;
}

bool HasFocus(int id) { return CurrentSet().focus == id; }

// Every placed kind takes the focus.
bool TakesFocus(const Control& c) { return c.kind != ControlKind::None; }

PixelBox CellBox(int column, int row, int columns, int rows) {
  int window = CurrentSet().window;
  int x = CellX(ScreenColumn(window, column)), y = CellY(ScreenRow(window, row));
  // Cells are 8 by 14 pixels, so 3 columns by 1 row give a box 24 pixels wide and 14 tall, with x2
  // = x + 23.
  return {x, y, x + columns * 8 - 1, y + rows * 14 - 1};
}

void DrawControl(int id) {
  Control* c = FindControl(id);
  if (!c) return;
  const ControlSet& set = CurrentSet();
  bool focused = set.focus == id;
  CursorGuard guard;
  switch (c->kind) {
    case ControlKind::Button:
      DrawButton(*c, focused, set.heldId == id && set.heldInside);
      break;
    case ControlKind::HotText: DrawHotText(*c, focused); break;
    case ControlKind::Option:
    case ControlKind::CheckBox: DrawChoice(*c, focused); break;
    case ControlKind::Slider: DrawSlider(*c, focused); break;
    case ControlKind::Field: DrawField(*c, focused); break;
    case ControlKind::List: DrawList(*c, focused); break;
    case ControlKind::HotSpot:
    // Hot spots draw nothing.
    case ControlKind::None: break;
  }
}

void ForgetButtonEvents() {
  ControlState& state = Kit().controls;
  state.forControls = ButtonEvents{};
  state.forProgram = {};
}

void MoveFocus(int id) {
  ControlSet& set = CurrentSet();
  // The call does nothing for the focused id or for an id with no control.
  if (id == set.focus || !FindControl(id)) return;
  int previous = set.focus;
  // The focus changes before the old control is drawn, so it redraws unfocused. A field that loses
  // the focus also loses its fresh state.
  set.focus = id;
  if (Control* old = FindControl(previous)) {
    if (old->kind == ControlKind::Field) FieldFocusChanged(*old, false);
    DrawControl(previous);
  }
  Control& now = *FindControl(id);
  if (now.kind == ControlKind::Field) FieldFocusChanged(now, true);
  DrawControl(id);
}

}  // namespace kit

void BeginControls(int window, int count, int focus) {
  kit::ControlSet& set = kit::CurrentSet();
  set = kit::ControlSet{};
  kit::ForgetButtonEvents();
  set.window = window;
  // The slots start empty until the Add calls fill them. The focus is stored as given, so it may
  // name a control added later.
  set.controls.resize(count > 0 ? count : 0);
  set.focus = focus;
}

void FocusControl(int id) { kit::MoveFocus(id); }

void SaveControls() {
  kit::ControlState& state = kit::Kit().controls;
  // A copy is kept; the current set stays as it is until BeginControls replaces it.
  state.saved.push_back(state.set);
}

void RestoreControls() {
  kit::ControlState& state = kit::Kit().controls;
  if (state.saved.empty()) return;
  state.set = std::move(state.saved.back());
  state.saved.pop_back();
  // Whatever the button was doing belongs to the nested dialog.
  state.set.heldId = 0;
  kit::ForgetButtonEvents();
}

void RefreshControl(int id) {
  if (kit::Control* c = kit::FindControl(id)) {
    if (c->kind == kit::ControlKind::Field) {
      // This pulls the cursor back inside a value the caller may have shortened: cursor 7 with a
      // 5-character value becomes 4, and an empty value gives 0.
      c->cursor = std::min<int>(c->cursor, c->value->size() ? c->value->size() - 1 : 0);
    }
    if (c->kind == kit::ControlKind::List) {
      // This keeps the selection within 0..count-1, and gives 0 when the list is empty.
      c->selected = std::max(0, std::min(c->selected, c->count - 1));
    }
  }
  kit::DrawControl(id);
}
