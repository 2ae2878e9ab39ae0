/*
 * Parses the text settings that place the sound card: a kind name with optional jumper fields, a
 * busy interrupt line, and the BLASTER value from the machine's environment. All paths share
 * Number and the range checks, so they accept the same ports, lines and channels; CardChoiceNamed
 * rejects the whole text on a bad field, while the BLASTER readers keep the default for that field
 * alone.
 */
#include "pc/card_setup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace pc {
namespace {

// The digits of the first field that starts with `letter`, "" when there is none.
std::string_view Field(std::string_view value, char letter) {
  size_t at = 0;
  while (at < value.size()) {
    while (at < value.size() && value[at] == ' ') at++;
    size_t end = value.find(' ', at);
    if (end == std::string_view::npos) end = value.size();
    // The letter is compared in upper case, so callers pass an upper-case letter; a field of the
    // letter alone yields an empty view, which Number rejects.
    if (end > at && std::toupper(static_cast<unsigned char>(value[at])) == letter)
      return value.substr(at + 1, end - at - 1);
    at = end;
  }
  return {};
}

// The whole field as a number in the base, or nothing when it is empty or holds more.
std::optional<int> Number(std::string_view digits, int base) {
  int result = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result, base);
  // The end check rejects trailing text: "220x" parses 220 but leaves "x", so no number.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return {};
  return result;
}

// 0x220 and 0x240 pass; 0x225 fails the multiple-of-16 rule.
bool ValidPort(int port) { return port >= 0x210 && port <= 0x260 && port % 0x10 == 0; }
bool ValidIrq(int irq) { return irq >= 2 && irq <= 15; }
bool ValidDma(int dma) { return dma >= 0 && dma <= 3; }

}  // namespace

std::optional<CardChoice> CardChoiceNamed(std::string_view text) {
  size_t end = text.find(' ');
  std::optional<CardKind> kind = CardKindNamed(text.substr(0, end));
  if (!kind) return {};
  CardChoice choice{*kind, {}};
  if (end == std::string_view::npos) return choice;
  CardResources jumpers;
  for (size_t at = end; at < text.size();) {
    while (at < text.size() && text[at] == ' ') at++;
    if (at == text.size()) break;
    // A last field has no blank after it, so npos is held to the text's end.
    size_t wordEnd = std::min(text.find(' ', at), text.size());
    char letter = char(std::toupper(static_cast<unsigned char>(text[at])));
    std::string_view digits = text.substr(at + 1, wordEnd - at - 1);
    // "A240" reads as hexadecimal 0x240, "I7" as decimal 7; a repeated letter overwrites the
    // earlier value, and an unknown letter reaches the final else.
    std::optional<int> number = Number(digits, letter == 'A' ? 16 : 10);
    if (!number) return {};
    if (letter == 'A' && ValidPort(*number))
      jumpers.port = uint16_t(*number);
    else if (letter == 'I' && ValidIrq(*number))
      jumpers.irq = *number;
    else if (letter == 'D' && ValidDma(*number))
      jumpers.dma = *number;
    else
      return {};
    at = wordEnd;
  }
  // Fields not given keep their defaults: "sb16 I7" gives port 0x220, IRQ 7, DMA 1.
  choice.jumpers = jumpers;
  return choice;
}

std::optional<int> BusyIrqNamed(std::string_view text) {
  std::optional<int> irq = Number(text, 10);
  if (!irq || !ValidIrq(*irq)) return {};
  return irq;
}

std::optional<CardKind> CardKindNamed(std::string_view name) {
  if (name == "none") return CardKind::None;
  if (name == "sb1") return CardKind::Sb1;
  if (name == "sb2") return CardKind::Sb2;
  if (name == "sbpro") return CardKind::SbPro;
  if (name == "sb16") return CardKind::Sb16;
  if (name == "pas") return CardKind::ProAudioSpectrum;
  return {};
}

CardResources CardResourcesFromBlaster(std::string_view value) {
  CardResources resources;
  std::optional<int> port = Number(Field(value, 'A'), 16);
  if (port && ValidPort(*port)) resources.port = uint16_t(*port);
  std::optional<int> irq = Number(Field(value, 'I'), 10);
  if (irq && ValidIrq(*irq)) resources.irq = *irq;
  std::optional<int> dma = Number(Field(value, 'D'), 10);
  if (dma && ValidDma(*dma)) resources.dma = *dma;
  return resources;
}

CardResources CardResourcesFromEnvironment(const std::vector<std::string>& environment) {
  constexpr std::string_view kName = "BLASTER=";
  for (const std::string& entry : environment)
    if (entry.starts_with(kName)) return CardResourcesFromBlaster(std::string_view(entry).substr(kName.size()));
  return {};
}

}  // namespace pc
