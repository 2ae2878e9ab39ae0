#pragma once
// The kit's control sets and pop-up menus.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/kit.h"

namespace kit {

enum class ControlKind : uint8_t {
  None,
  Button,
  Option,
  CheckBox,
  Slider,
  Field,
  List,
  HotSpot,
  HotText,
};

// Which part of a control the left button went down on.
enum class ControlPart : uint8_t {
  None,
  Body,       // the control itself (a button face, a list entry, a field's text)
  LessArrow,  // the scroll arrow towards the start
  MoreArrow,  // the scroll arrow towards the end
  LessTrack,  // the track between the start and the thumb
  MoreTrack,  // the track between the thumb and the end
  Thumb,
};

struct Control {
  ControlKind kind = ControlKind::None;
  int column = 0, row = 0;  // in the set's window
  int attribute = 0;        // 0: the scheme's
  int focusAttribute = 0;
  int scheme = 11;
  std::string caption;  // button, option, check box, hot text; the slider's label
  int iconLibrary = 0, icon = 0;  // a button showing an icon instead of its caption

  // Option buttons and check boxes.
  int group = 0;
  bool chosen = false;

  // Sliders: positions 1..maximum over `width` pixels.
  int maximum = 1;
  int position = 1;
  int width = 0;

  // Input fields.
  std::string* value = nullptr;
  std::string prompt;
  int promptAttribute = 0;
  int flags = 0;  // also a button's kButtonPassesSpace
  std::string allowed;
  bool sunken = false;   // the second look
  int cursor = 0;        // character index within the value
  bool fresh = false;    // the next key typed replaces the whole value
  bool overtype = true;

  // Lists.
  const std::vector<std::string>* items = nullptr;
  int count = 0;
  int entryWidth = 0;
  int rows = 1;
  int columns = 1;   // more than 0 only for the column list's layout
  bool byColumns = false;
  int selectedAttribute = 0;
  int selected = 0;  // entry index
  int first = 0;     // first entry shown (a multiple of rows for the column list)

  // Hot spots: the rectangle's size in cells.
  int height = 1;
};

struct ControlSet {
  int window = 1;
  int focus = 1;
  std::vector<Control> controls;  // id - 1
  // The mouse: the control and part the left button went down on and still holds.
  int heldId = 0;
  ControlPart heldPart = ControlPart::None;
  bool heldInside = false;      // the pointer is still over what was pressed
  int dragOffset = 0;           // pointer to thumb start, in pixels
  uint64_t nextRepeatMicros = 0;  // when a held scroll arrow or track steps again
};

struct PopUpState {
  bool open = false;
  ScreenRegion beneath;
};

// Presses and releases of one mouse button that the driver counted and nobody has taken
// yet, with where the last of each happened.
struct ButtonEvents {
  int presses = 0, pressX = 0, pressY = 0;
  int releases = 0, releaseX = 0, releaseY = 0;
};

struct ControlState {
  ControlSet set;
  std::vector<ControlSet> saved;  // SaveControls pushes, RestoreControls pops
  PopUpState menu;
  // The driver's counts shared out, whoever polled it: the left button's presses on a
  // control of the set (with their releases) wait for RunControls, all others for the
  // program's ReadMousePress and ReadMouseRelease.
  ButtonEvents forControls;
  std::array<ButtonEvents, 3> forProgram;
};

}  // namespace kit
