// Packing's coding of 8 MB of a voice-like sound, in samples per second: in one pass, and in
// stretches on one and on two threads (real time, as the threads share the work).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "soundfile/adpcm.h"
#include "soundfile/adpcm_stretches.h"

namespace {

// Harmonics of a 120 Hz voice at 11025 Hz, swelling and fading in syllables of a fifth of a
// second with pauses between, and a little breath noise.
const std::vector<uint8_t>& VoiceLike() {
  static const std::vector<uint8_t> sound = [] {
    std::vector<uint8_t> samples(size_t(8) << 20);
    std::mt19937 random(3);
    for (size_t i = 0; i < samples.size(); i++) {
      double t = double(i) / 11025.0, syllable = std::fmod(t, 0.3);
      double envelope = syllable < 0.2 ? std::sin(std::numbers::pi * syllable / 0.2) : 0.0;
      double voice = 0.0;
      for (int harmonic = 1; harmonic <= 12; harmonic++)
        voice += std::sin(2 * std::numbers::pi * 120.0 * harmonic * t) / harmonic;
      double value = 128.0 + 70.0 * envelope * voice + double(random() % 5) - 2.0;
      samples[i] = uint8_t(std::clamp(value, 0.0, 255.0));
    }
    return samples;
  }();
  return sound;
}

void BM_PackOnePass(benchmark::State& state) {
  const std::vector<uint8_t>& sound = VoiceLike();
  std::vector<uint8_t> codes;
  for (auto _ : state) {
    AdpcmEncoderState encoder = AdpcmEncoderFrom(sound[0]);
    codes.clear();
    EncodeAdpcm(pc::AdpcmKind(state.range(0)), sound, sound.size(), encoder, codes);
    benchmark::DoNotOptimize(codes.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sound.size()));
}
BENCHMARK(BM_PackOnePass)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_PackInStretches(benchmark::State& state) {
  const std::vector<uint8_t>& sound = VoiceLike();
  std::vector<uint8_t> codes;
  for (auto _ : state) {
    AdpcmEncoderState encoder = AdpcmEncoderFrom(sound[0]);
    codes.clear();
    EncodeAdpcmInStretches(pc::AdpcmKind(state.range(0)), sound, sound.size(), encoder, codes, int(state.range(1)),
                           1 << 20);
    benchmark::DoNotOptimize(codes.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(sound.size()));
}
BENCHMARK(BM_PackInStretches)
    ->ArgsProduct({{1, 2, 3}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
