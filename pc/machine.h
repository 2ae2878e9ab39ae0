#pragma once
// The emulated PC as one record, so that a test can build a fresh machine. The program's
// code reaches the machine it runs on through Machine(); MachineScope makes a machine the
// current one for as long as the scope lives.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/frontend.h"
#include "pc/audio_mixer.h"
#include "pc/busy_line.h"
#include "pc/cd_drive.h"
#include "pc/card_driver.h"
#include "pc/card_input.h"
#include "pc/card_setup.h"
#include "pc/dma.h"
#include "pc/dos.h"
#include "pc/dsp.h"
#include "pc/fm_chip.h"
#include "pc/fm_music_kit.h"
#include "pc/fm_synth.h"
#include "pc/interrupts.h"
#include "pc/keyboard.h"
#include "pc/memory.h"
#include "pc/mixer_chip.h"
#include "pc/mouse.h"
#include "pc/mscdex.h"
#include "pc/pic.h"
#include "pc/pit.h"
#include "pc/port_bus.h"
#include "pc/pro_audio_spectrum.h"
#include "pc/sound_input.h"
#include "pc/video.h"

namespace pc {

struct MachineSetup {
  host::Frontend* frontend = nullptr;  // required
  // Drive letters mapped to host folders, as "C=/,D=/home/me/sounds"; empty: C: is "/".
  std::string drives;
  // The host's current directory at start; empty: the process's own.
  std::string startDirectory;
  // The environment block's variables ("NAME=value"); the host environment by default.
  std::vector<std::string> environment;
  bool useHostEnvironment = true;
  // The running program's host path, recorded after the environment block.
  std::string programPath;
  // The sound card on the port bus; its port, interrupt and DMA channel come from the
  // environment's BLASTER variable.
  CardKind card = CardKind::Sb16;
  // Where the card is jumpered when that is not what BLASTER says.
  std::optional<CardResources> cardJumpers;
  // An interrupt line that another device of the PC drives.
  std::optional<int> busyIrq;
  // The disc in the PC's CD-ROM drive, reached through MSCDEX as the drive after the last
  // mapped one; null: the PC has no CD-ROM drive.
  std::shared_ptr<host::CdDisc> cdDisc;
};

struct PcMachine {
  explicit PcMachine(const MachineSetup& setup);
  ~PcMachine();
  PcMachine(const PcMachine&) = delete;
  PcMachine& operator=(const PcMachine&) = delete;

  host::Frontend* frontend;
  host::AudioOutput* audioOutput = nullptr;  // set when sound goes somewhere
  Memory memory;
  Interrupts interrupts;
  PortBus ports;
  Pit pit;
  Pic pic;
  Dma dma;
  BusyLine busyLine;
  // The sound card: what is attached of it depends on the kind (nothing for none, the
  // mixer chip only on the Pro and the 16). The FM chip sounds through fmSynth, which
  // outlives the mix that plays it.
  CardKind cardKind;
  CardResources cardResources;
  Dsp dsp;
  MixerChip mixerChip;
  FmChip fm;
  FmSynth fmSynth;
  CardDriver cardDriver;  // reached through a loaded driver image (CallDriverAt)
  ProAudioSpectrumDevice proAudioSpectrum;  // its resident driver, on a Pro AudioSpectrum
  AudioMixer audio;
  // The CD-ROM drive and MSCDEX, when the PC has a drive.
  std::unique_ptr<CdDrive> cdDrive;
  Mscdex mscdex;
  // What the card's CD input receives: the CD drive's audio when a drive or image is there.
  SoundInput* cdInput = nullptr;
  // What the card's microphone and line sockets receive: the host's capture device, or a
  // file headless; null when there is none.
  SoundInput* lineInput = nullptr;
  CardInput cardInput;  // the card's input stage, which the DSP and the driver read
  // The FM-Music Functions kit, resident whatever the card.
  FmMusicKit fmKit;
  Video video;
  Keyboard keyboard;
  Mouse mouse;
  Dos dos;

  // Runs when the user closes the window, or a signal or the script's end asks the same;
  // `closeReason` says which. The program installs its exit path here; it is called once
  // for each request (ForgetCloseRequest, pc/pump.h, readies it for the next).
  std::function<void()> onClose;
  bool closeRequested = false;
  bool closeHandled = false;
  host::CloseReason closeReason = host::CloseReason::CloseBox;
  bool presentPending = true;
  uint64_t lastPresentMicros = 0;
  uint64_t lastActivityMicros = 0;  // input or a new picture, for the pump's idle back-off
};

// The machine the program runs on. Only valid inside a MachineScope.
PcMachine& Machine();
bool HasMachine();

class MachineScope {
 public:
  explicit MachineScope(PcMachine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  PcMachine* previous_;
};

// Microseconds since the machine's front end started.
uint64_t NowMicros();

}  // namespace pc
