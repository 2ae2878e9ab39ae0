#include "pc/pit.h"

#include "pc/machine.h"

namespace pc {
namespace {

uint32_t Period(const PitChannel& c) { return c.reload == 0 ? 65536u : c.reload; }

uint64_t ElapsedCounts(const PitChannel& c) {
  uint64_t micros = NowMicros() - c.startMicros;
  return micros * kPitHz / 1000000;
}

// Channel 2 counts only while port 0x61 bit 0 is set; channels 0 and 1 always.
bool Gated(const Pit& pit, int channel) {
  return channel != 2 || (pit.controlPortB & 0x01) != 0;
}

}  // namespace

uint16_t Pit::Count(int channel) const {
  const PitChannel& c = channels[size_t(channel)];
  if (!c.running) return c.frozen;
  uint64_t elapsed = ElapsedCounts(c);
  uint32_t period = Period(c);
  if (c.mode == 3) {
    // Square wave: the counter steps down by two, twice a period.
    uint32_t half = period / 2 ? period / 2 : 1;
    return uint16_t(period - 2 * (elapsed % half));
  }
  if (c.mode == 2) return uint16_t(period - elapsed % period);
  // Mode 0 (and the one-shot modes): counts down through zero and wraps.
  return uint16_t(uint32_t(c.reload) - uint32_t(elapsed));
}

double Pit::SpeakerFrequency() const {
  const PitChannel& c = channels[2];
  if ((controlPortB & 0x03) != 0x03 || !c.running || c.mode != 3) return 0.0;
  return double(kPitHz) / Period(c);
}

void Pit::UpdateSpeaker() {
  double hz = SpeakerFrequency();
  // The sound device may still be opening: a tone must not start before it can be heard.
  PcMachine& m = Machine();
  if (hz > 0.0 && m.audioOutput) m.audioOutput->AwaitDevice(m.frontend->NowMicros());
  if (speaker) speaker->SetSpeakerFrequency(hz);
}

void Pit::Load(int channel) {
  PitChannel& c = channels[size_t(channel)];
  c.frozen = c.reload;
  c.running = Gated(*this, channel);
  c.startMicros = NowMicros();
}

void Pit::SetGate(bool on) {
  PitChannel& c = channels[2];
  if (on && !c.running) {
    // A rising gate restarts the count from the reload value.
    c.running = true;
    c.startMicros = NowMicros();
  } else if (!on && c.running) {
    c.frozen = Count(2);
    c.running = false;
  }
}

uint8_t Pit::In(uint16_t port) {
  if (port == 0x61) return controlPortB;
  if (port < 0x40 || port > 0x42) return 0xFF;
  PitChannel& c = channels[port - 0x40];
  uint16_t value = c.latched ? c.latch : Count(port - 0x40);
  uint8_t result;
  if (c.access == 1) {
    result = uint8_t(value);
    c.latched = false;
  } else if (c.access == 2) {
    result = uint8_t(value >> 8);
    c.latched = false;
  } else if (!c.readHighNext) {
    result = uint8_t(value);
    if (c.latched) c.latch = value;
    c.readHighNext = true;
  } else {
    result = uint8_t(value >> 8);
    c.readHighNext = false;
    c.latched = false;
  }
  return result;
}

void Pit::Out(uint16_t port, uint8_t value) {
  if (port == 0x61) {
    bool wasGated = controlPortB & 0x01;
    controlPortB = value;
    if (bool(value & 0x01) != wasGated) SetGate(value & 0x01);
    UpdateSpeaker();
    return;
  }
  if (port == 0x43) {
    int channel = value >> 6;
    if (channel == 3) return;  // read-back command: not used by the program
    PitChannel& c = channels[size_t(channel)];
    int access = (value >> 4) & 3;
    if (access == 0) {
      c.latch = Count(channel);
      c.latched = true;
      c.readHighNext = false;
      return;
    }
    c.access = uint8_t(access);
    c.mode = (value >> 1) & 7;
    if (c.mode > 5) c.mode -= 4;  // modes 6 and 7 are 2 and 3
    c.writeHighNext = false;
    c.readHighNext = false;
    c.latched = false;
    UpdateSpeaker();
    return;
  }
  if (port < 0x40 || port > 0x42) return;
  int channel = port - 0x40;
  PitChannel& c = channels[size_t(channel)];
  if (c.access == 1) {
    c.reload = value;
    Load(channel);
  } else if (c.access == 2) {
    c.reload = uint16_t(value << 8);
    Load(channel);
  } else if (!c.writeHighNext) {
    c.reload = uint16_t((c.reload & 0xFF00) | value);
    c.writeHighNext = true;
  } else {
    c.reload = uint16_t((c.reload & 0x00FF) | (value << 8));
    c.writeHighNext = false;
    Load(channel);
  }
  UpdateSpeaker();
}

}  // namespace pc
