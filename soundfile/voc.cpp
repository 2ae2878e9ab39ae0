/*
 * Classifies a sound file from its first bytes and builds VOC headers. QueryHeader runs TestLayout
 * once to pick the layout (plain, extended, new-format or RIFF) and its field offsets.
 * FileTypeCode, SampleRate or PackingCode then reads the answer through HeaderBytes, which gives 0
 * outside the span. The rate and time-constant conversions feed VocHeaderBytes.
 */
#include "soundfile/voc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A header as QueryHeader sees it: bytes past the end read as 0.
struct HeaderBytes {
  std::span<const uint8_t> bytes;

  uint8_t At(int64_t offset) const {
    return offset >= 0 && uint64_t(offset) < bytes.size() ? bytes[offset] : 0;
  }
  uint32_t Word32(int64_t offset) const {
    return uint32_t(At(offset)) | uint32_t(At(offset + 1)) << 8 |
           uint32_t(At(offset + 2)) << 16 | uint32_t(At(offset + 3)) << 24;
  }
  bool StartsWith(std::string_view text) const {
    for (size_t i = 0; i < text.size(); i++)
      if (At(int64_t(i)) != uint8_t(text[i])) return false;
    return true;
  }
  // Offset of the first "fmt", or -1.
  int64_t Find(std::string_view text) const {
    auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                          [](uint8_t b, char c) { return b == uint8_t(c); });
    return at == bytes.end() ? -1 : at - bytes.begin();
  }
};

// What the layout test finds out before any question is answered.
struct Layout {
  bool extended = false;
  bool newFormat = false;
  bool wave = false;
  int64_t fmt = -1;  // offset of "fmt" in a WAVE file
  int timeConstantOffset = kPlainTimeConstantOffset;
  int packingOffset = kPlainPackingOffset;
};

Layout TestLayout(const HeaderBytes& h) {
  Layout l;
  uint8_t type = h.At(kVocFirstBlock);
  l.newFormat = type == kBlockNewFormat;
  // The lead is extended when the first block is type 9, or type 8 with 4 as the low byte of its
  // length at 27; the RIFF test runs only when neither holds.
  l.extended = l.newFormat || (type == kBlockExtended && h.At(kVocFirstBlock + 1) == 4);
  if (l.extended) {
    l.timeConstantOffset = kExtendedTimeConstantOffset;
    l.packingOffset = l.newFormat ? kNewFormatFormatOffset : kExtendedSoundPackingOffset;
  } else if (h.StartsWith("RIFF")) {
    l.wave = true;
    l.fmt = h.Find("fmt");
  }
  return l;
}

// The WAVE format chunk's fields relative to "fmt"; a missing chunk reads as zeros.
uint8_t WaveField(const HeaderBytes& h, const Layout& l, int relative) {
  return l.fmt < 0 ? 0 : h.At(l.fmt + relative);
}
uint32_t WaveRate(const HeaderBytes& h, const Layout& l) {
  return l.fmt < 0 ? 0 : h.Word32(l.fmt + 12);
}

int32_t FileTypeCode(const HeaderBytes& h, const Layout& l) {
  if (l.wave) {
    uint8_t bits = WaveField(h, l, 22);
    if (bits == 4) return kTypeWave4Bit;
    // Stereo adds 1 and 16 bits add 2, so two channels of 16 bits give 20 + 1 + 2 = 23. WAVE codes
    // return before the "Creative" check.
    return kTypeWaveMono8 + (WaveField(h, l, 10) == 2 ? 1 : 0) + (bits == 16 ? 2 : 0);
  }
  int32_t code = kTypeVocPlain;
  if (l.newFormat) {
    uint8_t channels = h.At(kNewFormatChannelsOffset);
    // One channel gives 3 and two give 4, and 16 bits add 2, so stereo 16-bit is 6; a format byte
    // other than 0 or 4 replaces the result with 7.
    code = channels == 1 ? kTypeNewMono8 : channels == 2 ? kTypeNewStereo8 : 0;
    if (h.At(kNewFormatBitsOffset) == 16) code += 2;
    uint8_t format = h.At(kNewFormatFormatOffset);
    if (format != 0 && format != 4) code = kTypeNewCompressed;
  } else if (l.extended) {
    code = h.At(kExtendedModeOffset) == 1 ? kTypeVocExtendedStereo : kTypeVocExtendedMono;
  }
  return h.StartsWith(kVocSignatureChecked) ? code : kTypeUnknown;
}

int32_t SampleRate(const HeaderBytes& h, const Layout& l) {
  if (l.wave) return int32_t(WaveRate(h, l));
  if (l.newFormat) return int32_t(h.Word32(kNewFormatRateOffset));
  // Only an extended lead with mode 1 counts as stereo; a new-format header has already returned
  // its stored rate.
  bool stereo = l.extended && h.At(kExtendedModeOffset) == 1;
  return RateFromTimeConstant(h.At(l.timeConstantOffset), stereo);
}

void PutWord16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void PutLength24(std::vector<uint8_t>& out, int32_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
  out.push_back(uint8_t(value >> 16));
}

}  // namespace

