#pragma once
// The editor on a fresh program: the kit in graphics with its fonts, the program's tables,
// the current directory a scratch folder holding hand-built VOC files, and input queued on
// the virtual clock at moments counted in milliseconds from when it is queued.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dos_fixture.h"
#include "host/audio.h"
#include "kit/fonts.h"
#include "kit_screen.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "sound_fixtures.h"
#include "startup/initialise.h"
#include "ui/program_exit.h"
#include "test_program.h"
#include "ui/editor_screen.h"
#include "ui/window_kit.h"
#include "work_fixture.h"

namespace editor_fixture {

using voc_fixture::Bytes;

constexpr uint64_t kMilli = 1000;

// A plain VOC file at 10000 Hz (time constant 156) with `samples`, packed as `packing`
// says (0 none, 1 4-bit ADPCM).
inline Bytes PlainVoc(const Bytes& samples, uint8_t packing = 0) {
  using namespace voc_fixture;
  return Join({FileHeader(), Block(1, Join({{156, packing}, samples})), {0}});
}

// A stereo VOC file: the extended lead, then the interleaved samples.
inline Bytes StereoVoc(const Bytes& samples) {
  using namespace voc_fixture;
  return Join({FileHeader(), Extended(0xF0, 1), Block(1, Join({{0xF0, 0}, samples})), {0}});
}

// Listens to the PC's speakers: true once anything but silence was heard.
class BeepListener final : public host::AudioOutput {
 public:
  explicit BeepListener(pc::AudioMixer& mixer) : mixer_(mixer) {}
  void CatchUp(uint64_t now) override {
    if (now <= last_) return;
    size_t frames = size_t((now - last_) * uint64_t(host::kAudioRate) / 1000000);
    last_ = now;
    std::vector<int16_t> samples(frames * host::kAudioChannels);
    mixer_.Render(samples.data(), frames);
    for (int16_t s : samples) heard = heard || s != 0;
  }
  bool heard = false;

 private:
  pc::AudioMixer& mixer_;
  uint64_t last_ = 0;
};

struct EditorBench : ScratchDriveC {
  explicit EditorBench(pc::CardKind card = pc::CardKind::Sb16) {
    pc::MachineSetup setup = DriveSetup();
    setup.card = card;
    program = std::make_unique<TestProgram>(setup);
    std::string error;
    EXPECT_TRUE(StartFontScreen(4, &error)) << error;
    CreateTables();
    Program().FirstPass = 0;
    machine().onClose = [] { EndProgram(0); };
    // A run that waits for input nobody sends ends instead of hanging the tests.
    front().Schedule(front().NowMicros() + 600 * 1000 * kMilli, [](host::EventSink& s) { s.OnCloseRequest(host::CloseReason::Unattended); });
    listener = std::make_unique<BeepListener>(machine().audio);
    machine().audioOutput = listener.get();
  }
  ~EditorBench() { machine().audioOutput = nullptr; }

  pc::PcMachine& machine() { return *program->machine.machine; }
  host::VirtualFrontend& front() { return program->machine.frontend; }
  EditorState& editor() { return Program().Editor; }

  // The sound as the editor has it after opening `name` (written first), with its bar.
  void Edit(const std::string& name, const Bytes& bytes, const std::string& original = "") {
    Put(name, bytes);
    EditorState& e = editor();
    e.CurrentFile = name;
    e.OriginalFile = original.empty() ? name : original;
    ComputeSoundFacts(bytes, int32_t(bytes.size()));
    e.SelectedButton = 1;
    ResetStatusArea();
    SetMouseRangeY(0, 349);
  }

  void At(uint64_t ms, host::VirtualFrontend::Action action) {
    front().Schedule(front().NowMicros() + ms * kMilli, std::move(action));
  }
  void Key(uint64_t ms, host::KeyEvent key) {
    At(ms, [key](host::EventSink& s) { s.OnKey(key); });
  }
  void Key(uint64_t ms, host::Key name) {
    host::KeyEvent key;
    key.key = name;
    Key(ms, key);
  }
  void Char(uint64_t ms, char c, bool alt = false, bool ctrl = false) {
    host::KeyEvent key;
    key.key = host::Key::Character;
    key.character = char32_t(static_cast<unsigned char>(c));
    key.alt = alt;
    key.ctrl = ctrl;
    key.shift = c >= 'A' && c <= 'Z';
    Key(ms, key);
  }
  void Alt(uint64_t ms, char c) { Char(ms, c, true); }
  void Ctrl(uint64_t ms, char c) { Char(ms, c, false, true); }
  void Shift(uint64_t ms, bool held) {
    At(ms, [held](host::EventSink& s) {
      host::Modifiers m;
      m.leftShift = held;
      s.OnModifiers(m);
    });
  }
  void Move(uint64_t ms, int x, int y) {
    At(ms, [x, y](host::EventSink& s) { s.OnMouseMove(x, y); });
  }
  void ClickCell(uint64_t ms, int column, int row) {
    int x = (column - 1) * 8 + 4, y = (row - 1) * 14 + 7;
    At(ms, [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
    });
    At(ms + 60, [x, y](host::EventSink& s) { s.OnMouseButton(host::MouseButton::Left, false, x, y); });
  }
  // The text cells of the screen as they are at that moment.
  void Snapshot(uint64_t ms, std::vector<std::string>& rows) {
    At(ms, [&rows](host::EventSink& s) { rows = s.TextRows(); });
  }

  std::vector<std::string> Rows() { return pc::TextCellRows(machine().video); }
  int Pixel(int x, int y) { return pc::GetPixel(machine().video, x, y); }

  std::unique_ptr<TestProgram> program;
  std::unique_ptr<BeepListener> listener;
};

// Whether any of the rows holds the text.
inline bool Shows(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

inline std::string Screen(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& row : rows) all += row + "\n";
  return all;
}

}  // namespace editor_fixture
