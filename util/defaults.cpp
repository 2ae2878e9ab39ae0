#include "util/defaults.h"

#include "pc/dos.h"
#include "util/text.h"

std::string DefaultsText() {
  return UpperText(pc::GetEnvironment("TMDEFS"));
}

namespace {

bool Holds(const std::string& text, const char* word) {
  return text.find(word) != std::string::npos;
}

// The last of the words that occurs decides, as the words are tested in order.
void Choose(const std::string& text, int16_t& entry, int16_t firstValue,
            std::initializer_list<const char*> words) {
  int16_t value = firstValue;
  for (const char* word : words) {
    if (Holds(text, word)) entry = value;
    value++;
  }
}

// The drive letters C: to G: are drives 3 to 7.
void ChooseDrive(const std::string& text, int16_t& entry) {
  Choose(text, entry, 3, {"ROMC", "ROMD", "ROME", "ROMF", "ROMG"});
}

}  // namespace

void ReadDefaults(DefaultsTableType& table) {
  std::string text = DefaultsText();
  if (text.empty()) return;

  ChooseDrive(text, table[0]);
  if (table[0] != 0) ChooseDrive(text, table[6]);

  Choose(text, table[1], 1, {"CD", "MIC", "LINE"});
  Choose(text, table[2], 1, {"S", "MO"});
  Choose(text, table[3], 1, {"LO", "HI"});
  for (int rate = 44; rate >= 4; rate--) {
    if (Holds(text, std::to_string(rate).c_str())) {
      table[4] = int16_t(rate);
      break;
    }
  }
  if (Holds(text, "MORE")) table[5] = 1;
}
