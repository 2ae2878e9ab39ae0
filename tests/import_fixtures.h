#pragma once
// Foreign sound files built byte by byte for the import tests: RIFF WAVE and IFF 8SVX
// chunks, MOD modules, and the VOC file an import should write.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "soundfile/voc.h"
#include "sound_fixtures.h"

namespace import_fixture {

using Bytes = std::vector<uint8_t>;
using voc_fixture::AsBytes;
using voc_fixture::Join;
using voc_fixture::Ramp;

inline Bytes Little(uint32_t value, int width) {
  Bytes out;
  for (int i = 0; i < width; i++) out.push_back(uint8_t(value >> (8 * i)));
  return out;
}
inline Bytes Big(uint32_t value, int width) {
  Bytes out;
  for (int i = width - 1; i >= 0; i--) out.push_back(uint8_t(value >> (8 * i)));
  return out;
}

// A chunk with its pad byte when the body is odd.
inline Bytes RiffChunk(const std::string& id, const Bytes& body) {
  Bytes out = Join({AsBytes(id), Little(uint32_t(body.size()), 4), body});
  if (body.size() % 2) out.push_back(0);
  return out;
}
inline Bytes IffChunk(const std::string& id, const Bytes& body) {
  Bytes out = Join({AsBytes(id), Big(uint32_t(body.size()), 4), body});
  if (body.size() % 2) out.push_back(0);
  return out;
}

// The 16-byte body of a format chunk.
inline Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  uint16_t align = uint16_t(channels * bits / 8);
  return Join({Little(tag, 2), Little(channels, 2), Little(rate, 4), Little(rate * align, 4), Little(align, 2),
               Little(bits, 2)});
}

constexpr uint8_t kPcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
constexpr uint8_t kFloatGuid[16] = {3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};

// The 40-byte body of a WAVE_FORMAT_EXTENSIBLE format chunk.
inline Bytes ExtensibleFormat(uint16_t channels, uint32_t rate, uint16_t bits, const uint8_t (&guid)[16]) {
  return Join({Format(0xFFFE, channels, rate, bits), Little(22, 2), Little(bits, 2), Little(3, 4),
               Bytes(std::begin(guid), std::end(guid))});
}

inline Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes body = Join({AsBytes("WAVE")});
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Join({AsBytes("RIFF"), Little(uint32_t(body.size()), 4), body});
}

// The usual 44-byte-header file.
inline Bytes Wave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& data) {
  return Riff({RiffChunk("fmt ", Format(1, channels, rate, bits)), RiffChunk("data", data)});
}

// The 20-byte VHDR body.
inline Bytes Vhdr(uint16_t rate, uint8_t compression = 0) {
  return Join({Big(0, 4), Big(0, 4), Big(0, 4), Big(rate, 2), {1, compression}, Big(0x10000, 4)});
}

inline Bytes Iff(std::initializer_list<Bytes> chunks, const std::string& type = "8SVX") {
  Bytes body = AsBytes(type);
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return Join({AsBytes("FORM"), Big(uint32_t(body.size()), 4), body});
}

// A MOD sample header: 22 name bytes, the length word, fine tune, volume, repeat.
inline Bytes ModSampleHeader(const std::string& name, uint16_t words) {
  Bytes header = AsBytes(name);
  header.resize(22, 0);
  return Join({header, Big(words, 2), {0, 64}, Big(0, 2), Big(1, 2)});
}

// A module: song name, the sample headers (15 or 31 as given), song length, restart, the
// order table, the signature for 31 samples, `patterns` patterns of 1024 bytes, then the
// sample data.
inline Bytes Module(const std::string& song, const std::vector<Bytes>& headers, const std::string& signature,
                    int patterns, const Bytes& samples) {
  Bytes name = AsBytes(song);
  name.resize(20, 0);
  Bytes out = name;
  for (const Bytes& h : headers) out.insert(out.end(), h.begin(), h.end());
  Bytes orders(128, 0);
  for (int i = 0; i < patterns; i++) orders[size_t(i)] = uint8_t(i);
  out = Join({out, {uint8_t(patterns), 127}, orders});
  if (headers.size() == 31) out = Join({out, AsBytes(signature)});
  out.resize(out.size() + size_t(patterns) * 1024, 0x55);
  return Join({out, samples});
}

// What an import writes for these samples: the header, the samples, the terminator, and
// the sound-data length as the finishing step would set it.
inline Bytes ExpectedVoc(int32_t rate, int channels, const Bytes& samples) {
  Bytes out = Join({VocHeaderBytes(rate, channels), samples, {0}});
  bool stereo = channels == 2;
  auto length = uint32_t(out.size() - (stereo ? kExtendedLengthBias : kPlainLengthBias));
  size_t at = stereo ? kExtendedLengthOffset : kPlainLengthOffset;
  for (int i = 0; i < 3; i++) out[at + size_t(i)] = uint8_t(length >> (8 * i));
  return out;
}

inline Bytes Flipped(const Bytes& bytes) { return FlipSign8(bytes); }
inline Bytes Reduced(const Bytes& bytes) { return Convert16To8(bytes); }

}  // namespace import_fixture
