#pragma once
// Dialogs run in-process over a temporary C:\ with the kit's fonts: input is scripted one
// event after another on the virtual clock, the screen can be read while a dialog is
// open, and the speaker's switching on is counted so that every alert signal shows: the
// card's FM chip is taken off the bus, so every alert is the speaker's beep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_screen.h"
#include "host/virtual_frontend.h"
#include "kit/fonts.h"
#include "pc/machine.h"
#include "pc/port_bus.h"
#include "pc/video.h"
#include "ui/window_kit.h"
#include "work_fixture.h"

// Stands in for system port B and counts how often the speaker is switched on.
class SpeakerWatch final : public pc::PortDevice {
 public:
  uint8_t In(uint16_t) override { return value_; }
  void Out(uint16_t, uint8_t value) override {
    if ((value & 0x03) == 0x03 && (value_ & 0x03) != 0x03) beeps++;
    value_ = value;
  }
  int beeps = 0;

 private:
  uint8_t value_ = 0;
};

class DialogTest : public WorkFileTest {
 protected:
  static constexpr uint64_t kStep = 30000;  // between two scripted events

  void SetUp() override {
    WorkFileTest::SetUp();
    std::string error;
    ASSERT_TRUE(StartFontScreen(7, &error)) << error;
    HideWindowCursor(1);
    speaker.beeps = 0;
    pc::AttachDevice(pc::Machine().ports, 0x61, 0x61, &speaker);
    pc::DetachDevice(pc::Machine().ports, &pc::Machine().fm);
    next_ = Front().NowMicros() + 200000;
  }
  void TearDown() override { pc::DetachDevice(pc::Machine().ports, &speaker); }
  // A fresh machine, screen and empty C:\ for the next case of a table.
  void Again() {
    TearDown();
    program.reset();
    fs::remove_all(scratch.Root() / "c");
    SetUp();
  }

  host::VirtualFrontend& Front() { return program->machine.frontend; }

  void Key(host::Key key, bool shift = false) {
    host::KeyEvent e;
    e.key = key;
    e.shift = shift;
    Event([e](host::EventSink& s) { s.OnKey(e); });
  }
  void Type(const std::string& text) {
    for (char ch : text) {
      host::KeyEvent e;
      e.key = host::Key::Character;
      e.character = char32_t(static_cast<unsigned char>(ch));
      Event([e](host::EventSink& s) { s.OnKey(e); });
    }
  }
  void Alt(char letter) {
    host::KeyEvent e;
    e.key = host::Key::Character;
    e.character = char32_t(letter);
    e.alt = true;
    Event([e](host::EventSink& s) { s.OnKey(e); });
  }
  void Tabs(int count) {
    for (int i = 0; i < count; i++) Key(host::Key::Tab);
  }
  // A click in the middle of a screen cell.
  void ClickCell(int column, int row) {
    int x = (column - 1) * 8 + 4, y = (row - 1) * 14 + 7;
    Event([x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
    });
    Event([x, y](host::EventSink& s) { s.OnMouseButton(host::MouseButton::Left, false, x, y); });
  }
  // The 25 text rows as they stand at this point of the script.
  void Snapshot(std::vector<std::string>& rows) {
    Event([&rows](host::EventSink& s) { rows = s.TextRows(); });
  }
  // Lets the program run on (an alert, a pause) before the next event.
  void Pause(uint64_t micros) { next_ += micros; }

  static bool Shows(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }

  SpeakerWatch speaker;

 private:
  void Event(host::VirtualFrontend::Action action) {
    Front().Schedule(next_, std::move(action));
    next_ += kStep;
  }
  uint64_t next_ = 0;
};
