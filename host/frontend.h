#pragma once
// What the host offers the emulated PC: a place to show the picture, the user's input and a
// clock. Two back ends exist: an SDL2 window on the real clock, and a headless one on a
// virtual clock fed from a script (or from a test).
#include <cstdint>
#include <string>
#include <vector>

namespace host {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 350;

// A finished frame: kScreenWidth x kScreenHeight pixels, 0x00RRGGBB, row after row.
struct Picture {
  std::vector<uint32_t> pixels;
};

// Keys as the host names them; what they mean to the PC is decided above this layer.
enum class Key : uint8_t {
  None,
  Character,  // a printable character, in KeyEvent::character
  Enter, Escape, Space, Tab, Backspace,
  Left, Right, Up, Down, Home, End, PageUp, PageDown, Insert, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

struct KeyEvent {
  Key key = Key::None;
  // For Key::Character: the character as typed. With Ctrl or Alt held it is the unshifted
  // character of the key (a lower-case letter or a digit).
  char32_t character = 0;
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

// Which modifier keys are held right now.
struct Modifiers {
  bool leftShift = false;
  bool rightShift = false;
  bool ctrl = false;
  bool alt = false;
};

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };

// Why the program is asked to close.
enum class CloseReason : uint8_t {
  CloseBox,    // the window's close box: the user is there to answer a question
  Unattended,  // SIGINT or SIGTERM, or the end of a script: no one can answer
};

// Receives the input of one PollEvents call and answers what a script may ask of the screen.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void OnKey(const KeyEvent& key) = 0;
  virtual void OnModifiers(const Modifiers& held) = 0;
  // Positions are in screen pixels, 0..639 and 0..349.
  virtual void OnMouseMove(int x, int y) = 0;
  virtual void OnMouseButton(MouseButton button, bool down, int x, int y) = 0;
  // The window's close box, SIGINT/SIGTERM, or the end of a script.
  virtual void OnCloseRequest(CloseReason reason) = 0;
  // The visible page as shown, without the mouse pointer.
  virtual Picture VisiblePicture() = 0;
  // The picture as the window shows it: the visible page with the mouse pointer over it.
  virtual Picture ShownPicture() = 0;
  // The 25 rows of 80 text cells as last printed.
  virtual std::vector<std::string> TextRows() = 0;
};

class Frontend {
 public:
  virtual ~Frontend() = default;
  // Delivers every input that is pending now (or due now, for a script), then returns.
  virtual void PollEvents(EventSink& sink) = 0;
  // Shows a finished frame. A headless front end ignores it.
  virtual void Present(const Picture& frame) = 0;
  // Nothing is pending: give the CPU away for up to `micros` microseconds. The real clock
  // sleeps (waking early on input); the virtual clock moves on.
  virtual void Wait(uint32_t micros) = 0;
  // Microseconds since the front end started.
  virtual uint64_t NowMicros() const = 0;
  // Moves the host pointer, where there is one, to a screen pixel.
  virtual void WarpPointer(int x, int y) = 0;
  virtual bool Headless() const = 0;
};

}  // namespace host
