#pragma once
// Measures on rendered sound: a channel of interleaved stereo, its level, and the strength
// of a frequency (a Hann-windowed Fourier sum at that one frequency), from which the
// strongest note and the exact pitch follow.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

#include "host/audio.h"

// One channel (0 left, 1 right) of interleaved stereo frames, from `first` to `last` seconds.
inline std::vector<double> Channel(const std::vector<int16_t>& frames, int channel, double first = 0.0,
                                   double last = 1e9) {
  size_t from = size_t(first * host::kAudioRate), to = size_t(last * host::kAudioRate);
  std::vector<double> samples;
  for (size_t i = from; i < frames.size() / 2 && i < to; i++) samples.push_back(frames[2 * i + channel]);
  return samples;
}

inline double Rms(const std::vector<double>& samples) {
  double sum = 0.0;
  for (double s : samples) sum += s * s;
  return samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
}

inline double Magnitude(const std::vector<double>& samples, double hz) {
  double n = double(samples.size());
  // Both the wave and the window turn by a fixed step per sample.
  std::complex<double> wave = 1.0, waveStep = std::polar(1.0, -2.0 * std::numbers::pi * hz / host::kAudioRate);
  std::complex<double> window = 1.0, windowStep = std::polar(1.0, 2.0 * std::numbers::pi / n);
  std::complex<double> sum = 0.0;
  for (double sample : samples) {
    sum += sample * (0.5 - 0.5 * window.real()) * wave;
    wave *= waveStep;
    window *= windowStep;
  }
  return std::abs(sum) / n;
}

inline double NoteHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// The MIDI note from..to whose frequency is the strongest.
inline int StrongestNote(const std::vector<double>& samples, int from, int to) {
  int best = from;
  double bestMagnitude = -1.0;
  for (int note = from; note <= to; note++) {
    double m = Magnitude(samples, NoteHz(note));
    if (m > bestMagnitude) {
      bestMagnitude = m;
      best = note;
    }
  }
  return best;
}

// The pitch near a note, in cents from it: the strongest frequency within a semitone.
inline double CentsFrom(const std::vector<double>& samples, int note) {
  double bestCents = 0.0, bestMagnitude = -1.0;
  for (int cents = -100; cents <= 100; cents++) {
    double m = Magnitude(samples, NoteHz(note + cents / 100.0));
    if (m > bestMagnitude) {
      bestMagnitude = m;
      bestCents = cents;
    }
  }
  return bestCents;
}
