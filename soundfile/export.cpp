/*
 * Copies the sound of a VOC file byte for byte into a WAVE, SND or SAM target. ExportSound
 * classifies the source lead to find where the samples start, then streams them through
 * SoundSource::CopyTo into a SoundTarget, flipping the sign of each byte for SAM. For WAVE, a
 * placeholder header is written first and its size and rate fields are patched once the copy has
 * finished.
 */
#include "soundfile/export.h"

#include <algorithm>

#include "pc/dos.h"
#include "soundfile/sound_stream.h"
#include "soundfile/voc.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

constexpr const char* kUntitledFile = "$$UNTIT.VOC";

// Little-endian: low byte first.
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void PutText(std::vector<uint8_t>& out, const char* text) {
  for (; *text; ++text) out.push_back(uint8_t(*text));
}

std::vector<uint8_t> Bytes32(uint32_t value) {
  std::vector<uint8_t> out;
  Put32(out, value);
  return out;
}

}  // namespace

std::vector<uint8_t> WavHeaderBytes(int32_t dataSize, int32_t rate, int32_t byteRate, int channels) {
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  // RIFF size counts everything after its own 8 bytes: the 36 remaining header bytes plus the
  // data, e.g. 1000 samples give 1036.
  Put32(out, uint32_t(dataSize) + 36);
  PutText(out, "WAVE");
  PutText(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, uint16_t(channels));
  Put32(out, uint32_t(rate));
  Put32(out, uint32_t(byteRate));
  Put16(out, uint16_t(channels));  // block align: one byte per channel
  Put16(out, 8);
  PutText(out, "data");
  Put32(out, uint32_t(dataSize));
  return out;
}

bool ExportSound(const std::string& target, const std::string& source, const std::string& extension,
                 Progress& progress) {
  bool wav = extension == ".WAV", snd = extension == ".SND", sam = extension == ".SAM";
  if (!wav && !snd && !sam) return false;
  int16_t input = OpenForReading(source);
  if (input == 0) return false;
  SoundTarget out(target);
  int32_t length = HandleLength(input);
  SoundSource in(input, std::max(length, 0));
  std::vector<uint8_t> header = in.Read(0, kExtendedDataOffset);
  int32_t code = QueryHeader(header, kAskFileType);
  int32_t dataOffset = code == kTypeVocPlain ? kPlainDataOffset : kExtendedDataOffset;
  // The final byte is the terminator and is dropped: a 1041-byte extended file gives 1041 - 40 - 1
  // = 1000 samples.
  int32_t dataLength = std::max(0, length - dataOffset - 1);

  bool stereo = code == kTypeVocExtendedStereo;
  int channels = stereo ? 2 : 1;
  if (wav) {
    out.Write(WavHeaderBytes(kWavPlaceholderDataSize, kWavPlaceholderRate, kWavPlaceholderRate, channels));
    // Applied to mono as well, so 1001 bytes become 1000 either way.
    dataLength &= ~1;  // whole frames only
  }
  progress.Begin("", dataLength);
  SoundSource::Transform flip;
  if (sam) flip = [](const std::vector<uint8_t>& chunk) { return FlipSign8(chunk); };
  in.CopyTo(out, dataOffset, dataLength, progress, flip, dataOffset);
  if (wav) {
    int32_t rate = QueryHeader(header, kAskSampleRate);
    // Offsets of the 44-byte header: 4 RIFF size, 24 sample rate with byte rate right after it at
    // 28, 40 data size.
    out.Patch(4, Bytes32(uint32_t(dataLength) + 36));
    std::vector<uint8_t> rates = Bytes32(uint32_t(rate));
    // One byte per sample per channel, so stereo at 11025 Hz gives 22050.
    std::vector<uint8_t> byteRate = Bytes32(uint32_t(rate * channels));
    rates.insert(rates.end(), byteRate.begin(), byteRate.end());
    out.Patch(24, rates);
    out.Patch(40, Bytes32(uint32_t(dataLength)));
  }
  progress.End();
  CloseHandle(input);
  bool written = out.Close();
  // The work file is removed only after the target was written completely.
  if (written && source == kUntitledFile) pc::DosDelete(source);
  return written;
}
