#pragma once
// The card's digital sound processor at base + 6 (reset), + 0x0A (read data), + 0x0C
// (write command or data; a read gives the busy bit 7) and + 0x0E (bit 7: data waiting;
// a read acknowledges the DSP's interrupt). It answers the commands that detection uses:
// 0xE1 version, 0xE0 inverted test byte, 0xF2 interrupt, 0x40 time constant, 0x24 one
// block of 8-bit input by DMA, 0xD1/0xD3 speaker on/off and 0xD8 speaker status, and the
// scope's 0x20, one byte of direct input.
#include <cstdint>
#include <deque>
#include <functional>

#include "pc/card_setup.h"
#include "pc/dma.h"
#include "pc/pic.h"
#include "pc/port_bus.h"

namespace pc {

class Dsp : public PortDevice {
 public:
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // Moves a running input transfer on to the machine's clock: each sample that is due goes
  // through the DMA channel, and the end of the block raises the interrupt.
  void CatchUp();
  // The time between two samples at the time constant.
  uint64_t SampleMicros() const;
  // Raises the card's interrupt line; the controller sees only a rising edge.
  void RaiseInterrupt();
  // The acknowledge (a read of + 0x0E) or a reset lowers it again.
  void LowerInterrupt();

  // Asked once, at the first access: a card whose sound reaches no one (no audio device
  // and no copy to a file) does not answer at all, so the program runs as without a card.
  std::function<bool()> hasSound;
  // The byte the input hears now, for command 0x20; silence when unset.
  std::function<uint8_t()> directInput;

  // What the card is and how it is wired.
  CardKind kind = CardKind::Sb16;
  CardResources resources;
  Pic* pic = nullptr;
  Dma* dma = nullptr;

  bool resetLine = false;
  std::deque<uint8_t> output;  // bytes waiting at the read-data port
  uint8_t lastRead = 0xFF;
  int busyPolls = 0;           // reads of the write status that still see it busy
  uint8_t command = 0;         // the command awaiting its data bytes
  std::deque<uint8_t> commandData;
  uint8_t timeConstant = 0;
  bool speakerOn = false;
  bool interruptLine = false;  // raised until a read of + 0x0E acknowledges it
  int versionReads = 0;        // version commands answered since power-on

  bool inputRunning = false;
  uint32_t inputLeft = 0;        // bytes of the block still to come
  uint64_t nextSampleMicros = 0;  // when the next one is due

 private:
  bool Deaf();
  bool soundAsked_ = false;
  bool deaf_ = false;
};

// The version bytes (major, minor) the DSP of a card answers to the n-th 0xE1 command
// (counted from 0).
std::pair<uint8_t, uint8_t> DspVersion(CardKind kind, int n);

}  // namespace pc
