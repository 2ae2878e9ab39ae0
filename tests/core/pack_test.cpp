// ADPCM packing: the encoders on hand-computed streams, packing and unpacking whole files
// (chunk boundaries, files packed with an uncoded byte in every chunk, refusals), and what
// sox, a reader of packed VOC files of its own, decodes from ours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>

#include "adpcm_fixture.h"
#include "effects/pack.h"
#include "run_process.h"
#include "soundfile/adpcm.h"
#include "soundfile/adpcm_stretches.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "work_fixture.h"

namespace {

using pc::AdpcmKind;

const AdpcmKind kKinds[] = {AdpcmKind::FourBit, AdpcmKind::TwoSixBit, AdpcmKind::TwoBit};

int SamplesPerByte(AdpcmKind kind) { return pc::AdpcmSamplesPerByte(kind); }

Bytes Encoded(AdpcmKind kind, uint8_t reference, const Bytes& samples) {
  AdpcmEncoderState state = AdpcmEncoderFrom(reference);
  Bytes codes;
  EncodeAdpcm(kind, samples, samples.size(), state, codes);
  FinishAdpcmCodes(kind, state, codes);
  return codes;
}

Bytes Decoded(AdpcmKind kind, uint8_t reference, const Bytes& codes) {
  pc::AdpcmState state{reference, 0};
  Bytes samples;
  switch (kind) {
    case AdpcmKind::FourBit: Decode4Bit(codes, state, samples); break;
    case AdpcmKind::TwoSixBit: Decode26Bit(codes, state, samples); break;
    case AdpcmKind::TwoBit: Decode2Bit(codes, state, samples); break;
  }
  return samples;
}

// Signal-to-noise ratio in dB of `decoded` against `original` (both unsigned, 128 silence),
// over the original's length.
double SnrDb(const Bytes& original, const Bytes& decoded) {
  double signal = 0.0, noise = 0.0;
  for (size_t i = 0; i < original.size(); i++) {
    double s = double(original[i]) - 128.0, e = double(original[i]) - double(decoded[i]);
    signal += s * s;
    noise += e * e;
  }
  return 10.0 * std::log10(signal / noise);
}

// A sine of `period` samples at `amplitude` about silence.
Bytes Sine(size_t count, double period, double amplitude) {
  Bytes samples;
  for (size_t i = 0; i < count; i++)
    samples.push_back(uint8_t(std::lround(128.0 + amplitude * std::sin(2.0 * std::numbers::pi * double(i) / period))));
  return samples;
}

// A sweep from 50 Hz to 2000 Hz at 11025 Hz, at 50 about silence: at its top it climbs
// nearly 60 a sample, the largest step of 4 bits.
Bytes Sweep(size_t count) {
  Bytes samples;
  double phase = 0.0;
  for (size_t i = 0; i < count; i++) {
    double hz = 50.0 + (2000.0 - 50.0) * double(i) / double(count);
    phase += 2.0 * std::numbers::pi * hz / 11025.0;
    samples.push_back(uint8_t(std::lround(128.0 + 50.0 * std::sin(phase))));
  }
  return samples;
}

// Codes worked out by hand: each follows the decoder's deltas (4-bit row 0: 0..7, row 1:
// 1, 3, .. 15; 2-bit rows 0 to 3: 0/1, 1/3, 2/6, 4/12; 2.6-bit row 0: 0..3, row 1: 1, 3,
// 5, 7, the third code of a byte reading as the 3-bit code twice its value).
TEST(AdpcmEncoders, ChooseTheCodesTheDecoderFollows) {
  struct Case {
    const char* what;
    AdpcmKind kind;
    Bytes samples, codes, decoded;
  } cases[] = {
      {"4-bit, up a row on the largest code", AdpcmKind::FourBit, {135, 150}, {0x77}, {135, 150}},
      // The last byte is filled with a code that holds the sample: 156 - 2, as no code
      // of row 2 stays where it is.
      {"4-bit, the last byte padded", AdpcmKind::FourBit, {135, 150, 156}, {0x77, 0x18}, {135, 150, 156, 154}},
      {"2-bit, up four rows", AdpcmKind::TwoBit, {129, 132, 138, 150}, {0x55}, {129, 132, 138, 150}},
      // 131 and 132 exactly leave row 0, whose nearest to 128 is 130: an error of 4. 130
      // (+2), then 133 (+3, a row up) reach 128 with row 1's -5: 1 + 1 + 0.
      {"2.6-bit, the least error over the samples ahead", AdpcmKind::TwoSixBit, {131, 132, 128}, {0x4F},
       {130, 133, 128}},
      {"4-bit silence", AdpcmKind::FourBit, Bytes(8, 128), Bytes(4, 0), Bytes(8, 128)},
      {"2.6-bit silence", AdpcmKind::TwoSixBit, Bytes(9, 128), Bytes(3, 0), Bytes(9, 128)},
      {"2-bit silence", AdpcmKind::TwoBit, Bytes(8, 128), Bytes(2, 0), Bytes(8, 128)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes codes = Encoded(c.kind, 128, c.samples);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(Decoded(c.kind, 128, codes), c.decoded);
  }
}

TEST(AdpcmEncoders, TheNamedEncodersAreThePackingsOfTheirPackBytes) {
  const Bytes sine = Sine(300, 40.0, 100.0);
  using Encoder = void (*)(std::span<const uint8_t>, size_t, AdpcmEncoderState&, std::vector<uint8_t>&);
  const std::pair<AdpcmKind, Encoder> encoders[] = {
      {AdpcmKind::FourBit, Encode4Bit}, {AdpcmKind::TwoSixBit, Encode26Bit}, {AdpcmKind::TwoBit, Encode2Bit}};
  for (auto [kind, encode] : encoders) {
    AdpcmEncoderState state = AdpcmEncoderFrom(128);
    Bytes codes;
    encode(sine, sine.size(), state, codes);
    FinishAdpcmCodes(kind, state, codes);
    EXPECT_EQ(codes, Encoded(kind, 128, sine)) << int(kind);
    EXPECT_EQ(AdpcmKindOf(uint8_t(kind)), kind);
  }
  EXPECT_FALSE(AdpcmKindOf(0).has_value());
  EXPECT_FALSE(AdpcmKindOf(4).has_value());
}

// The state, a byte half full included, carries from one stretch to the next: a sound coded
// in stretches of any length, each with the samples after it in view, gives the bytes it
// gives in one go.
TEST(AdpcmEncoders, StretchesCarryTheStateOn) {
  const Bytes sweep = Sweep(5000);
  const size_t stretches[] = {1, 2, 7, 1000, 333, 8, 2000};
  for (AdpcmKind kind : kKinds) {
    AdpcmEncoderState state = AdpcmEncoderFrom(128);
    Bytes codes;
    size_t at = 0;
    for (size_t i = 0; at < sweep.size(); i++) {
      size_t count = std::min(stretches[i % std::size(stretches)], sweep.size() - at);
      std::span<const uint8_t> rest(sweep.data() + at, sweep.size() - at);
      EncodeAdpcm(kind, rest.first(std::min(rest.size(), count + kAdpcmSearchDepth - 1)), count, state, codes);
      at += count;
    }
    FinishAdpcmCodes(kind, state, codes);
    EXPECT_EQ(codes, Encoded(kind, 128, sweep)) << int(kind);
  }
}

// Coded on several threads, each stretch from a guessed state and joined where it meets the
// true coding, a sound gives the bytes of one pass: with stretches long enough to meet, so
// short that most end before they meet, and from a byte already half full.
TEST(AdpcmEncoders, ThreadsChooseTheCodesOfOnePass) {
  std::mt19937 random(17);
  Bytes noise;
  for (int i = 0; i < 40000; i++) noise.push_back(uint8_t(random() & 0xFF));
  const std::pair<const char*, Bytes> sounds[] = {
      {"sweep", Sweep(40000)}, {"full-scale sine", Sine(40000, 50.0, 127.0)}, {"noise", noise}};
  struct Split {
    int threads;
    size_t shortest;
    size_t codedFirst;  // samples coded in one pass before the threads take over
  };
  const Split splits[] = {{2, 0, 0}, {4, 3000, 0}, {3, 1, 0}, {8, 5, 1}, {2, 0, 3}};
  for (const auto& [what, sound] : sounds) {
    for (AdpcmKind kind : kKinds) {
      for (const Split& split : splits) {
        SCOPED_TRACE(std::string(what) + ", pack byte " + std::to_string(int(kind)) + ", " +
                     std::to_string(split.threads) + " threads, stretches of " + std::to_string(split.shortest) +
                     ", after " + std::to_string(split.codedFirst));
        AdpcmEncoderState state = AdpcmEncoderFrom(128);
        Bytes codes;
        EncodeAdpcm(kind, sound, split.codedFirst, state, codes);
        std::span<const uint8_t> rest(sound.data() + split.codedFirst, sound.size() - split.codedFirst);
        EncodeAdpcmInStretches(kind, rest, rest.size(), state, codes, split.threads, split.shortest);
        FinishAdpcmCodes(kind, state, codes);
        EXPECT_EQ(codes, Encoded(kind, 128, sound));
      }
    }
  }
}

// What is decoded follows a full-scale sine, with every packing.
TEST(AdpcmEncoders, TheDecodedSoundTracksAFullScaleSine) {
  const Bytes sine = Sine(20000, 50.0, 127.0);
  const double least[] = {37.0, 29.0, 25.0};
  for (size_t k = 0; k < std::size(kKinds); k++) {
    double snr = SnrDb(sine, Decoded(kKinds[k], 128, Encoded(kKinds[k], 128, sine)));
    std::printf("full-scale sine, pack byte %d: %.1f dB\n", int(kKinds[k]), snr);
    EXPECT_GE(snr, least[k]) << int(kKinds[k]);
  }
}

// The encoder's search written out plainly, without its tables or cut-offs. The codes worth
// weighing, nearest first: the two whose deltas lie nearest on either side of the sample and
// the nearest that steps the row down, keeps it and steps it up, one code for each move.
struct Weighed {
  int code;
  pc::AdpcmMove move;
};

std::vector<Weighed> CodesWorthWeighing(AdpcmKind kind, int slot, int row, int error) {
  const bool shortCode = kind == AdpcmKind::TwoSixBit && slot == 2;
  const int codes = 1 << adpcm_fixture::CodeBits(kind)[size_t(slot)];
  std::vector<pc::AdpcmMove> moves;
  for (int code = 0; code < codes; code++) moves.push_back(pc::AdpcmCodeMove(kind, row, code, shortCode));
  auto miss = [&](int code) { return std::abs(moves[size_t(code)].delta - error); };
  int below = -1, above = -1;
  int byRowChange[3] = {-1, -1, -1};
  for (int code = 0; code < codes; code++) {
    int delta = moves[size_t(code)].delta;
    if (delta <= error && (below < 0 || delta > moves[size_t(below)].delta)) below = code;
    if (delta > error && (above < 0 || delta < moves[size_t(above)].delta)) above = code;
    int& nearest = byRowChange[moves[size_t(code)].rowChange + 1];
    if (nearest < 0 || miss(code) < miss(nearest)) nearest = code;
  }
  std::vector<int> chosen;
  for (int code : {below, above, byRowChange[0], byRowChange[1], byRowChange[2]}) {
    if (code < 0) continue;
    bool same = false;
    for (int other : chosen)
      same |= moves[size_t(other)].delta == moves[size_t(code)].delta &&
              moves[size_t(other)].rowChange == moves[size_t(code)].rowChange;
    if (!same) chosen.push_back(code);
  }
  std::stable_sort(chosen.begin(), chosen.end(), [&](int a, int b) { return miss(a) < miss(b); });
  std::vector<Weighed> out;
  for (int code : chosen) out.push_back({code, moves[size_t(code)]});
  return out;
}

int SlotsOf(AdpcmKind kind) { return int(adpcm_fixture::CodeBits(kind).size()); }

// The least squared error over `depth` samples from the state; the last sample takes the
// nearest code.
int PlainCost(AdpcmKind kind, int slot, pc::AdpcmState state, const uint8_t* samples, int depth) {
  std::vector<Weighed> codes = CodesWorthWeighing(kind, slot, state.row, samples[0] - state.predictor);
  if (depth == 1) codes.resize(1);
  int least = INT_MAX;
  for (const Weighed& w : codes) {
    int value = std::clamp(state.predictor + w.move.delta, 0, 255), miss = samples[0] - value;
    int rest = depth == 1 ? 0
                          : PlainCost(kind, (slot + 1) % SlotsOf(kind), {value, state.row + w.move.rowChange},
                                      samples + 1, depth - 1);
    least = std::min(least, miss * miss + rest);
  }
  return least;
}

// Every sample's code, the first of the least error over it and up to two samples after it,
// then the last byte filled with codes aimed at the last sample decoded.
Bytes PlainEncoded(AdpcmKind kind, uint8_t reference, const Bytes& samples) {
  pc::AdpcmState state{reference, 0};
  Bytes bytes;
  std::vector<int> widths = adpcm_fixture::CodeBits(kind);
  int slot = 0, shift = 8;
  uint8_t byte = 0;
  auto put = [&](const uint8_t* target, int depth) {
    const Weighed* best = nullptr;
    int least = INT_MAX;
    std::vector<Weighed> codes = CodesWorthWeighing(kind, slot, state.row, target[0] - state.predictor);
    for (const Weighed& w : codes) {
      int value = std::clamp(state.predictor + w.move.delta, 0, 255), miss = target[0] - value;
      int rest = depth == 1 ? 0
                            : PlainCost(kind, (slot + 1) % SlotsOf(kind), {value, state.row + w.move.rowChange},
                                        target + 1, depth - 1);
      if (miss * miss + rest < least) least = miss * miss + rest, best = &w;
    }
    state = {std::clamp(state.predictor + best->move.delta, 0, 255), state.row + best->move.rowChange};
    shift -= widths[size_t(slot)];
    byte = uint8_t(byte | best->code << shift);
    if (++slot == SlotsOf(kind)) bytes.push_back(byte), slot = 0, shift = 8, byte = 0;
  };
  for (size_t i = 0; i < samples.size(); i++) put(samples.data() + i, int(std::min<size_t>(3, samples.size() - i)));
  while (slot != 0) {
    uint8_t last = uint8_t(state.predictor);
    put(&last, 1);
  }
  return bytes;
}

// The encoder's short cuts (its tables, where the decoder cannot reach 0 or 255, and the
// paths given up early) choose the codes the plain search chooses: in the middle, at both
// ends of the range, and on noise that jumps about.
TEST(AdpcmEncoders, ChooseTheCodesOfThePlainSearch) {
  std::mt19937 random(14);
  Bytes noise;
  for (int i = 0; i < 6000; i++) noise.push_back(uint8_t(random() & 0xFF));
  Bytes quiet = Sine(6000, 23.0, 20.0);
  for (uint8_t& sample : quiet) sample = uint8_t(sample + (random() % 5));
  const std::pair<const char*, Bytes> sounds[] = {
      {"sweep", Sweep(6000)}, {"full-scale sine", Sine(6000, 50.0, 127.0)}, {"noise", noise}, {"quiet", quiet}};
  for (const auto& [what, sound] : sounds) {
    for (AdpcmKind kind : kKinds) {
      SCOPED_TRACE(std::string(what) + ", pack byte " + std::to_string(int(kind)));
      EXPECT_EQ(Encoded(kind, 128, sound), PlainEncoded(kind, 128, sound));
    }
  }
}

class PackFileTest : public CoreWorkFileTest {
 protected:
  static Bytes Voc(const Bytes& samples, uint8_t packByte = 0) {
    Bytes file = SoundFile(VocHeaderBytes(11025, 1), samples);
    file[kPlainPackingOffset] = packByte;
    return file;
  }
  // Packs the sound into "$$EDIT.VOC"; its bytes.
  Bytes Pack(const Bytes& file, uint8_t packByte) {
    Put("IN.VOC", file);
    outcome = PackSound("IN.VOC", packByte, none);
    return Has(kEditFile) ? Get(kEditFile) : Bytes{};
  }
  Bytes Unpack(const Bytes& file) {
    Put("PACKED.VOC", file);
    outcome = UnpackSound("PACKED.VOC", none);
    return Has(kEditFile) ? Get(kEditFile) : Bytes{};
  }
  static Bytes Samples(const Bytes& file) { return Bytes(file.begin() + kPlainDataOffset, file.end() - 1); }

  EditOutcome outcome = EditOutcome::Nothing;
  NoProgress none;
};

// Every sample comes back, whatever the length meets of the 8192-sample pieces, and the
// unpacked sound is what a card decodes from the stream in one run.
TEST_F(PackFileTest, RoundTripsAtThePieceBoundariesLoseNoSample) {
  for (size_t count : {8191u, 8192u, 8193u, 16385u}) {
    const Bytes sound = Sweep(count);
    for (AdpcmKind kind : kKinds) {
      SCOPED_TRACE(std::to_string(count) + " samples, pack byte " + std::to_string(int(kind)));
      const int perByte = SamplesPerByte(kind);
      Bytes packed = Pack(Voc(sound), uint8_t(kind));
      ASSERT_EQ(outcome, EditOutcome::Written);
      const size_t codeBytes = (count - 1 + size_t(perByte) - 1) / size_t(perByte);
      ASSERT_EQ(packed.size(), kPlainDataOffset + 1 + codeBytes + 1);
      EXPECT_EQ(packed[kPlainPackingOffset], uint8_t(kind));
      EXPECT_EQ(packed[kPlainDataOffset], sound[0]);
      EXPECT_EQ(packed.back(), 0);

      Bytes unpacked = Unpack(packed);
      ASSERT_EQ(outcome, EditOutcome::Written);
      ASSERT_EQ(unpacked.size(), kPlainDataOffset + 1 + codeBytes * size_t(perByte) + 1);
      EXPECT_EQ(unpacked[kPlainPackingOffset], 0);
      EXPECT_EQ(Bytes(unpacked.begin(), unpacked.begin() + kPlainPackingOffset),
                Bytes(packed.begin(), packed.begin() + kPlainPackingOffset));
      Bytes card = {sound[0]};
      pc::AdpcmState state{sound[0], 0};
      pc::AdpcmDecode(kind, Bytes(packed.begin() + kPlainDataOffset + 1, packed.end() - 1), state, card);
      EXPECT_EQ(Samples(unpacked), card);
      // No click or drift where a piece ends: the error near each boundary is no worse
      // than over the whole sound.
      Bytes decoded = Samples(unpacked);
      decoded.resize(count);
      double whole = SnrDb(sound, decoded);
      for (size_t boundary = 8192; boundary + 64 < count; boundary += 8192) {
        Bytes near(sound.begin() + long(boundary) - 64, sound.begin() + long(boundary) + 64);
        Bytes got(decoded.begin() + long(boundary) - 64, decoded.begin() + long(boundary) + 64);
        EXPECT_GE(SnrDb(near, got), whole - 6.0) << "at " << boundary;
      }
    }
  }
}

// A file packed with each piece's first sample uncoded in the stream decodes as a card
// decodes it: from the reference on, that byte read as codes like any other.
TEST_F(PackFileTest, AnUncodedByteInTheStreamIsDecodedAsCodes) {
  // Reference 100; 0x80 (a piece's uncoded first sample) is code 8 (-0) and code 0 (+0);
  // 0x77 is +7 and, a row up, +15.
  Bytes unpacked = Unpack(Voc({100, 0x80, 0x77}, kPackAdpcm4));
  ASSERT_EQ(outcome, EditOutcome::Written);
  EXPECT_EQ(unpacked, Voc({100, 100, 100, 107, 122}));
}

TEST_F(PackFileTest, TheReferenceAloneIsTooShortToPack) {
  for (AdpcmKind kind : kKinds) {
    Pack(Voc({140}), uint8_t(kind));
    EXPECT_EQ(outcome, EditOutcome::TooShort);
    EXPECT_FALSE(Has(kEditFile));
  }
  Bytes two = Pack(Voc({140, 141}), kPackAdpcm2);
  EXPECT_EQ(outcome, EditOutcome::Written);
  EXPECT_EQ(two.size(), kPlainDataOffset + 1u + 1u + 1u);

  // Packed sound without even its reference has nothing to unpack; with it alone, the
  // reference is the sound.
  Unpack(Voc({}, kPackAdpcm4));
  EXPECT_EQ(outcome, EditOutcome::TooShort);
  EXPECT_EQ(Unpack(Voc({90}, kPackAdpcm4)), Voc({90}));
}

TEST_F(PackFileTest, WhatCannotBePackedOrUnpackedIsRefusedAndNothingIsWritten) {
  Bytes stereo = SoundFile(VocHeaderBytes(11025, 2), Bytes(20, 130));
  Bytes extendedMono = stereo;
  extendedMono[kExtendedModeOffset] = 0;
  struct Case {
    const char* what;
    Bytes file;
    bool pack;
    std::string says;
  } cases[] = {
      {"stereo", stereo, true, "only mono sound packs: make the stereo sound mono first"},
      {"extended mono lead", extendedMono, true, kRateTooHighText},
      {"packed already", Voc(Bytes(20, 130), kPackAdpcm26), true, "the sound is packed already"},
      {"unpacked", Voc(Bytes(20, 130)), false, "the sound is not packed"},
      {"a-law", Voc(Bytes(20, 130), kPackALaw), false, kUnknownPackingText},
      {"pack byte 4", Voc(Bytes(20, 130), 4), false, kUnknownPackingText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("IN.VOC", c.file);
    EXPECT_EQ(c.pack ? PackRefusal("IN.VOC") : UnpackRefusal("IN.VOC"), c.says);
    EXPECT_EQ(c.pack ? PackSound("IN.VOC", kPackAdpcm4, none) : UnpackSound("IN.VOC", none), EditOutcome::Nothing);
    EXPECT_FALSE(Has(kEditFile));
    EXPECT_EQ(Get("IN.VOC"), c.file);
  }
  Put("IN.VOC", Voc(Bytes(20, 130)));
  EXPECT_EQ(PackRefusal("IN.VOC"), "");
  EXPECT_EQ(PackSound("IN.VOC", 5, none), EditOutcome::Nothing);
  EXPECT_FALSE(Has(kEditFile));
  EXPECT_EQ(PackRefusal("MISSING.VOC"), "the sound cannot be read");
  EXPECT_EQ(UnpackRefusal("MISSING.VOC"), "the sound cannot be read");
}

// A sound longer than the pieces packing reads at once, each coded on several threads, packs
// to the codes of one pass over the whole of it.
TEST_F(PackFileTest, ALongSoundPacksAsInOnePass) {
  std::mt19937 random(5);
  Bytes sound = Sweep(size_t(AdpcmPackingThreads()) * 2 * (1 << 20) + 7);
  for (size_t i = 0; i < sound.size(); i += 1 + random() % 64) sound[i] = uint8_t(random() & 0xFF);
  for (AdpcmKind kind : kKinds) {
    SCOPED_TRACE("pack byte " + std::to_string(int(kind)));
    Bytes packed = Pack(Voc(sound), uint8_t(kind));
    ASSERT_EQ(outcome, EditOutcome::Written);
    Bytes rest(sound.begin() + 1, sound.end());
    Bytes expected = Encoded(kind, sound[0], rest);
    expected.insert(expected.begin(), sound[0]);
    EXPECT_TRUE(Samples(packed) == expected);
  }
}

TEST_F(PackFileTest, ProgressCountsTheSamplesAndTheCodeBytes) {
  RecordingProgress recorder;
  Put("IN.VOC", Voc(Sweep(10000)));
  ASSERT_EQ(PackSound("IN.VOC", kPackAdpcm4, recorder), EditOutcome::Written);
  // Packing codes its samples a few megabytes at a time, all of these in one.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin " + std::string(kPackingTitle) + " 9999", "9999", "end"}));
  Put("PACKED.VOC", Get(kEditFile));
  recorder.calls.clear();
  ASSERT_EQ(UnpackSound("PACKED.VOC", recorder), EditOutcome::Written);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin " + std::string(kUnpackingTitle) + " 5000", "4096",
                                                       "5000", "end"}));
}

