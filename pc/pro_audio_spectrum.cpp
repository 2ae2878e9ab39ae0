/*
 * Written bytes gather in command_ until a NUL, and Command then matches the text against four
 * named levels. A GET, or a SET with a valid number, stores the level as an 80-character padded
 * reply in reply_; a valid SET also pushes the master and Sound Blaster levels to the mixer. Read
 * hands reply_ out piecewise and erases what it gave.
 */
#include "pc/pro_audio_spectrum.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace pc {
namespace {

StereoGain GainOf(int percent) {
  // The level follows the ear, as the mixer chip's volumes do: the square of the fraction.
  float fraction = float(percent) / 100.0f;
  // Example: 50 percent gives 0.25 on both channels.
  float gain = fraction * fraction;
  return {gain, gain};
}

std::string Padded(const std::string& text) {
  std::string reply = text + "\n";
  // resize pads with blanks up to 80 characters, or cuts longer text.
  reply.resize(kProAudioSpectrumReplySize, ' ');
  return reply;
}

}  // namespace

void ProAudioSpectrumDevice::ApplyLevels() {
  if (!audio) return;
  audio->SetMasterGain(GainOf(masterLevel));
  audio->SetInputGain(MixerInput::Voice, GainOf(soundBlasterLevel));
}

uint32_t ProAudioSpectrumDevice::Read(uint8_t* buffer, uint32_t count) {
  // Once a reply has been read in full, each later read starts a fresh blank reply.
  if (reply_.empty()) reply_ = Padded("");
  uint32_t n = std::min<uint32_t>(count, uint32_t(reply_.size()));
  std::memcpy(buffer, reply_.data(), n);
  // Erasing what was handed out lets a second read continue where the first stopped.
  reply_.erase(0, n);
  return n;
}

uint32_t ProAudioSpectrumDevice::Write(const uint8_t* bytes, uint32_t count) {
  for (uint32_t i = 0; i < count; i++) {
    // Bytes after the last NUL stay in command_, so one command may span several writes.
    if (bytes[i] != 0) {
      command_ += char(bytes[i]);
      continue;
    }
    Command(command_);
    command_.clear();
  }
  return count;
}

void ProAudioSpectrumDevice::Command(const std::string& text) {
  const struct {
    const char* name;
    int ProAudioSpectrumDevice::*level;
  } kLevels[] = {
      {"VOLUME LEVEL", &ProAudioSpectrumDevice::masterLevel},
      {"OUTPUT MIXER SB", &ProAudioSpectrumDevice::soundBlasterLevel},
      {"INPUT MIXER MIC", &ProAudioSpectrumDevice::microphoneLevel},
      {"INPUT MIXER EXT", &ProAudioSpectrumDevice::lineLevel},
  };
  for (const auto& known : kLevels) {
    std::string name = known.name;
    int& level = this->*known.level;
    if (text == "GET " + name) {
      reply_ = Padded(std::to_string(level));
      return;
    }
    std::string set = "SET " + name + " TO ";
    // Example: for "SET VOLUME LEVEL TO 75%", first points past "TO " and last at the percent
    // sign, and from_chars reads 75 with end at last. "TO %" fails first != last, "TO 7x%" fails
    // end == last, and 150 fails the range check.
    if (text.starts_with(set) && text.ends_with("%")) {
      const char* first = text.data() + set.size();
      const char* last = text.data() + text.size() - 1;
      int percent = 0;
      auto [end, error] = std::from_chars(first, last, percent);
      if (error == std::errc() && end == last && first != last && percent >= 0 && percent <= 100) {
        level = percent;
        ApplyLevels();
        reply_ = Padded(std::to_string(level));
        return;
      }
    }
  }
  // This reply is also given to a known SET whose number is rejected.
  reply_ = Padded("UNKNOWN COMMAND");
}

}  // namespace pc
