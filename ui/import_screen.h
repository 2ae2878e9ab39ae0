#pragma once
// Importing a foreign sound file from the file-selection screen: the notices and refusals,
// the rate question of a .SND file and the list of a MOD module's samples, around the
// screen-free import.
#include <cstdint>
#include <string>

// Converts the chosen file into a VOC file and returns its name ("$$Edit.voc", or "$$IMP"
// beside the source when `insertFlag` is set for an insert or mix). Trailing blanks are
// removed from `source` first. A refusal shows its notice and alerts; a refusal or a
// cancelled choice empties `source` and returns "".
std::string ImportSound(std::string& source, bool insertFlag);

// Asks the rate of a .SND file (4000 to 23000 Hz) until one is given.
int32_t AskSndRate();

// Lists the module's non-empty samples and writes the chosen one to `output`. Returns -1
// when a sample was written, 0 when the user pressed Esc or nothing could be written.
int16_t ExtractModSample(const std::string& module, const std::string& output);