int32_t PackingCode(uint8_t packingByte) {
  switch (packingByte) {
    case kPackAdpcm4: return 4;
    case kPackAdpcm26: return 3;
    case kPackAdpcm2: return 2;
    case kPackALaw: return 6;
    case kPackULaw: return 7;
    default: return 0;
  }
}

int32_t QueryHeader(std::span<const uint8_t> header, int question) {
  HeaderBytes h{header};
  Layout l = TestLayout(h);
  switch (question) {
    case kAskFileType: return FileTypeCode(h, l);
    case kAskSampleRate: return SampleRate(h, l);
    case kAskPacking: return PackingCode(h.At(l.packingOffset));
    default: return 0;
  }
}

std::optional<uint8_t> TimeConstantForRate(int32_t rate, int channels) {
  if (channels != 1 && channels != 2) return std::nullopt;
  int64_t r = int64_t(rate) * channels;
  // Mono at 8368 Hz: 1000000 div 8368 = 119, giving 137. Stereo at 22050 Hz: R = 44100 and 1000000
  // div 44100 = 22, giving 234.
  if (r < 3892 || r > 1000000) return std::nullopt;
  return uint8_t(256 - 1000000 / r);
}

int32_t RateFromTimeConstant(uint8_t timeConstant, bool stereo) {
  // Negative, as the original computed it; the answer is its absolute value.
  auto r = int32_t(std::nearbyint(1000000.0 / (double(timeConstant) - 256.0)));
  if (stereo) r = r / 2 + 500;
  return std::abs(r);
}

std::optional<uint16_t> ExtendedTimeConstant(int32_t rate, int channels) {
  if (rate <= 0 || channels < 1) return std::nullopt;
  // Stereo at 22050 Hz: 256000000 / 44100 = 5804.98 rounds to 5805, giving 59731.
  double value = 65536.0 - std::nearbyint(256000000.0 / (double(channels) * rate));
  if (value < 0 || value > 65535) return std::nullopt;
  return uint16_t(value);
}

std::vector<uint8_t> VocHeaderBytes(int32_t rate, int channels) {
  std::optional<uint8_t> t = TimeConstantForRate(rate, channels);
  std::optional<uint16_t> t16 = ExtendedTimeConstant(rate, channels);
  bool stereo = channels == 2;
  // Mono needs only the one-byte constant; stereo also needs the 16-bit one for its extended
  // block.
  if (!t || (stereo && !t16)) return {};

  // The 19 signature bytes, the end-of-text byte and three words make 26. The mono lead adds 6 for
  // a total of 32, and the stereo extended block adds 8 more for 40.
  std::vector<uint8_t> out(kVocSignature.begin(), kVocSignature.end());
  out.push_back(kVocEndOfText);
  PutWord16(out, kVocHeaderSize);
  PutWord16(out, kVocVersion);
  PutWord16(out, kVocCheckWord);
  if (stereo) {
    out.push_back(kBlockExtended);
    PutLength24(out, 4);
    PutWord16(out, *t16);
    out.push_back(kPackNone);
    out.push_back(1);  // mode: stereo
  }
  out.push_back(kBlockSoundData);
  PutLength24(out, kProvisionalSoundLength);
  out.push_back(*t);
  out.push_back(kPackNone);
  return out;
}

std::vector<uint8_t> Convert16To8(std::span<const uint8_t> samples) {
  std::vector<uint8_t> out(samples.size() / 2);
  for (size_t i = 0; i < out.size(); i++) {
    auto v = int16_t(samples[2 * i] | samples[2 * i + 1] << 8);
    // v div 128 truncates toward zero: -1 gives 128, 16384 gives 256 clamped to 255, and -32768
    // gives -128 clamped to 0.
    out[i] = uint8_t(std::clamp(v / 128 + 128, 0, 255));
  }
  return out;
}

std::vector<uint8_t> FlipSign8(std::span<const uint8_t> samples) {
  std::vector<uint8_t> out(samples.size());
  // 0x00 becomes 0x80 and 0xFF becomes 0x7F.
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](uint8_t b) { return uint8_t(b ^ 0x80); });
  return out;
}

std::string NotVocFileNotice(const std::string& name) {
  return "  " + name + " is NOT a valid VOC file!!!  ";
}

std::string TooLargeNotice(const std::string& name) { return "  " + name + " is too large (2 GB or more)  "; }

std::string EditRefusal(int32_t fileTypeCode, const std::string& name) {
  // Codes 0 to 6 are accepted, 99 gets the refusal that names the file, 20 to 24 get the WAVE
  // notice, and anything else, such as 7, gets the compressed notice.
  if (fileTypeCode >= kTypeVocPlain && fileTypeCode <= kTypeNewStereo16) return "";
  if (fileTypeCode == kTypeUnknown) return NotVocFileNotice(name);
  if (fileTypeCode >= kTypeWaveMono8 && fileTypeCode <= kTypeWave4Bit) return std::string(kWaveNamedVocNotice);
  return std::string(kCompressedNotice);
}
