/*
 * Builds VOC test files as byte vectors. Each block builder hands its body to Block, which puts a
 * type byte and a three-byte length in front, and Join strings the header and blocks together in
 * the order given. ProgressRecorder keeps the last title and total, counts Begin and End calls,
 * and stores every Update value in order, so a test can check what a progress was told.
 */
#pragma once
// Building VOC files block by block for tests, and a progress that records what it is told.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "soundfile/voc.h"
#include "util/progress.h"

namespace voc_fixture {

using Bytes = std::vector<uint8_t>;

inline std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }
inline Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// `count` sample bytes that do not repeat with any period a chunked copy could hide.
inline Bytes Ramp(int count, int start = 0) {
  Bytes out;
  // The i / 1000 term adds one every thousand samples, so the step of 7 does not give the same
  // pattern every 256 samples; values wrap modulo 256 through the uint8_t cast.
  for (int i = 0; i < count; i++) out.push_back(uint8_t(start + i * 7 + i / 1000));
  return out;
}

// The 26-byte file header.
inline Bytes FileHeader() {
  Bytes header = VocHeaderBytes(8000, 1);
  // resize drops whatever VocHeaderBytes builds past 26 bytes, or pads with zeros if it builds
  // fewer.
  header.resize(26);
  return header;
}

inline Bytes Block(uint8_t type, const Bytes& body) {
  auto length = uint32_t(body.size());
  // The length counts only the body, in its low 24 bits, low byte first: a 300-byte body gives 2C
  // 01 00.
  return Join({{type, uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16)}, body});
}

inline Bytes Sound(uint8_t timeConstant, const Bytes& samples) {
  // The time constant and a zero byte come before the samples and count in the block length.
  return Block(1, Join({{timeConstant, 0}, samples}));
}
inline Bytes Silence(uint16_t countLessOne, uint8_t timeConstant) {
  // The count is stored exactly as passed, low byte first, then the time constant.
  return Block(3, {uint8_t(countLessOne), uint8_t(countLessOne >> 8), timeConstant});
}
// The closing zero byte is part of the body and so part of the length.
inline Bytes Text(const std::string& text) { return Block(5, Join({AsBytes(text), {0}})); }
inline Bytes RepeatStart(uint16_t count) { return Block(6, {uint8_t(count), uint8_t(count >> 8)}); }
inline Bytes RepeatEnd() { return Block(7, {}); }
inline Bytes Extended(uint8_t timeConstantHigh, uint8_t mode) { return Block(8, {0xB0, timeConstantHigh, 0, mode}); }

// The fields of a new-format block before its samples.
inline Bytes NewFormatBody(uint32_t rate, uint8_t bits, uint8_t channels, uint16_t format) {
  // The rate takes four bytes, low first, then bits, channels, the two-byte format and four zero
  // bytes: 12 bytes before the samples.
  return {uint8_t(rate), uint8_t(rate >> 8), uint8_t(rate >> 16), uint8_t(rate >> 24), bits, channels,
          uint8_t(format), uint8_t(format >> 8), 0, 0, 0, 0};
}
inline Bytes NewFormat(uint32_t rate, uint8_t bits, uint8_t channels, uint16_t format, const Bytes& samples) {
  return Block(9, Join({NewFormatBody(rate, bits, channels, format), samples}));
}

struct ProgressRecorder : Progress {
  void Begin(const std::string& t, int32_t all) override {
    title = t;
    total = all;
    begins++;
  }
  void Retitle(const std::string& t) override { title = t; }
  void Update(int32_t done) override { updates.push_back(done); }
  void End() override { ends++; }

  std::string title;
  // Stays -1 until Begin runs, so a test can tell a progress that was never begun.
  int32_t total = -1;
  std::vector<int32_t> updates;
  int begins = 0;
  int ends = 0;
};

}  // namespace voc_fixture
