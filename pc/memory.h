#pragma once
// The PC's first megabyte, addressed as segment:offset. The BIOS data area words that the
// program reads (tick count, keyboard flags, equipment word) are kept current on access.
#include <cstdint>
#include <vector>

namespace pc {

constexpr uint32_t kMemorySize = 1u << 20;

// BIOS data area addresses (linear).
constexpr uint32_t kBiosEquipmentWord = 0x410;
constexpr uint32_t kBiosKeyboardFlags = 0x417;
constexpr uint32_t kBiosTickCount = 0x46C;

struct Memory {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(kMemorySize, 0);
};

constexpr uint32_t LinearAddress(uint16_t segment, uint16_t offset) {
  return ((uint32_t(segment) << 4) + offset) & (kMemorySize - 1);
}

// Reads and writes of the current machine's memory.
uint8_t ReadMemory(uint32_t linear);
void WriteMemory(uint32_t linear, uint8_t value);
uint16_t ReadMemoryWord(uint32_t linear);
void WriteMemoryWord(uint32_t linear, uint16_t value);

}  // namespace pc
