#pragma once
// The editor's screen over a scratch working folder: the kit in graphics mode with its three
// fonts, a sound described in EditorState, and mouse presses and keys queued on the virtual
// clock, so that marking, block mode and the block tools' dialogs run as the user drives
// them.
#include <cstdint>
#include <string>

#include "host/virtual_frontend.h"
#include "kit_screen.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "soundfile/voc.h"
#include "ui/window_kit.h"
#include "work_fixture.h"

class BlockScreenTest : public WorkFileTest {
 protected:
  static constexpr uint64_t kMs = 1000;

  void SetUp() override {
    WorkFileTest::SetUp();
    KitInit(7);
    SetScreenMode(pc::kGraphicsMode);
    for (int font = 1; font <= 3; font++) RegisterFont(RowIsCodeFont());
    DefineScreenWindow();
    HideWindowCursor(1);
  }

  EditorState& Editor() { return Program().Editor; }
  host::VirtualFrontend& Front() { return program->machine.frontend; }
  uint64_t Now() { return Front().NowMicros(); }
  pc::Video& Video() { return program->machine.machine->video; }
  int Pixel(int x, int y) { return pc::GetPixel(Video(), x, y); }

  // The facts of a sound as the editor computes them; the file itself is written by the
  // tests that need its bytes.
  void Describe(const std::string& file, int32_t fileType, int32_t length, int32_t bytesPerColumn) {
    EditorState& e = Editor();
    e.CurrentFile = file;
    e.OriginalFile = file;
    e.FileTypeCode = fileType;
    e.DataOffset = fileType == 0 ? 32 : 40;
    e.FileLength = length;
    e.BytesPerColumn = bytesPerColumn;
    e.SampleRate = 8000;
    e.PackFactor = 1.0f;
    e.PlayingTime = float(length) / 8000.0f;
    e.SecondsPerColumn = e.PlayingTime / 640.0f;
  }

  // A plain mono VOC file (data at 32) of `length` bytes whose samples are `data(i)` for
  // the i-th sample byte, with the terminator; described as the sound being edited.
  template <typename Data>
  Bytes PlainSound(const std::string& name, int32_t length, Data data) {
    Bytes file = VocHeaderBytes(8000, 1);
    for (int32_t i = 0; int32_t(file.size()) < length - 1; i++) file.push_back(data(i));
    file.push_back(0);
    Put(name, file);
    Describe(name, 0, length, length / 640);
    return file;
  }

  // The left button goes down at (x, y) `at` from now and comes up 20 ms later.
  void Click(int x, int y, uint64_t at) {
    Front().Schedule(Now() + at, [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
    });
    Front().Schedule(Now() + at + 20 * kMs, [x, y](host::EventSink& s) {
      s.OnMouseButton(host::MouseButton::Left, false, x, y);
    });
  }
  // The first mark's press is already down when the editor hands over to the selection.
  void PressNow(int x, int y) {
    Front().Schedule(Now(), [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
    });
    Front().Schedule(Now() + 20 * kMs, [x, y](host::EventSink& s) {
      s.OnMouseButton(host::MouseButton::Left, false, x, y);
    });
  }
  void Key(host::Key key, uint64_t at) {
    host::KeyEvent e;
    e.key = key;
    Front().Schedule(Now() + at, [e](host::EventSink& s) { s.OnKey(e); });
  }
  void Alt(char letter, uint64_t at) {
    host::KeyEvent e;
    e.key = host::Key::Character;
    e.character = char32_t(letter);
    e.alt = true;
    Front().Schedule(Now() + at, [e](host::EventSink& s) { s.OnKey(e); });
  }
  // Typed one character every 10 ms from `at` on.
  void Type(const std::string& text, uint64_t at) {
    for (char ch : text) {
      host::KeyEvent e;
      e.key = host::Key::Character;
      e.character = char32_t(static_cast<unsigned char>(ch));
      Front().Schedule(Now() + at, [e](host::EventSink& s) { s.OnKey(e); });
      at += 10 * kMs;
    }
  }
};
