/*
 * Writes 16-bit PCM WAV files as they grow, and reads 8- or 16-bit PCM WAV files into 16-bit
 * samples. WavWriter writes a 44-byte header at Open. Each Append then adds little-endian samples
 * and rewrites the two size fields through PatchHeader, which returns the file position to the
 * end. ReadWav walks the RIFF chunks in order, takes the format from "fmt " and converts the first
 * "data" chunk it meets, skipping any others together with their pad byte.
 */
#include "host/wav_file.h"

#include <cerrno>
#include <cstring>
#include <memory>

namespace host {
namespace {

// Little-endian stores and loads, as RIFF fields use.
void Put16(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}
uint32_t Get16(const uint8_t* p) { return uint32_t(p[0] | (p[1] << 8)); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

// A RIFF size field cannot say more than 4 GB; longer recordings keep the largest value.
uint32_t Clamp32(uint64_t v) { return v > 0xFFFFFFF0u ? 0xFFFFFFF0u : uint32_t(v); }

// Lets unique_ptr close the file on every return path of ReadWav.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int rate, int channels, std::string* error) {
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  channels_ = channels;
  dataBytes_ = 0;
  // Header layout: "RIFF" with the total size at 4, "WAVEfmt " at 8, a 16-byte format chunk with
  // PCM tag 1, channels, rate, bytes per second, bytes per frame and 16 bits, then "data" with its
  // size at 40. For 44100 Hz stereo the byte rate is 44100 × 2 × 2 = 176400 and a frame is 4
  // bytes.
  uint8_t header[44] = {};
  std::memcpy(header, "RIFF", 4);
  std::memcpy(header + 8, "WAVEfmt ", 8);
  Put32(header + 16, 16);
  Put16(header + 20, 1);
  Put16(header + 22, uint32_t(channels));
  Put32(header + 24, uint32_t(rate));
  Put32(header + 28, uint32_t(rate * channels * 2));
  Put16(header + 32, uint32_t(channels * 2));
  Put16(header + 34, 16);
  std::memcpy(header + 36, "data", 4);
  // PatchHeader fills the two size fields, 36 and 0 for an empty file, and flushes.
  if (std::fwrite(header, 1, sizeof header, file_) != sizeof header || !PatchHeader()) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    Close();
    return false;
  }
  return true;
}

bool WavWriter::Append(const int16_t* frames, size_t count) {
  // With no open file the call fails; an empty append succeeds without touching the file.
  if (!file_ || count == 0) return file_ != nullptr;
  // count is in frames: 100 stereo frames give 200 samples and 400 bytes.
  size_t samples = count * size_t(channels_);
  std::vector<uint8_t> bytes(samples * 2);
  for (size_t i = 0; i < samples; i++) Put16(&bytes[2 * i], uint16_t(frames[i]));
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return false;
  dataBytes_ += bytes.size();
  return PatchHeader();
}

// The RIFF size counts everything after its own field, that is the 36 header bytes plus the data.
// The position is saved and restored so that the next Append goes on at the end.
bool WavWriter::PatchHeader() {
  uint8_t size[4];
  long end = std::ftell(file_);
  Put32(size, Clamp32(36 + dataBytes_));
  bool ok = std::fseek(file_, 4, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
  Put32(size, Clamp32(dataBytes_));
  ok = ok && std::fseek(file_, 40, SEEK_SET) == 0 && std::fwrite(size, 1, 4, file_) == 4;
  ok = ok && std::fseek(file_, end, SEEK_SET) == 0 && std::fflush(file_) == 0;
  return ok;
}

void WavWriter::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool ReadWav(const std::string& path, WavSound& sound, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return false;
  };
  std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
  if (!f) return fail(std::strerror(errno));
  uint8_t riff[12];
  if (std::fread(riff, 1, 12, f.get()) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return fail("not a RIFF WAVE file");
  int bits = 0;
  bool haveFormat = false;
  for (;;) {
    uint8_t chunk[8];
    if (std::fread(chunk, 1, 8, f.get()) != 8) return fail("no sound data found");
    uint32_t size = Get32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t fmt[16];
      if (size < 16 || std::fread(fmt, 1, 16, f.get()) != 16) return fail("damaged format chunk");
      uint32_t tag = Get16(fmt);
      sound.channels = int(Get16(fmt + 2));
      sound.rate = int(Get32(fmt + 4));
      bits = int(Get16(fmt + 14));
      // The extensible tag 0xFFFE is accepted alongside plain PCM tag 1.
      if ((tag != 1 && tag != 0xFFFE) || (bits != 8 && bits != 16) || sound.channels < 1 ||
          sound.channels > 2 || sound.rate <= 0)
        return fail("only 8- or 16-bit PCM, mono or stereo, can be read");
      haveFormat = true;
      // Chunks are padded to an even length: a 17-byte fmt chunk skips 17 - 16 + 1 = 2 bytes after
      // the 16 already read.
      if (std::fseek(f.get(), long(size - 16 + (size & 1)), SEEK_CUR) != 0)
        return fail("damaged format chunk");
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The format must come before the data, since the sample width decides how the data is
      // converted.
      if (!haveFormat) return fail("sound data before its format");
      // A damaged size field must not make us allocate more than the file holds.
      long here = std::ftell(f.get());
      std::fseek(f.get(), 0, SEEK_END);
      long left = std::ftell(f.get()) - here;
      std::fseek(f.get(), here, SEEK_SET);
      if (left >= 0 && size > uint64_t(left)) size = uint32_t(left);
      std::vector<uint8_t> data(size);
      // A short read shrinks the buffer to what was actually read.
      data.resize(std::fread(data.data(), 1, size, f.get()));
      sound.samples.clear();
      if (bits == 8) {
        // 8-bit WAV data is unsigned with 128 as silence: 128 becomes 0, 255 becomes 32512 and 0
        // becomes -32768.
        for (uint8_t b : data) sound.samples.push_back(int16_t((b - 128) * 256));
      } else {
        // A trailing odd byte of 16-bit data is dropped.
        for (size_t i = 0; i + 1 < data.size(); i += 2)
          sound.samples.push_back(int16_t(Get16(&data[i])));
      }
      return true;
    } else if (std::fseek(f.get(), long(size + (size & 1)), SEEK_CUR) != 0) {
      return fail("damaged chunk");
    }
  }
}

}  // namespace host
