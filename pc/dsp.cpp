/*
 * Emulates the card's DSP ports. Out gathers a command byte and the data bytes DataBytes asks for,
 * then acts on the command, mostly by queueing answer bytes that In hands out at + 0x0A. Each
 * access first calls Deaf, which asks hasSound once and afterwards makes writes do nothing and
 * reads give 0xFF. Each access then calls CatchUp, which moves a 0x24 input block on to the clock.
 */
#include "pc/dsp.h"

#include "pc/machine.h"

namespace pc {
namespace {

constexpr uint8_t kResetAnswer = 0xAA;
// With nothing on the input, the card samples silence.
constexpr uint8_t kSilence = 0x80;

// The data bytes each command takes after it.
size_t DataBytes(uint8_t command) {
  switch (command) {
    case 0x40:
    case 0xE0:
      return 1;
    case 0x24:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

std::pair<uint8_t, uint8_t> DspVersion(CardKind kind, int n) {
  switch (kind) {
    case CardKind::Sb1:
      return {1, 5};
    case CardKind::Sb2:
      return {2, 1};
    case CardKind::SbPro:
      return {3, 2};
    case CardKind::Sb16:
      return {4, 5};
    case CardKind::ProAudioSpectrum:
      // Its Sound Blaster emulation does not answer the same version twice in a row.
      return {2, uint8_t(n % 2)};
    case CardKind::None:
      break;
  }
  return {0xFF, 0xFF};
}

uint64_t Dsp::SampleMicros() const {
  // The rate is 1,000,000 / (256 - time constant) Hz.
  return 256 - timeConstant;
}

void Dsp::CatchUp() {
  if (!inputRunning) return;
  uint64_t now = NowMicros();
  // Several samples can be due at one call. Each one advances nextSampleMicros by exactly one
  // period, so lateness does not shift later samples. A refused DMA byte stays due for the next
  // access.
  while (inputRunning && now >= nextSampleMicros) {
    // The DSP holds its request until the channel takes the byte.
    if (!dma || !dma->WriteToMemory(resources.dma, kSilence)) return;
    nextSampleMicros += SampleMicros();
    if (--inputLeft == 0) {
      inputRunning = false;
      RaiseInterrupt();
    }
  }
}

void Dsp::RaiseInterrupt() {
  // Repeated raises reach the controller only once, until a lower.
  if (interruptLine) return;
  interruptLine = true;
  if (pic) pic->Raise(resources.irq);
}

void Dsp::LowerInterrupt() {
  if (!interruptLine) return;
  interruptLine = false;
  if (pic) pic->Lower(resources.irq);
}

bool Dsp::Deaf() {
  if (!soundAsked_) {
    soundAsked_ = true;
    deaf_ = hasSound && !hasSound();
  }
  return deaf_;
}

uint8_t Dsp::In(uint16_t port) {
  if (Deaf()) return 0xFF;
  CatchUp();
  switch (port - resources.port) {
    case 0x0A:
      // An empty queue repeats the byte read last, which is 0xFF before any read.
      if (!output.empty()) {
        lastRead = output.front();
        output.pop_front();
      }
      return lastRead;
    case 0x0C:
      // Bit 7 is set while reset is high and for one poll after each write; otherwise 0x7F.
      if (resetLine) return 0xFF;
      if (busyPolls > 0) {
        busyPolls--;
        return 0xFF;
      }
      return 0x7F;
    case 0x0E:
      LowerInterrupt();
      return output.empty() ? 0x7F : 0xFF;
    default:
      return 0xFF;
  }
}

void Dsp::Out(uint16_t port, uint8_t value) {
  if (Deaf()) return;
  CatchUp();
  int offset = port - resources.port;
  if (offset == 0x06) {
    // Only a 1-to-0 change of bit 0 resets the speaker and queues 0xAA.
    bool falling = resetLine && !(value & 1);
    resetLine = value & 1;
    if (resetLine) {
      output.clear();
      commandData.clear();
      command = 0;
      inputRunning = false;
      LowerInterrupt();
    }
    if (falling) {
      speakerOn = false;
      output.push_back(kResetAnswer);
    }
    return;
  }
  // Commands are taken only at + 0x0C and only while reset is low.
  if (offset != 0x0C || resetLine) return;
  // The DSP takes a moment over each byte: the next poll of the status sees it busy.
  busyPolls = 1;
  if (command == 0) {
    command = value;
    commandData.clear();
  } else {
    commandData.push_back(value);
  }
  // Example: 0x24 waits here until its two length bytes have arrived.
  if (commandData.size() < DataBytes(command)) return;
  switch (command) {
    case 0xE1: {
      auto [major, minor] = DspVersion(kind, versionReads++);
      output.push_back(major);
      output.push_back(minor);
      break;
    }
    case 0xE0:
      output.push_back(uint8_t(~commandData[0]));
      break;
    case 0xF2:
      RaiseInterrupt();
      break;
    case 0x40:
      timeConstant = commandData[0];
      break;
    case 0x24:
      inputRunning = true;
      // The length is a little-endian word plus one: data bytes 0xFF and 0x03 give 1024 samples.
      inputLeft = uint32_t(commandData[0] | commandData[1] << 8) + 1;
      nextSampleMicros = NowMicros() + SampleMicros();
      break;
    case 0xD1:
      speakerOn = true;
      break;
    case 0xD3:
      speakerOn = false;
      break;
    case 0xD8:
      output.push_back(speakerOn ? 0xFF : 0x00);
      break;
    case 0x20:
      output.push_back(directInput ? directInput() : kSilence);
      break;
    default:
      break;
  }
  // Every finished command, known or not, frees the DSP for a new command byte.
  command = 0;
}

}  // namespace pc
