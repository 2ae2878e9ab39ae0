#include "ui/volume_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "pc/port_bus.h"
#include "records/program_state.h"
#include "ui/notices.h"
#include "ui/window_kit.h"
#include "util/handle_library.h"
#include "util/timing.h"

namespace {

constexpr int kMixerWindow = 4;
constexpr int kSliderMaximum = 15;
constexpr int kLabelAttribute = 27;
// The window's 36 columns leave 165 pixels beside the labels, so that each slider keeps
// its own row.
constexpr int kMixerSliderLength = 160;
constexpr int kPanelSliderLength = 177;
constexpr int kPanelLabelAttribute = 52;
constexpr int kFileWindowFirstId = 10;
// The raised box behind the file window's sliders reaches past their bars' right ends
// (x 608), with the same margin as on the left.
constexpr int kSliderBoxRight = 616;

enum MixerSlider { kMaster = 1, kPlayer, kSynth, kTreble, kBass };

int AtLeastOne(int value) { return std::max(value, 1); }
int LowNibble(uint8_t value) { return value & 0x0F; }
int HighNibble(uint8_t value) { return value >> 4; }

// Both nibbles of a volume register, left and right, at the slider's level.
uint8_t BothSides(int level) { return uint8_t(level * 17); }

int ToneLevel(int writePort, uint8_t left, uint8_t right) {
  return AtLeastOne((HighNibble(ReadMixerRegister(writePort, left)) + HighNibble(ReadMixerRegister(writePort, right))) / 2);
}

void SetTone(int writePort, uint8_t left, uint8_t right, int level) {
  WriteMixerRegister(writePort, left, uint8_t(level * 16));
  WriteMixerRegister(writePort, right, uint8_t(level * 16));
}

void ApplyMixerSlider(int writePort, int slider, int level) {
  switch (slider) {
    case kMaster: WriteMixerRegister(writePort, kMixerMaster, BothSides(level)); break;
    case kPlayer: WriteMixerRegister(writePort, kMixerVoice, BothSides(level)); break;
    case kSynth: WriteMixerRegister(writePort, kMixerFm, BothSides(level)); break;
    case kTreble: SetTone(writePort, kMixerTrebleLeft, kMixerTrebleRight, level); break;
    case kBass: SetTone(writePort, kMixerBassLeft, kMixerBassRight, level); break;
    default: break;
  }
}

struct PanelSlider {
  const char* label;
  int column;
};
constexpr PanelSlider kPanelSliders[] = {
    {"Master Volume", 40}, {"Player Volume", 40}, {"Mic Volume", 43}, {"LineIn Volume", 40}};

// The level a Sound Blaster register shows on the panel slider `index` (0 to 3).
int BlasterLevel(int writePort, int index) {
  switch (index) {
    case 0: return LowNibble(ReadMixerRegister(writePort, kMixerMaster));
    case 1: return LowNibble(ReadMixerRegister(writePort, kMixerVoice));
    case 2: return LowNibble(ReadMixerRegister(writePort, kMixerMicrophone)) * 2 + 1;
    default: return LowNibble(ReadMixerRegister(writePort, kMixerLine));
  }
}

void ApplyBlasterSlider(int writePort, int index, int level) {
  switch (index) {
    case 0: WriteMixerRegister(writePort, kMixerMaster, BothSides(level)); break;
    case 1: WriteMixerRegister(writePort, kMixerVoice, BothSides(level)); break;
    // The microphone has three bits: half the level, halves to even.
    case 2: WriteMixerRegister(writePort, kMixerMicrophone, uint8_t(std::nearbyint(level / 2.0))); break;
    default: WriteMixerRegister(writePort, kMixerLine, BothSides(level)); break;
  }
}

}  // namespace

uint8_t ReadMixerRegister(int writePort, uint8_t reg) {
  pc::OutPort(uint16_t(writePort - 8), reg);
  return pc::InPort(uint16_t(writePort - 7));
}

void WriteMixerRegister(int writePort, uint8_t reg, uint8_t value) {
  pc::OutPort(uint16_t(writePort - 8), reg);
  pc::OutPort(uint16_t(writePort - 7), value);
}

