#pragma once
// 16-bit PCM WAV files: written for what the speakers sound, read for what the inputs hear.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Starts a file of 16-bit samples; false with the reason when it cannot be created.
  bool Open(const std::string& path, int rate, int channels, std::string* error);
  // Appends interleaved frames. The header is kept valid after every call, so the file is
  // readable even if the program is killed.
  bool Append(const int16_t* frames, size_t count);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  bool PatchHeader();
  std::FILE* file_ = nullptr;
  int channels_ = 0;
  uint64_t dataBytes_ = 0;
};

struct WavSound {
  int rate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved, 8-bit data widened to 16 bits
};

// Reads a PCM WAV file of 8 or 16 bits, mono or stereo; false with the reason otherwise.
bool ReadWav(const std::string& path, WavSound& sound, std::string* error);

}  // namespace host
