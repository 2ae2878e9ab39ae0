// One step of the control set: the left button first, then at most one key.
#include <utility>

#include "kit/controls_internal.h"
#include "kit/key_codes.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/mouse.h"

namespace kit {
namespace {

// A held scroll arrow waits this long before it repeats, then steps at the second pace.
constexpr uint64_t kRepeatDelayMicros = 400000;
// These are microsecond values, compared with pc::NowMicros.
constexpr uint64_t kRepeatMicros = 60000;

ControlPart HitControl(const Control& c, int x, int y) {
  switch (c.kind) {
    case ControlKind::Button:
    case ControlKind::HotText:
    // Kinds with a plain box answer only Body or None, while sliders and lists tell which part was
    // hit.
    case ControlKind::HotSpot: return ButtonBox(c).Contains(x, y) ? ControlPart::Body : ControlPart::None;
    case ControlKind::Option:
    case ControlKind::CheckBox: return ChoiceBox(c).Contains(x, y) ? ControlPart::Body : ControlPart::None;
    case ControlKind::Field: return FieldBox(c).Contains(x, y) ? ControlPart::Body : ControlPart::None;
    case ControlKind::Slider: return HitSlider(c, x, y);
    case ControlKind::List: return HitList(c, x, y);
    case ControlKind::None: break;
  }
  return ControlPart::None;
}

bool Clickable(ControlKind kind) {
  // These kinds complete on release over themselves rather than on the press.
  return kind == ControlKind::Button || kind == ControlKind::HotText ||
         kind == ControlKind::HotSpot || kind == ControlKind::Option ||
         kind == ControlKind::CheckBox;
}

void Press(int x, int y, Step& step) {
  ControlSet& set = CurrentSet();
  // Any earlier hold is dropped, even when the press lands on no control.
  set.heldId = 0;
  // Controls are tested by id and the first hit wins, so where boxes overlap the lower id takes
  // the press.
  for (int id = 1; id <= int(set.controls.size()); id++) {
    const Control& c = set.controls[id - 1];
    ControlPart part = HitControl(c, x, y);
    if (part == ControlPart::None) continue;
    // The focus moves first, so the handlers below and their drawing see the new focus.
    MoveFocus(id);
    set.heldId = id;
    set.heldPart = part;
    set.heldInside = true;
    // The first repeat waits for the longer delay.
    set.nextRepeatMicros = pc::NowMicros() + kRepeatDelayMicros;
    // The pressed id is reported even when nothing completes.
    step.id = id;
    switch (c.kind) {
      case ControlKind::Field: PressField(id, x); break;
      case ControlKind::Slider: PressSlider(id, part, x, step); break;
      case ControlKind::List: PressList(id, part, x, y, step); break;
      // Clickable kinds only redraw to show the pressed look here.
      default: DrawControl(id); break;
    }
    return;
  }
}

void Release(int x, int y, Step& step) {
  ControlSet& set = CurrentSet();
  int id = set.heldId;
  // The hold is cleared before drawing, so the control redraws unpressed. An id of 0 finds no
  // control.
  set.heldId = 0;
  Control* c = FindControl(id);
  if (!c) return;
  bool inside = HitControl(*c, x, y) == ControlPart::Body;
  // A clickable control completes only when released over its own body, and option and check marks
  // change at that moment. A release elsewhere just redraws it, cancelling the click.
  if (Clickable(c->kind) && inside) {
    if (c->kind == ControlKind::Option || c->kind == ControlKind::CheckBox) ChooseOption(id);
    step.Complete(id, kKeyEnter);
  }
  DrawControl(id);
}

void Hold(int x, int y, Step& step) {
  ControlSet& set = CurrentSet();
  int id = set.heldId;
  Control* c = FindControl(id);
  if (!c) return;
  if (Clickable(c->kind)) {
    // For clickable controls holding only follows whether the pointer is inside, and redraws when
    // it crosses the edge.
    bool inside = HitControl(*c, x, y) == ControlPart::Body;
    if (inside != set.heldInside) {
      set.heldInside = inside;
      DrawControl(id);
    }
    return;
  }
  // Thumb drags follow the pointer on every step, with no repeat timing.
  bool dragging = set.heldPart == ControlPart::Thumb;
  if (dragging && c->kind == ControlKind::Slider) DragSlider(id, x, step);
  if (dragging && c->kind == ControlKind::List) HoldList(id, ControlPart::Thumb, x, y);
  if (dragging) return;
  // Arrows and the track repeat while the pointer stays on what was pressed.
  uint64_t now = pc::NowMicros();
  // Repeats start after kRepeatDelayMicros from the press, then come every kRepeatMicros.
  if (now < set.nextRepeatMicros) return;
  set.nextRepeatMicros = now + kRepeatMicros;
  ControlPart under = HitControl(*c, x, y);
  bool onTrack = set.heldPart == ControlPart::LessTrack || set.heldPart == ControlPart::MoreTrack;
  // A track press keeps repeating anywhere on the track or thumb, so paging can go on until the
  // thumb reaches the pointer. An arrow repeats only while the pointer is on that same arrow.
  bool stillThere = under == set.heldPart ||
                    (onTrack && (under == ControlPart::LessTrack || under == ControlPart::MoreTrack ||
                                 under == ControlPart::Thumb));
  if (!stillThere) return;
  if (c->kind == ControlKind::Slider) PressSlider(id, set.heldPart, x, step);
  else HoldList(id, set.heldPart, x, y);
}

bool OnAControl(int x, int y) {
  for (const Control& c : CurrentSet().controls) {
    if (HitControl(c, x, y) != ControlPart::None) return true;
  }
  return false;
}

// The counts add up across reads, while the position kept is the latest report's.
void Add(ButtonEvents& events, const pc::MouseButtonReport& presses, const pc::MouseButtonReport& releases) {
  if (presses.count > 0) {
    events.presses += presses.count;
    events.pressX = presses.x;
    events.pressY = presses.y;
  }
  if (releases.count > 0) {
    events.releases += releases.count;
    events.releaseX = releases.x;
    events.releaseY = releases.y;
  }
}

void ReadLeftButton(Step& step) {
  ControlSet& set = CurrentSet();
  pc::MouseState state = pc::ReadMouseState();
  CollectButton(host::MouseButton::Left);
  // The controls' share is taken and reset together, so each event is handled once.
  ButtonEvents events = std::exchange(Kit().controls.forControls, ButtonEvents{});
  // Bit 0 of the buttons is the left button.
  bool down = state.buttons & 1;
  if (events.presses > 0) {
    // A quick click may have gone down and up again since the last step.
    if (set.heldId && events.releases > 0) Release(events.releaseX, events.releaseY, step);
    if (step.done) return;
    Press(events.pressX, events.pressY, step);
    // When the button is already up and a release was counted, the press and the release are both
    // handled in this step, so a click between two steps still completes.
    if (!down && events.releases > 0 && !step.done) Release(events.releaseX, events.releaseY, step);
  } else if (set.heldId && (events.releases > 0 || !down)) {
    // With no new press, a counted release or a button found up ends the hold, at the release's
    // position when one was reported, else at the current pointer.
    Release(events.releases > 0 ? events.releaseX : state.x, events.releases > 0 ? events.releaseY : state.y, step);
  } else if (set.heldId && down) {
    Hold(state.x, state.y, step);
  }
}

// Moves the focus to the next control that takes it, forwards or backwards round the set.
void CycleFocus(int direction) {
  ControlSet& set = CurrentSet();
  int n = int(set.controls.size());
  for (int k = 1; k <= n; k++) {
    // The ids wrap around the set. With 5 controls, focus 5 and direction 1, k = 1 gives ((4 + 1)
    // % 5 + 5) % 5 + 1 = 1; direction -1 from focus 1 gives 5. The added n keeps the remainder
    // non-negative.
    int id = ((set.focus - 1 + direction * k) % n + n) % n + 1;
    // Empty slots do not take the focus and are skipped.
    if (TakesFocus(set.controls[id - 1])) {
      MoveFocus(id);
      return;
    }
  }
}

void PressKey(int key, Step& step) {
  ControlSet& set = CurrentSet();
  int id = set.focus;
  Control* c = FindControl(id);
  bool tab = key == kKeyTab || key == kKeyShiftTab;
  int direction = key == kKeyShiftTab ? -1 : 1;
  if (c && c->kind == ControlKind::Field && (c->flags & kFieldEndsWithKey12) &&
      (tab || key == kKeyEnter)) {
    c->fresh = false;
    step.id = id;
    step.key = 12;
    CycleFocus(direction);
    return;
  }
  if (tab) {
    CycleFocus(direction);
    // Tab reports the control that now has the focus.
    step.id = set.focus;
    return;
  }
  step.id = id;
  if (c) {
    bool used = false;
    switch (c->kind) {
      case ControlKind::Field: used = FieldKey(id, key, step); break;
      case ControlKind::List: used = ListKey(id, key, step); break;
      case ControlKind::Slider: used = SliderKey(id, key, step); break;
      case ControlKind::Option:
      case ControlKind::CheckBox: used = ChoiceKey(id, key, step); break;
      default:
        // Other kinds complete on Enter, and on Space unless kButtonPassesSpace is set.
        used = key == kKeyEnter || (key == kKeySpace && !(c->flags & kButtonPassesSpace));
        if (used) step.Complete(id, kKeyEnter);
        break;
    }
    if (used) return;
  }
  // A key no control used goes to the caller.
  step.key = key;
}

}  // namespace

int CollectButton(host::MouseButton button) {
  pc::MouseButtonReport presses = pc::ReadMousePresses(button);
  // Each read takes the driver's counts, so every event is filed either in the controls' share or
  // in the program's share for that button.
  pc::MouseButtonReport releases = pc::ReadMouseReleases(button);
  ControlState& state = Kit().controls;
  bool forControls = false;
  if (button == host::MouseButton::Left) {
    // A release goes with its press; without one, with the control still held.
    forControls = presses.count > 0 ? OnAControl(presses.x, presses.y)
                                    : state.set.heldId != 0 || state.forControls.presses > 0;
  }
  Add(forControls ? state.forControls : state.forProgram[size_t(button)], presses, releases);
  return releases.buttons;
}

}  // namespace kit

void RunControls(int& id, int& done, int& key) {
  kit::Step step;
  // By default the focused id is reported, even when nothing happens.
  step.id = kit::CurrentSet().focus;
  kit::ReadLeftButton(step);
  if (!step.done) {
    // A key is read only when the button completed nothing, so it stays for the next step. A code
    // of 0 means no key.
    if (int code = pc::ReadKeyCode()) kit::PressKey(code, step);
  }
  id = step.id;
  done = step.done;
  key = step.key;
}
