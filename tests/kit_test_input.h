#pragma once
// A screen for kit tests: a fresh program in graphics mode with the screen as window 1,
// and keys, clicks and drags queued on the virtual front end.
#include <ostream>
#include <string>

#include "host/virtual_frontend.h"
#include "kit/kit.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "test_program.h"

struct KitScreen : TestProgram {
  explicit KitScreen(pc::MachineSetup setup = {}) : TestProgram(std::move(setup)) {
    KitInit(7);
    SetScreenMode(pc::kGraphicsMode);
    DefineScreenWindow();
  }

  host::VirtualFrontend& Front() { return machine.frontend; }
  uint64_t Now() { return Front().NowMicros(); }

  void Key(host::Key key, bool shift = false) {
    host::KeyEvent e;
    e.key = key;
    e.shift = shift;
    Front().QueueKey(e);
  }
  void Type(const std::string& text) {
    for (char ch : text) {
      host::KeyEvent e;
      e.key = host::Key::Character;
      e.character = char32_t(static_cast<unsigned char>(ch));
      Front().QueueKey(e);
    }
  }
  void Alt(char letter) {
    host::KeyEvent e;
    e.key = host::Key::Character;
    e.character = char32_t(letter);
    e.alt = true;
    Front().QueueKey(e);
  }
  // The left button goes down at `at` microseconds from now and comes up `hold` later.
  void Down(int x, int y, uint64_t at = 0) {
    Front().Schedule(Now() + at, [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
    });
  }
  void Move(int x, int y, uint64_t at) {
    Front().Schedule(Now() + at, [x, y](host::EventSink& s) { s.OnMouseMove(x, y); });
  }
  void Up(int x, int y, uint64_t at) {
    Front().Schedule(Now() + at, [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, false, x, y);
    });
  }
  void Click(int x, int y, uint64_t at = 0) {
    Down(x, y, at);
    Up(x, y, at + 50000);
  }
  // A click in the middle of a screen cell.
  void ClickCell(int column, int row, uint64_t at = 0) {
    Click((column - 1) * 8 + 4, (row - 1) * 14 + 7, at);
  }

  std::string Row(int row) { return pc::TextCellRows(machine.machine->video)[row - 1]; }
  int Pixel(int x, int y) { return pc::GetPixel(machine.machine->video, x, y); }
};

// What RunControls reported.
struct StepReport {
  int id = 0, done = 0, key = 0;
  bool operator==(const StepReport&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const StepReport& r) {
  return out << "{id " << r.id << ", done " << r.done << ", key " << r.key << "}";
}

inline StepReport RunStep() {
  StepReport r;
  RunControls(r.id, r.done, r.key);
  return r;
}

// Runs steps until one completes a control or reports a key, at most `limit` steps.
inline StepReport RunUntilReport(int limit = 200) {
  for (int i = 0; i < limit; i++) {
    StepReport r = RunStep();
    if (r.done || r.key) return r;
  }
  return {};
}
