#pragma once
// The card driver of this PC: what a program reaches with a far call to the segment where
// it loaded a driver file (pc/driver_image.h). The function number comes in BX, the
// arguments in AX, DX and CX, the answer goes back in AX.
//
//   1  AX base port          2  AX IRQ            19  AX DMA channel
//   3  start: 0 when a DSP answers its reset at the base port, wired to that IRQ and DMA
//      channel, and the PC has somewhere to sound; kDriverNoCard, kDriverNoSound or
//      kDriverMiswired otherwise
//   5  DX:AX the status word: 0xFFFF while a play runs, 0 once its last sample is heard
//   9  end                   4  AX 1 speaker on, 0 off (the DSP's speaker gates the sound)
//   6  AX a DOS handle standing at the start of a VOC file: plays it in the background
//   7  AX a DOS handle, DX bytes per second (both channels' samples counted): records the
//      recording source into the handle as a VOC file of one sound block, in the
//      background, until a stop; kDriverNoInput when nothing can be heard at the source
//   8  stop: the sound and the status end at once; a recording writes what has arrived
//   16 AX 1 stereo recording  17 AX 0 microphone, 1 CD, 3 line  18 AX 1 high filter
//   22 AX 0: CX 1 input filter bypassed, 0 in use
//
// The file is read on the program's thread (CatchUp, from the pump) half a second ahead of
// what is heard, and the sound crosses to the audio thread through the PlaybackVoice. A
// recording is written on the same thread: each CatchUp writes what the card's input
// (pc/card_input.h) received since the last one, converted to the recording's rate.
#include <cstdint>
#include <vector>

#include "pc/card_input.h"
#include "pc/playback_voice.h"
#include "pc/stream_resampler.h"
#include "pc/voc_walk.h"

namespace pc {

// The function numbers (BX).
enum DriverFunction : uint16_t {
  kDriverSetBasePort = 1, kDriverSetIrq = 2, kDriverStartUp = 3, kDriverSpeaker = 4,
  kDriverSetStatusAddress = 5, kDriverPlay = 6, kDriverRecord = 7, kDriverStop = 8, kDriverEnd = 9,
  kDriverRecordChannels = 16, kDriverRecordSource = 17, kDriverFilterChoice = 18, kDriverSetDma = 19,
  kDriverFilter = 22,
};

struct DriverRegisters {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// Answers in AX.
constexpr uint16_t kDriverDone = 0;
constexpr uint16_t kDriverNoCard = 1;      // start: no DSP answered at the base port
constexpr uint16_t kDriverNoSound = 2;     // start: the PC has no audio output
constexpr uint16_t kDriverMiswired = 3;    // start: the IRQ or DMA channel is not the card's
constexpr uint16_t kDriverNotStarted = 4;  // play, record, speaker before a start
constexpr uint16_t kDriverBusy = 5;        // play or record while a play runs
constexpr uint16_t kDriverNotVoc = 6;      // play: the handle does not stand at a VOC file
constexpr uint16_t kDriverWriteFailed = 7; // record: the lead could not be written
constexpr uint16_t kDriverNoInput = 8;     // record: no capture device behind the source
constexpr uint16_t kDriverBadRate = 9;     // record: a rate of 0
// No driver at the called segment, or a function it does not have.
constexpr uint16_t kDriverNoFunction = 0xFFFF;

constexpr uint16_t kDriverStatusBusy = 0xFFFF;

// The recording settings as the driver was last told them.
struct RecordingSettings {
  uint16_t source = 0;  // 0 microphone, 1 CD, 3 line
  bool stereo = false;
  bool highFilter = false;
  bool filterBypassed = true;
};

class CardDriver {
 public:
  void Call(DriverRegisters& registers);
  // Reads the playing file ahead, follows the DSP's speaker and ends a play whose last
  // sample has been heard. The pump calls it after the audio has caught up.
  void CatchUp();

  PlaybackVoice& Voice() { return voice_; }
  const RecordingSettings& Settings() const { return recording_; }
  bool Playing() const { return playing_; }
  bool Recording() const { return recordingNow_; }
  // Where the card's input takes its sound from, as the recording settings choose.
  InputSelection Selection() const;

 private:
  uint16_t Start();
  uint16_t Speaker(uint16_t on);
  uint16_t Play(uint16_t handle);
  uint16_t Record(uint16_t handle, uint16_t bytesPerSecond);
  void Stop();
  void Feed();
  void EndPlay();
  void WriteStatus();
  void FollowSpeaker();
  void ResampleSamples(const SoundPiece& piece);
  void ResampleSilence(const SoundPiece& piece);
  void WriteRecorded(bool last);
  void EndRecording();

  uint16_t basePort_ = 0;
  uint16_t irq_ = 0;
  uint16_t dma_ = 0;
  bool started_ = false;
  bool statusKnown_ = false;
  uint32_t statusAddress_ = 0;
  bool playing_ = false;
  bool walkEnded_ = false;
  RecordingSettings recording_;
  VocWalk walk_;
  StreamResampler resampler_;
  std::vector<float> input_;    // the piece as stereo floats at its own rate
  std::vector<float> pending_;  // converted frames still to queue
  size_t pendingAt_ = 0;        // in frames
  PlaybackVoice voice_;
  bool recordingNow_ = false;
  uint16_t recordHandle_ = 0;
  int recordChannels_ = 1;
  StreamResampler recordResampler_;
  std::vector<float> recordInput_;
  std::vector<float> recordOutput_;
  std::vector<uint8_t> recordBytes_;
};

// A far call to segment:0000. The machine's card driver answers when a driver image was
// loaded there; otherwise nothing happens and AX is kDriverNoFunction.
void CallDriverAt(uint16_t segment, DriverRegisters& registers);

}  // namespace pc
