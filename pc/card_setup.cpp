#include "pc/card_setup.h"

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
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return {};
  return result;
}

}  // namespace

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
  if (port && *port >= 0x210 && *port <= 0x260 && *port % 0x10 == 0) resources.port = uint16_t(*port);
  std::optional<int> irq = Number(Field(value, 'I'), 10);
  if (irq && *irq >= 2 && *irq <= 15) resources.irq = *irq;
  std::optional<int> dma = Number(Field(value, 'D'), 10);
  if (dma && *dma >= 0 && *dma <= 3) resources.dma = *dma;
  return resources;
}

CardResources CardResourcesFromEnvironment(const std::vector<std::string>& environment) {
  constexpr std::string_view kName = "BLASTER=";
  for (const std::string& entry : environment)
    if (entry.starts_with(kName)) return CardResourcesFromBlaster(std::string_view(entry).substr(kName.size()));
  return {};
}

}  // namespace pc