// sox reads our packed files as any reader of the format does; its decoders agree with the
// card's within 2. Every sample is there, and the sound keeps the signal-to-noise ratio the
// encoders reach on it (choosing each code for the next sample alone reached about 17, 9
// and 8.6 dB on speech, looking two samples ahead at every code 22.3, 13.0 and 12.1).
class PackInteroperability : public PackFileTest {
 protected:
  // The speech of espeak-ng at 11025 Hz, 8-bit, or nothing when it cannot be made.
  Bytes Speech() {
    std::string wav = Host("speech.wav"), raw = Host("speech.raw");
    ProcessResult speak = RunProcess("/usr/bin/espeak-ng",
                                     {"-w", wav, "Packing sound to four bits, two point six bits and two bits."});
    if (speak.status != 0) return {};
    ProcessResult sox = RunProcess("/usr/bin/sox", {wav, "-r", "11025", "-b", "8", "-e", "unsigned", "-c", "1",
                                                    "-t", "raw", raw});
    if (sox.status != 0) return {};
    std::string text = ReadHostFile(raw);
    return Bytes(text.begin(), text.end());
  }

  // Packs `sound` each way, decodes it with sox and with our unpacking, and checks both.
  void Check(const char* what, const Bytes& sound, const double (&least)[3]) {
    for (size_t k = 0; k < std::size(kKinds); k++) {
      AdpcmKind kind = kKinds[k];
      SCOPED_TRACE(std::string(what) + ", pack byte " + std::to_string(int(kind)));
      Pack(Voc(sound), uint8_t(kind));
      ASSERT_EQ(outcome, EditOutcome::Written);
      // Its block length set, as the editor and the tool finish every new file.
      ASSERT_TRUE(FinishWorkFile(kEditFile));
      Bytes packed = Get(kEditFile);
      Put("PACKED.VOC", packed);
      ProcessResult sox = RunProcess("/usr/bin/sox", {Host("PACKED.VOC"), "-t", "raw", "-e", "unsigned", "-b", "8",
                                                      Host("SOX.RAW")});
      ASSERT_EQ(sox.status, 0) << sox.err;
      std::string soxText = ReadHostFile(Host("SOX.RAW"));
      Bytes bySox(soxText.begin(), soxText.end());
      Bytes ours = Samples(Unpack(packed));
      ASSERT_EQ(bySox.size(), ours.size());
      ASSERT_GE(ours.size(), sound.size());
      ASSERT_LT(ours.size(), sound.size() + size_t(SamplesPerByte(kind)));
      int furthest = 0;
      for (size_t i = 0; i < ours.size(); i++) furthest = std::max(furthest, std::abs(int(bySox[i]) - int(ours[i])));
      EXPECT_LE(furthest, 2);
      double snrSox = SnrDb(sound, bySox), snrOurs = SnrDb(sound, ours);
      std::printf("%s, pack byte %d: %.2f dB (sox), %.2f dB (unpack)\n", what, int(kind), snrSox, snrOurs);
      EXPECT_GE(snrSox, least[k]);
      EXPECT_GE(snrOurs, least[k]);
    }
  }
};

TEST_F(PackInteroperability, SoxDecodesPackedSpeechAsWeDo) {
  Bytes speech = Speech();
  ASSERT_GT(speech.size(), 10000u) << "espeak-ng and sox make the speech";
  Check("speech", speech, {23.0, 13.5, 12.0});
}

TEST_F(PackInteroperability, SoxDecodesAPackedSweepAsWeDo) { Check("sweep", Sweep(3 * 11025), {24.0, 13.5, 11.5}); }

}  // namespace
