/*
 * Applies the help cipher in place; the key is a fresh local copy on each call, so deciphering
 * replays exactly the byte stream enciphering used.
 */
#include "util/help_cipher.h"

#include <array>
#include <cstdint>

namespace {

constexpr char kKeyText[] = "Tonmeld Helpers";
constexpr uint8_t kAddend = 43;
constexpr size_t kKeyLength = sizeof(kKeyText) - 1;
static_assert(kKeyLength == 15);

}  // namespace

void HelpCipher(std::string& text) {
  std::array<uint8_t, kKeyLength> key;
  for (size_t i = 0; i < kKeyLength; i++) key[i] = uint8_t(kKeyText[i]);
  for (size_t i = 0; i < text.size(); i++) {
    uint8_t& k = key[i % kKeyLength];
    k = uint8_t(k + kAddend);
    text[i] = char(uint8_t(text[i]) ^ k);
  }
}
