#include "pc/card_driver.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "pc/dos.h"
#include "pc/driver_image.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "pc/port_bus.h"

namespace pc {
namespace {

// The file is read this far ahead of what is heard: the program polls many times in that
// time, so a slow poll never lets the sound run dry.
constexpr size_t kAheadFrames = host::kAudioRate / 2;
constexpr uint32_t kPieceFrames = 2048;
constexpr int kResetReads = 100;
constexpr int kBusyPolls = 512;

constexpr uint8_t kDspSpeakerOn = 0xD1;
constexpr uint8_t kDspSpeakerOff = 0xD3;
constexpr uint8_t kDspResetAnswer = 0xAA;

bool DspAnswersReset(uint16_t base) {
  OutPort(uint16_t(base + 0x06), 1);
  OutPort(uint16_t(base + 0x06), 0);
  for (int read = 0; read < kResetReads; read++) {
    if ((InPort(uint16_t(base + 0x0E)) & 0x80) && InPort(uint16_t(base + 0x0A)) == kDspResetAnswer) return true;
  }
  return false;
}

void DspCommand(uint16_t base, uint8_t command) {
  for (int poll = 0; poll < kBusyPolls && (InPort(uint16_t(base + 0x0C)) & 0x80); poll++) {
  }
  OutPort(uint16_t(base + 0x0C), command);
}

uint8_t PlainTimeConstant(uint32_t bytesPerSecond) {
  return uint8_t(256 - std::min<uint32_t>(256, 1000000 / bytesPerSecond));
}

uint16_t ExtendedTimeConstant(uint32_t bytesPerSecond) {
  return uint16_t(65536 - std::min<uint32_t>(65536, 256000000 / bytesPerSecond));
}

// The file header and an empty sound block at the recording rate (both channels' samples
// counted, as the time constant counts them); a stereo recording has the extended block.
// The length of the sound block stays 2: the program sets it once the recording ends, from
// the file's length with the terminator that the end of the recording writes.
std::vector<uint8_t> EmptyRecordingLead(uint16_t bytesPerSecond, bool stereo) {
  constexpr std::string_view kSignature = "Creative Voice File\x1A";
  std::vector<uint8_t> lead(kSignature.begin(), kSignature.end());
  lead.insert(lead.end(), {0x1A, 0x00, 0x0A, 0x01, 0x29, 0x11});
  if (stereo) {
    uint16_t extended = ExtendedTimeConstant(bytesPerSecond);
    lead.insert(lead.end(), {0x08, 0x04, 0x00, 0x00, uint8_t(extended), uint8_t(extended >> 8), 0x00, 0x01});
  }
  lead.insert(lead.end(), {0x01, 0x02, 0x00, 0x00, PlainTimeConstant(bytesPerSecond), 0x00});
  return lead;
}

// The frames a second that the lead's time constant stands for: the samples are made at
// that rate, so that the file plays for as long as the recording lasted.
double RecordedFrameRate(uint16_t bytesPerSecond, bool stereo) {
  if (stereo) return 256000000.0 / (65536 - ExtendedTimeConstant(bytesPerSecond)) / 2.0;
  return 1000000.0 / (256 - PlainTimeConstant(bytesPerSecond));
}

uint8_t SampleByte(float value) {
  float scaled = std::nearbyint(value * 128.0f) + 128.0f;
  return uint8_t(std::clamp(scaled, 0.0f, 255.0f));
}

}  // namespace

void CardDriver::Call(DriverRegisters& r) {
  uint16_t answer = kDriverDone;
  switch (r.bx) {
    case kDriverSetBasePort:
      basePort_ = r.ax;
      break;
    case kDriverSetIrq:
      irq_ = r.ax;
      break;
    case kDriverSetDma:
      dma_ = r.ax;
      break;
    case kDriverStartUp:
      answer = Start();
      break;
    case kDriverSetStatusAddress:
      statusAddress_ = LinearAddress(r.dx, r.ax);
      statusKnown_ = true;
      WriteStatus();
      break;
    case kDriverEnd:
      Stop();
      started_ = false;
      break;
    case kDriverSpeaker:
      answer = Speaker(r.ax);
      break;
    case kDriverPlay:
      answer = Play(r.ax);
      break;
    case kDriverRecord:
      answer = Record(r.ax, r.dx);
      break;
    case kDriverStop:
      Stop();
      break;
    case kDriverRecordChannels:
      recording_.stereo = r.ax != 0;
      break;
    case kDriverRecordSource:
      if (r.ax == 0 || r.ax == 1 || r.ax == 3) {
        recording_.source = r.ax;
      } else {
        answer = kDriverNoFunction;
      }
      break;
    case kDriverFilterChoice:
      recording_.highFilter = r.ax != 0;
      break;
    case kDriverFilter:
      if (r.ax == 0) {
        recording_.filterBypassed = r.cx != 0;
      } else {
        answer = kDriverNoFunction;
      }
      break;
    default:
      answer = kDriverNoFunction;
      break;
  }
  r.ax = answer;
}

uint16_t CardDriver::Start() {
  Stop();
  started_ = false;
  PcMachine& m = Machine();
  if (!DspAnswersReset(basePort_)) return kDriverNoCard;
  if (irq_ != m.cardResources.irq || dma_ != m.cardResources.dma) return kDriverMiswired;
  if (!m.audioOutput) return kDriverNoSound;
  started_ = true;
  FollowSpeaker();
  return kDriverDone;
}

uint16_t CardDriver::Speaker(uint16_t on) {
  if (!started_) return kDriverNotStarted;
  DspCommand(basePort_, on ? kDspSpeakerOn : kDspSpeakerOff);
  FollowSpeaker();
  return kDriverDone;
}

uint16_t CardDriver::Play(uint16_t handle) {
  if (!started_) return kDriverNotStarted;
  if (playing_) return kDriverBusy;
  if (!walk_.Begin(handle)) return kDriverNotVoc;
  PcMachine& m = Machine();
  // The sound starts now: a device still opening is waited for, and a headless output has
  // rendered everything before this moment.
  if (m.audioOutput) m.audioOutput->AwaitDevice(m.frontend->NowMicros());
  resampler_.Reset();
  pending_.clear();
  pendingAt_ = 0;
  walkEnded_ = false;
  voice_.BeginStream();
  playing_ = true;
  FollowSpeaker();
  WriteStatus();
  Feed();
  return kDriverDone;
}

InputSelection CardDriver::Selection() const {
  const PcMachine& m = Machine();
  InputSelection selection;
  selection.source = recording_.source == 1 ? m.cdInput : m.lineInput;
  selection.filterBypassed = recording_.filterBypassed;
  selection.highFilter = recording_.highFilter;
  return selection;
}

uint16_t CardDriver::Record(uint16_t handle, uint16_t bytesPerSecond) {
  if (!started_) return kDriverNotStarted;
  if (playing_ || recordingNow_) return kDriverBusy;
  if (bytesPerSecond == 0) return kDriverBadRate;
  PcMachine& m = Machine();
  InputSelection selection = Selection();
  // The CD input hears silence without a disc; the sockets need a capture device.
  bool cdSource = recording_.source == 1;
  if (!cdSource && (!selection.source || !selection.source->Connected())) return kDriverNoInput;
  std::vector<uint8_t> lead = EmptyRecordingLead(bytesPerSecond, recording_.stereo);
  uint32_t written = 0;
  if (DosWrite(handle, lead.data(), uint32_t(lead.size()), written) != 0 || written != lead.size())
    return kDriverWriteFailed;
  if (!recordResampler_.Start(host::kAudioRate, RecordedFrameRate(bytesPerSecond, recording_.stereo)))
    return kDriverBadRate;
  recordChannels_ = recording_.stereo ? 2 : 1;
  recordHandle_ = handle;
  // What arrived before this moment is not part of the recording.
  m.cardInput.CatchUp(m.frontend->NowMicros(), selection);
  m.cardInput.BeginRecording();
  recordingNow_ = true;
  WriteStatus();
  return kDriverDone;
}

void CardDriver::WriteRecorded(bool last) {
  PcMachine& m = Machine();
  m.cardInput.CatchUp(m.frontend->NowMicros(), Selection());
  recordInput_.clear();
  m.cardInput.TakeRecorded(recordInput_);
  recordOutput_.clear();
  recordResampler_.Convert(recordInput_.data(), recordInput_.size() / 2, recordOutput_);
  if (last) recordResampler_.Finish(recordOutput_);
  size_t frames = recordOutput_.size() / 2;
  recordBytes_.resize(frames * size_t(recordChannels_));
  for (size_t i = 0; i < frames; i++) {
    float left = recordOutput_[2 * i], right = recordOutput_[2 * i + 1];
    if (recordChannels_ == 2) {
      recordBytes_[2 * i] = SampleByte(left);
      recordBytes_[2 * i + 1] = SampleByte(right);
    } else {
      recordBytes_[i] = SampleByte((left + right) / 2.0f);
    }
  }
  if (recordBytes_.empty()) return;
  uint32_t written = 0;
  // A full disk ends the recording; what was written stays.
  if (DosWrite(recordHandle_, recordBytes_.data(), uint32_t(recordBytes_.size()), written) != 0 ||
      written != recordBytes_.size())
    EndRecording();
}

void CardDriver::EndRecording() {
  recordingNow_ = false;
  recordResampler_.Reset();
  Machine().cardInput.EndRecording();
  WriteStatus();
}

void CardDriver::Stop() {
  if (recordingNow_) {
    WriteRecorded(true);
    if (recordingNow_) {
      // The terminator block ends the file.
      const uint8_t terminator = 0;
      uint32_t written = 0;
      DosWrite(recordHandle_, &terminator, 1, written);
      EndRecording();
    }
  }
  if (!playing_) return;
  voice_.Silence();
  EndPlay();
}

void CardDriver::EndPlay() {
  playing_ = false;
  resampler_.Reset();
  pending_.clear();
  pendingAt_ = 0;
  WriteStatus();
}

void CardDriver::WriteStatus() {
  if (statusKnown_) WriteMemoryWord(statusAddress_, playing_ || recordingNow_ ? kDriverStatusBusy : 0);
}

void CardDriver::FollowSpeaker() { voice_.SetSpeaker(Machine().dsp.speakerOn); }

void CardDriver::CatchUp() {
  if (recordingNow_) WriteRecorded(false);
  if (!playing_) return;
  // With nowhere to sound, nothing would ever take the queued sound.
  if (!Machine().audioOutput) {
    Stop();
    return;
  }
  FollowSpeaker();
  Feed();
  if (walkEnded_ && pendingAt_ == pending_.size() / 2 && voice_.Drained()) EndPlay();
}

void CardDriver::Feed() {
  while (playing_) {
    size_t pendingFrames = pending_.size() / 2 - pendingAt_;
    if (pendingFrames > 0) {
      size_t pushed = voice_.Push(pending_.data() + 2 * pendingAt_, pendingFrames);
      pendingAt_ += pushed;
      if (pushed < pendingFrames) return;  // the queue is full
    }
    pending_.clear();
    pendingAt_ = 0;
    if (walkEnded_) {
      voice_.EndStream();
      return;
    }
    if (voice_.Queued() >= kAheadFrames) return;
    SoundPiece piece = walk_.Next(kPieceFrames);
    switch (piece.kind) {
      case SoundPiece::Kind::Samples:
        ResampleSamples(piece);
        break;
      case SoundPiece::Kind::Silence:
        ResampleSilence(piece);
        break;
      case SoundPiece::Kind::End:
        resampler_.Finish(pending_);
        walkEnded_ = true;
        break;
    }
  }
}

void CardDriver::ResampleSamples(const SoundPiece& piece) {
  if (resampler_.InputRate() != piece.rate) {
    // A block at another rate: the sound before it is heard to its end first.
    resampler_.Finish(pending_);
    if (!resampler_.Start(piece.rate)) {
      walkEnded_ = true;
      return;
    }
  }
  size_t frames = piece.samples.size() / size_t(piece.channels);
  input_.resize(frames * 2);
  for (size_t i = 0; i < frames; i++) {
    const uint8_t* frame = &piece.samples[i * size_t(piece.channels)];
    input_[2 * i] = (frame[0] - 128) / 128.0f;
    input_[2 * i + 1] = (frame[piece.channels - 1] - 128) / 128.0f;
  }
  resampler_.Convert(input_.data(), frames, pending_);
}

void CardDriver::ResampleSilence(const SoundPiece& piece) {
  // Silence goes on at the rate of the sound before it.
  if (!resampler_.Started() && !resampler_.Start(piece.rate)) {
    walkEnded_ = true;
    return;
  }
  size_t frames = size_t(std::llround(piece.silentFrames * resampler_.InputRate() / piece.rate));
  input_.assign(frames * 2, 0.0f);
  resampler_.Convert(input_.data(), frames, pending_);
}

void CallDriverAt(uint16_t segment, DriverRegisters& registers) {
  if (!DriverImageAt(segment)) {
    registers.ax = kDriverNoFunction;
    return;
  }
  Machine().cardDriver.Call(registers);
}

}  // namespace pc
