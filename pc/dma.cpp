/*
 * Emulates a four-channel DMA controller: its registers through port reads and writes, and byte
 * transfers from a device into memory. In and Out decode the port in a fixed order: page
 * registers, then the eight address and count ports, then the control ports. The address and count
 * ports share one flip-flop that picks the low or high byte. WriteToMemory uses the page, address,
 * count and mode that Out set up, stores one byte and steps the address. On terminal count it sets
 * a status bit and either reloads the channel or masks it.
 */
#include "pc/dma.h"

#include <cstddef>

namespace pc {
namespace {

// Mode bits 2 and 3 choose the transfer kind, and WriteToMemory acts only when they hold the value
// kModeWriteToMemory.
constexpr uint8_t kModeTransferMask = 0x0C;
constexpr uint8_t kModeWriteToMemory = 0x04;
constexpr uint8_t kModeAutoInitialise = 0x10;
constexpr uint8_t kModeDecrement = 0x20;

// The channel whose page register sits at the port, or -1.
int PageChannel(uint16_t port) {
  switch (port) {
    case 0x87: return 0;
    case 0x83: return 1;
    case 0x81: return 2;
    case 0x82: return 3;
    default: return -1;
  }
}

uint8_t Half(uint16_t word, bool high) { return uint8_t(high ? word >> 8 : word); }

void SetHalf(uint16_t& word, uint8_t value, bool high) {
  // Keeps the other byte, e.g. word 0x1234 with value 0xAB and high set gives 0xAB34.
  word = high ? uint16_t((word & 0x00FF) | value << 8) : uint16_t((word & 0xFF00) | value);
}

}  // namespace

uint8_t Dma::In(uint16_t port) {
  if (int channel = PageChannel(port); channel >= 0) return channels[std::size_t(channel)].page;
  if (port < 0x08) {
    // Port 0 to 7: port >> 1 is the channel and an odd port is the count, so port 5 is channel 2's
    // count.
    DmaChannel& c = channels[port >> 1];
    // Reads return the current registers as transfers step them, not the base values.
    uint8_t value = Half(port & 1 ? c.count : c.address, flipFlopHigh);
    flipFlopHigh = !flipFlopHigh;
    return value;
  }
  if (port == 0x08) {
    uint8_t value = status;
    // Reading clears every terminal count bit.
    status = 0;
    return value;
  }
  if (port == 0x0F) {
    uint8_t masks = 0;
    for (std::size_t channel = 0; channel < 4; channel++)
      if (channels[channel].masked) masks |= uint8_t(1 << channel);
    return masks;
  }
  // Ports with no register read as 0xFF.
  return 0xFF;
}

void Dma::Out(uint16_t port, uint8_t value) {
  if (int channel = PageChannel(port); channel >= 0) {
    channels[std::size_t(channel)].page = value;
    return;
  }
  if (port < 0x08) {
    DmaChannel& c = channels[port >> 1];
    // Writing sets both the base and the current register.
    if (port & 1) {
      SetHalf(c.baseCount, value, flipFlopHigh);
      c.count = c.baseCount;
    } else {
      SetHalf(c.baseAddress, value, flipFlopHigh);
      c.address = c.baseAddress;
    }
    flipFlopHigh = !flipFlopHigh;
    return;
  }
  switch (port) {
    case 0x0A:
      // Bits 0 and 1 pick the channel, and bit 2 sets or clears its mask.
      channels[value & 3].masked = value & 0x04;
      return;
    case 0x0B:
      channels[value & 3].mode = value;
      return;
    case 0x0C:
      flipFlopHigh = false;
      return;
    case 0x0D:  // master clear
      flipFlopHigh = false;
      status = 0;
      for (DmaChannel& c : channels) c.masked = true;
      return;
    case 0x0E:
      for (DmaChannel& c : channels) c.masked = false;
      return;
    case 0x0F:
      // Bit n of the value masks or unmasks channel n.
      for (std::size_t channel = 0; channel < 4; channel++) channels[channel].masked = value & (1 << channel);
      return;
    default:
      return;
  }
}

bool Dma::WriteToMemory(int channel, uint8_t value) {
  if (channel < 0 || channel > 3 || !memory) return false;
  DmaChannel& c = channels[std::size_t(channel)];
  if (c.masked || (c.mode & kModeTransferMask) != kModeWriteToMemory) return false;
  // The page is placed above the 16-bit address, so the address wraps inside its 64 KiB page
  // instead of carrying into the page.
  memory->bytes[(uint32_t(c.page) << 16 | c.address) & (kMemorySize - 1)] = value;
  c.address = c.mode & kModeDecrement ? uint16_t(c.address - 1) : uint16_t(c.address + 1);
  // The count is tested before the decrement, so a base count of 3 moves four bytes and then
  // leaves 0xFFFF.
  if (c.count-- == 0) {
    status |= uint8_t(1 << channel);
    // Auto-initialise reloads the base values; otherwise the mask refuses further requests.
    if (c.mode & kModeAutoInitialise) {
      c.address = c.baseAddress;
      c.count = c.baseCount;
    } else {
      c.masked = true;
    }
  }
  return true;
}

}  // namespace pc