void VolumeMixer(int writePort, int dspMajor) {
  bool tone = dspMajor == 4;
  int exitControl = tone ? 6 : 4;
  OpenWindow(21, tone ? 5 : 6, 58, tone ? 14 : 13, 17, 31, "VOLUME MIXER", true, kMixerWindow);
  SelectWindow(kMixerWindow);
  HideWindowCursor(kMixerWindow);
  SetWindowColour(kMixerWindow, kLabelAttribute);
  BeginControls(kMixerWindow, exitControl, kMaster);
  auto slider = [](int id, const std::string& label, int level) {
    AddScrollBar(id, 2, id, kSliderMaximum, AtLeastOne(level), kMixerSliderLength, label, kLabelAttribute);
  };
  slider(kMaster, "Master Volume", LowNibble(ReadMixerRegister(writePort, kMixerMaster)));
  slider(kPlayer, "Player Volume", LowNibble(ReadMixerRegister(writePort, kMixerVoice)));
  slider(kSynth, " Synth Volume", LowNibble(ReadMixerRegister(writePort, kMixerFm)));
  if (tone) {
    slider(kTreble, "       Treble", ToneLevel(writePort, kMixerTrebleLeft, kMixerTrebleRight));
    slider(kBass, "         Bass", ToneLevel(writePort, kMixerBassLeft, kMixerBassRight));
  }
  AddButton(exitControl, 20, exitControl + 1);
  SetButtonCaption(exitControl, "Exit");
  for (;;) {
    int id = 0, done = 0, key = 0;
    RunControls(id, done, key);
    if (key == kKeyEsc || (done && id == exitControl)) break;
    if (done && id >= kMaster && id < exitControl) ApplyMixerSlider(writePort, id, key);
  }
  CloseWindow(kMixerWindow);
}

namespace {

// The Pro AudioSpectrum's resident driver, spoken to through its DOS device with text
// commands; one call of VolumeSliders makes at most 100 exchanges, so a driver that never
// answers cannot hold the program.
class DeviceTalk {
 public:
  explicit DeviceTalk(int16_t handle) : handle_(handle) {}
  // Sends the command and returns the reply, or nothing once the exchanges are used up.
  std::optional<std::string> Exchange(const std::string& command) {
    if (++exchanges_ > kMaximumExchanges) return std::nullopt;
    WriteBytes(handle_, command + '\0');
    WaitTicks(1);
    std::string reply(kReplyLength, ' ');
    ReadBytes(handle_, reply);
    return reply;
  }

 private:
  static constexpr int kMaximumExchanges = 100;
  static constexpr size_t kReplyLength = 80;
  int16_t handle_;
  int exchanges_ = 0;
};

constexpr const char* kDeviceQueries[] = {"GET VOLUME LEVEL", "GET OUTPUT MIXER SB", "GET INPUT MIXER MIC",
                                          "GET INPUT MIXER EXT"};
constexpr const char* kDeviceSettings[] = {"SET VOLUME LEVEL TO ", "SET OUTPUT MIXER SB TO ",
                                           "SET INPUT MIXER MIC TO ", "SET INPUT MIXER EXT TO "};

// A reply of one line feed (trailing blanks aside) means the driver has nothing yet.
bool EmptyReply(const std::string& reply) {
  size_t end = reply.find_last_not_of(' ');
  return end == 0 && reply[0] == '\n';
}

// A percentage reply as a slider level 1..15.
int LevelOfPercent(const std::string& reply) {
  float percent = std::strtof(reply.c_str(), nullptr);
  return std::clamp(int(std::floor(percent * 0.15f + 0.5f)), 1, kSliderMaximum);
}

void CreateDeviceSliders(int16_t handle, int firstId) {
  DeviceTalk talk(handle);
  for (int index = 0; index < 4; index++) {
    std::optional<std::string> reply;
    do {
      reply = talk.Exchange(kDeviceQueries[index]);
      if (!reply) return;
    } while (EmptyReply(*reply));
    const PanelSlider& s = kPanelSliders[index];
    AddScrollBar(firstId + index, s.column, 20 + index, kSliderMaximum, LevelOfPercent(*reply), kPanelSliderLength,
                 s.label, kPanelLabelAttribute);
  }
}

void ApplyDeviceSlider(int16_t handle, int index, int level) {
  DeviceTalk talk(handle);
  int percent = int(std::nearbyint(float(level) * 6.666f));
  talk.Exchange(kDeviceSettings[index] + std::to_string(percent) + "%");
}

}  // namespace

void VolumeSliders(int writePort, int value, int id, int mode) {
  // A Pro AudioSpectrum's levels belong to its resident driver, reached through its device.
  int16_t device = Program().Card.proAudioSpectrumHandle;
  if (mode == kSlidersCreate) {
    if (id == kFileWindowFirstId) Frame3D(300, 274, kSliderBoxRight, 339, 0);
    if (device) {
      CreateDeviceSliders(device, id);
      return;
    }
    for (int index = 0; index < 4; index++) {
      const PanelSlider& s = kPanelSliders[index];
      AddScrollBar(id + index, s.column, 20 + index, kSliderMaximum, AtLeastOne(BlasterLevel(writePort, index)),
                   kPanelSliderLength, s.label, kPanelLabelAttribute);
    }
    return;
  }
  if (id < kFileWindowFirstId || id >= kFileWindowFirstId + 4) return;
  if (device)
    ApplyDeviceSlider(device, id - kFileWindowFirstId, value);
  else
    ApplyBlasterSlider(writePort, id - kFileWindowFirstId, value);
}
