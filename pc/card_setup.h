#pragma once
// Which sound card the machine carries and where it sits: the kind is a setting of the
// machine (TONMELD_CARD), its port, interrupt and DMA channel are the jumpers that the
// BLASTER variable of the machine's environment describes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

enum class CardKind { None, Sb1, Sb2, SbPro, Sb16, ProAudioSpectrum };

// "none", "sb1", "sb2", "sbpro", "sb16" or "pas"; anything else has no kind.
std::optional<CardKind> CardKindNamed(std::string_view name);

struct CardResources {
  uint16_t port = 0x220;  // 0x210 to 0x260
  int irq = 5;            // 2 to 15
  int dma = 1;            // 0 to 3
};

// TONMELD_CARD's text: a kind's name, alone or followed by the card's own jumpers in
// BLASTER's syntax ("sbpro A240 I7 D3"), each field optional (A220 I5 D1 by default).
struct CardChoice {
  CardKind kind = CardKind::Sb16;
  std::optional<CardResources> jumpers;  // nothing: the card sits where BLASTER says
};
// Nothing when the kind is unknown or a field is not a jumper setting the card has.
std::optional<CardChoice> CardChoiceNamed(std::string_view text);

// TONMELD_BUSY_IRQ's text: the interrupt line, 2 to 15, that another device drives.
std::optional<int> BusyIrqNamed(std::string_view text);

// Reads the fields A (hexadecimal port), I and D (decimal) of a BLASTER value, each the
// first blank-separated field starting with its letter in either case. A missing field, or
// one that names no setting the card can be jumpered to, keeps its default.
CardResources CardResourcesFromBlaster(std::string_view value);

// The same for the BLASTER entry of an environment ("NAME=value" each, the name matched
// exactly); without one, the defaults.
CardResources CardResourcesFromEnvironment(const std::vector<std::string>& environment);

}  // namespace pc
