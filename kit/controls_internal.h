#pragma once
// What the control kinds share with the set and with RunControls. Each kind draws itself,
// says which of its parts lies under a pixel, and handles its keys and the left button.
#include "host/frontend.h"
#include "kit/control_state.h"

namespace kit {

// What one step of the set reports.
struct Step {
  int id = 0;
  int done = 0;
  int key = 0;
  void Complete(int control, int value) { id = control, done = 1, key = value; }
};

ControlSet& CurrentSet();
// Takes what the driver counted for the button since it was last asked and shares it out
// between the controls and the program; returns the buttons held now.
int CollectButton(host::MouseButton button);
// Forgets what was collected and not taken: a new set (or the one a nested dialog had kept
// aside) starts without the clicks made before it.
void ForgetButtonEvents();
// The control with this id, or nullptr when there is none.
Control* FindControl(int id);
// Starts control `id` afresh (growing the set when the id lies beyond its count).
Control& PlaceControl(int id, ControlKind kind, int column, int row);
bool HasFocus(int id);
void MoveFocus(int id);
void DrawControl(int id);
bool TakesFocus(const Control& c);

struct PixelBox {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// The pixels a cell span of the set's window covers.
PixelBox CellBox(int column, int row, int columns, int rows);

// Push buttons, hot texts and hot spots complete when released over themselves; option
// buttons and check boxes as well, after changing their mark.
void DrawButton(const Control& c, bool focused, bool held);
void DrawHotText(const Control& c, bool focused);
PixelBox ButtonBox(const Control& c);
void DrawChoice(const Control& c, bool focused);
PixelBox ChoiceBox(const Control& c);
// Option buttons and check boxes: Space, Enter and the arrows within a group.
bool ChoiceKey(int id, int key, Step& step);
void ChooseOption(int id);

// Sliders.
void DrawSlider(const Control& c, bool focused);
ControlPart HitSlider(const Control& c, int x, int y);
bool SliderKey(int id, int key, Step& step);
void PressSlider(int id, ControlPart part, int x, Step& step);
void DragSlider(int id, int x, Step& step);

// Input fields.
void DrawField(const Control& c, bool focused);
PixelBox FieldBox(const Control& c);
bool FieldKey(int id, int key, Step& step);
void PressField(int id, int x);
void FieldFocusChanged(Control& c, bool focused);

// Lists.
void DrawList(const Control& c, bool focused);
ControlPart HitList(const Control& c, int x, int y);
bool ListKey(int id, int key, Step& step);
void PressList(int id, ControlPart part, int x, int y, Step& step);
// The button stays down on a scroll arrow or the track (repeat) or the thumb (drag).
void HoldList(int id, ControlPart part, int x, int y);

}  // namespace kit
