#include "effects/volume.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "effects/framework.h"
#include "util/handle_library.h"

namespace {

#if defined(__SSE2__)
// Sixteen bytes through the arithmetic of GainTransfer at once: the same single-precision
// product, rounded to even by the conversion (the default rounding mode, as nearbyint does)
// and limited to 0..255 by the saturating packs. A product beyond 1024 either way is cut to
// that first: its result is 0 or 255 all the same, and the conversion stays within range.
__m128i GainSixteen(__m128i bytes, __m128 gain) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i silence = _mm_set1_epi32(128);
  const __m128 most = _mm_set1_ps(1024.0f), least = _mm_set1_ps(-1024.0f);
  auto four = [&](__m128i values) {
    __m128 product = _mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(values, silence)), gain);
    product = _mm_min_ps(_mm_max_ps(product, least), most);
    return _mm_add_epi32(_mm_cvtps_epi32(product), silence);
  };
  __m128i low = _mm_unpacklo_epi8(bytes, zero), high = _mm_unpackhi_epi8(bytes, zero);
  __m128i lowWords = _mm_packs_epi32(four(_mm_unpacklo_epi16(low, zero)), four(_mm_unpackhi_epi16(low, zero)));
  __m128i highWords = _mm_packs_epi32(four(_mm_unpacklo_epi16(high, zero)), four(_mm_unpackhi_epi16(high, zero)));
  return _mm_packus_epi16(lowWords, highWords);
}
#endif

}  // namespace

uint8_t VolumeTransfer(uint8_t v, float factor) {
  // The bytes next to silence keep their value, so quiet hiss neither grows nor vanishes.
  if (v >= 127 && v <= 129) return v;
  return GainTransfer(v, factor);
}

uint8_t GainTransfer(uint8_t v, float gain) {
  float scaled = std::nearbyint(float(int(v) - 128) * gain);
  return uint8_t(std::clamp(scaled + 128.0f, 0.0f, 255.0f));
}

void VolumeChunk(std::span<uint8_t> chunk, float factor) {
  size_t at = 0;
#if defined(__SSE2__)
  const __m128 gain = _mm_set1_ps(factor);
  const __m128i below = _mm_set1_epi8(127), two = _mm_set1_epi8(2);
  for (; at + 16 <= chunk.size(); at += 16) {
    auto* place = reinterpret_cast<__m128i*>(chunk.data() + at);
    __m128i bytes = _mm_loadu_si128(place);
    // 127, 128 and 129 lie at most 2 above 127; they keep their value.
    __m128i distance = _mm_sub_epi8(bytes, below);
    __m128i kept = _mm_cmpeq_epi8(_mm_min_epu8(distance, two), distance);
    __m128i scaled = GainSixteen(bytes, gain);
    _mm_storeu_si128(place, _mm_or_si128(_mm_and_si128(kept, bytes), _mm_andnot_si128(kept, scaled)));
  }
#endif
  for (; at < chunk.size(); at++) chunk[at] = VolumeTransfer(chunk[at], factor);
}

std::optional<float> VolumeFactor(char direction, int percent) {
  float factor = float(percent) / 100.0f;
  if (direction == 'I') return factor + 1.0f;
  if (direction == 'D' && factor < 1.0f) return factor;
  return std::nullopt;
}

float BlockVolumeFactor(const std::string& parameters) {
  if (parameters.size() <= 2) return 0.0f;
  const char* first = parameters.data() + 2;
  while (*first == ' ') first++;
  float factor = 0.0f;
  auto [end, error] = std::from_chars(first, parameters.data() + parameters.size(), factor);
  (void)end;
  // Only plain numbers count: "inf" or "nan" would leave the sample arithmetic undefined.
  if (error != std::errc() || !std::isfinite(factor)) return 0.0f;
  return factor;
}

EditOutcome AdjustVolume(const std::string& currentFile, float factor, Progress& progress) {
  // The dialogs only make plain numbers; anything else would leave the arithmetic undefined.
  if (!std::isfinite(factor)) return EditOutcome::Nothing;
  std::string direction = factor >= 1.0f ? "Increasing" : "Decreasing";
  return ProcessWholeFile(currentFile, "     " + direction + " Volume     ", kCopyChunk,
                          [factor](std::vector<uint8_t>& bytes, int32_t) { VolumeChunk(bytes, factor); },
                          progress);
}

bool BlockVolume(float factor, int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& progress) {
  progress.Retitle(" Adjusting Sound File Volume ");
  std::vector<uint8_t> chunk;
  for (int32_t done = 0; done < markB - markA;) {
    // Silence stands in for whatever a short read leaves unread.
    chunk.assign(size_t(std::min(kCopyChunk, markB - markA - done)), 128);
    ReadBytes(input, chunk);
    VolumeChunk(chunk, factor);
    WriteBytes(output, chunk);
    if (HandleError) return false;
    done += int32_t(chunk.size());
    progress.Update(markA + done);
  }
  return true;
}
