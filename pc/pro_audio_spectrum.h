#pragma once
// The Pro AudioSpectrum's resident driver, reached as the DOS character device "MVPROAS":
// a write carries text commands, each ended by a NUL; a read gives the reply to the last
// command, 80 characters: the text, a line feed, blanks. Before any command, or once a
// reply was read, a read gives only the line feed.
//
// "GET VOLUME LEVEL", "GET OUTPUT MIXER SB", "GET INPUT MIXER MIC" and "GET INPUT MIXER EXT"
// answer the level in percent (the reply begins with the number); "SET ... TO n%" sets it
// and answers the new level. The master and Sound Blaster output levels are what the
// machine's audio mixer plays at.
#include <cstdint>
#include <string>

#include "pc/audio_mixer.h"
#include "pc/dos.h"

namespace pc {

constexpr uint32_t kProAudioSpectrumReplySize = 80;

class ProAudioSpectrumDevice : public DosDevice {
 public:
  uint32_t Read(uint8_t* buffer, uint32_t count) override;
  uint32_t Write(const uint8_t* bytes, uint32_t count) override;
  // Hands the master and Sound Blaster levels to the audio mixer.
  void ApplyLevels();

  AudioMixer* audio = nullptr;
  int masterLevel = 100;       // percent
  int soundBlasterLevel = 100;
  int microphoneLevel = 50;
  int lineLevel = 50;

 private:
  void Command(const std::string& text);

  std::string command_;  // what has arrived of the next command
  std::string reply_;    // what is left to read of the reply
};

}  // namespace pc
