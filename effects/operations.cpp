#include "effects/operations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "effects/accelerate.h"
#include "effects/block_copy.h"
#include "effects/echo.h"
#include "effects/fade.h"
#include "effects/framework.h"
#include "effects/insert.h"
#include "effects/loop.h"
#include "effects/mix.h"
#include "effects/mute.h"
#include "effects/noise_gate.h"
#include "effects/octave.h"
#include "effects/pan.h"
#include "effects/pitch.h"
#include "effects/rate.h"
#include "effects/reverse.h"
#include "effects/silence.h"
#include "effects/sound_point.h"
#include "effects/speed.h"
#include "effects/stereo_to_mono.h"
#include "effects/volume.h"

namespace {

// Volume: a direction letter and a percentage, or the factor they make.
std::optional<OperationParameters> VolumeFromValues(const ParameterValues& values, std::string& error) {
  if (!values.count("direction") || !values.count("volume")) {
    error = "give --direction I or D and --volume PERCENT";
    return std::nullopt;
  }
  std::optional<float> factor = VolumeFactor(std::get<char>(values.at("direction")), std::get<int32_t>(values.at("volume")));
  if (!factor) {
    error = "a decrease must be below 100 percent";
    return std::nullopt;
  }
  return VolumeChange{*factor};
}

OperationParameters VolumeFromBlockToolText(const std::string& text) { return VolumeChange{BlockVolumeFactor(text)}; }

EditOutcome VolumeOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return AdjustVolume(file, std::get<VolumeChange>(parameters).Factor, progress);
}

bool VolumeOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                   Progress& progress) {
  return BlockVolume(std::get<VolumeChange>(parameters).Factor, input, output, markA, markB, progress);
}

std::optional<OperationParameters> FadeFromValues(const ParameterValues& values, std::string& error) {
  auto seconds = [&values](const char* name) {
    return values.count(name) ? std::get<float>(values.at(name)) : 0.0f;
  };
  FadeTimes times{seconds("in"), seconds("out")};
  if (times.InSeconds == 0.0f && times.OutSeconds == 0.0f) {
    error = "give a fade longer than 0 seconds with --in or --out";
    return std::nullopt;
  }
  return times;
}

// Each fade at most half the sound, as the dialog allows.
EditOutcome FadeOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  std::optional<float> most = FadeMostSeconds(file);
  if (!most) return EditOutcome::Nothing;
  const FadeTimes& times = std::get<FadeTimes>(parameters);
  return FadeSound(file, std::min(times.InSeconds, *most), std::min(times.OutSeconds, *most), progress);
}

bool MuteBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters&,
               Progress& progress) {
  return BlockMute(input, output, markA, markB, progress);
}

// A cut replaces the block with nothing: the block driver copies what lies around it.
bool CutBlock(int16_t, int16_t, int32_t, int32_t, const OperationParameters&, Progress&) { return true; }

EditOutcome ReverseOfSound(const std::string& file, const OperationParameters&, Progress& progress) {
  return ReverseSound(file, progress);
}

bool ReverseOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters&,
                    Progress& progress) {
  return BlockReverse(input, output, markA, markB, progress);
}

const char* const kLoopsExpected = "a whole number of times from 2 to 10";

std::optional<OperationParameters> LoopFromValues(const ParameterValues& values, std::string& error) {
  LoopPasses loops;
  if (values.count("loops")) loops.Passes = std::get<int32_t>(values.at("loops"));
  if (loops.Passes < kFewestLoopPasses) {
    error = std::string("--loops is ") + kLoopsExpected;
    return std::nullopt;
  }
  return loops;
}

OperationParameters LoopFromBlockToolText(const std::string& text) { return LoopPasses{LoopPassesFromText(text)}; }

bool LoopOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                 Progress& progress) {
  return BlockLoop(std::get<LoopPasses>(parameters).Passes, input, output, markA, markB, progress);
}

std::optional<OperationParameters> TargetFromValues(const ParameterValues& values, std::string& error) {
  if (!values.count("target")) {
    error = "give the offset the block lands before with --target OFFSET";
    return std::nullopt;
  }
  return BlockTarget{std::get<int32_t>(values.at("target"))};
}

EditOutcome CopyAroundBlock(const std::string& file, const BlockMarks& block, const OperationParameters& parameters,
                            Progress& progress) {
  return PlaceBlock(file, block.MarkA, block.MarkB, std::get<BlockTarget>(parameters).Offset, BlockPlacing::Copy,
                    progress);
}

EditOutcome MoveAroundBlock(const std::string& file, const BlockMarks& block, const OperationParameters& parameters,
                            Progress& progress) {
  return PlaceBlock(file, block.MarkA, block.MarkB, std::get<BlockTarget>(parameters).Offset, BlockPlacing::Move,
                    progress);
}

const OperationParameter kTargetParameter = {.name = "target", .placeholder = "OFFSET",
                                             .kind = ParameterKind::WholeNumber,
                                             .expects = "a file offset: a whole number from 0", .required = true,
                                             .most = std::numeric_limits<int32_t>::max()};
// Said in the help of both copy and move.
#define TARGET_HELP                                                                        \
    "OFFSET is the file offset the block lands before, as a click in the editor's waveform\n" \
    "gives it: past the end of the samples the block goes to their end, and in stereo sound\n" \
    "to the pair at or before OFFSET. An OFFSET before the samples or inside the block is\n" \
    "refused.\n"

// Speed: one of the slider's factors, 1.1 to 2.0.
std::optional<OperationParameters> SpeedFromValues(const ParameterValues& values, std::string& error) {
  if (values.count("speed")) {
    float given = std::get<float>(values.at("speed"));
    for (float factor : kSpeedFactors) {
      if (std::fabs(given - factor) < 0.001f) return SpeedChange{factor};
    }
  }
  error = "give --speed from 1.1 to 2.0 in steps of 0.1";
  return std::nullopt;
}

EditOutcome FasterSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangeSpeed(file, std::get<SpeedChange>(parameters).Factor, SpeedDirection::Up, progress);
}

EditOutcome SlowerSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangeSpeed(file, std::get<SpeedChange>(parameters).Factor, SpeedDirection::Down, progress);
}

// Echo: a delay and a volume in percent, each at least 1; repeating unless --finite.
std::optional<OperationParameters> EchoFromValues(const ParameterValues& values, std::string& error) {
  auto number = [&values](const char* name) {
    return values.count(name) ? std::get<int32_t>(values.at(name)) : 0;
  };
  if (number("delay") == 0 || number("volume") == 0) {
    error = "give --delay MS and --volume PERCENT, each 1 or more";
    return std::nullopt;
  }
  return EchoSettings{number("delay"), float(number("volume")) / 100.0f, !values.count("finite")};
}

// "5", the milliseconds, "*", the volume: "5250*.5". Without the "*" there is no echo.
OperationParameters EchoFromBlockToolText(const std::string& text) {
  size_t star = text.find('*', 1);
  if (star == std::string::npos || star == 1) return EchoSettings{};
  float milliseconds = std::strtof(text.substr(1, star - 1).c_str(), nullptr);
  float volume = std::strtof(text.substr(star + 1).c_str(), nullptr);
  if (!std::isfinite(milliseconds) || !std::isfinite(volume) || std::fabs(milliseconds) > 1e6f) return EchoSettings{};
  return EchoSettings{int32_t(std::nearbyint(milliseconds)), volume, false};
}

EditOutcome EchoOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const EchoSettings& echo = std::get<EchoSettings>(parameters);
  return EchoSoundFile(file, echo.Milliseconds, echo.Volume, echo.Repeating, progress);
}

bool EchoOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                 Progress& progress) {
  const EchoSettings& echo = std::get<EchoSettings>(parameters);
  return BlockEcho(echo.Milliseconds, echo.Volume, input, output, markA, markB, progress);
}

std::optional<OperationParameters> PanFromValues(const ParameterValues& values, std::string& error) {
  if (!values.count("direction")) {
    error = "give --direction left-to-right or right-to-left";
    return std::nullopt;
  }
  return PanDirection{std::get<char>(values.at("direction")) == 'L'};
}

EditOutcome PanOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return PanSound(file, std::get<PanDirection>(parameters).LeftToRight, progress);
}

EditOutcome VocalsOfSound(const std::string& file, const OperationParameters&, Progress& progress) {
  return StereoToMono(file, StereoToMonoMode::RemoveVocals, progress);
}

std::optional<OperationParameters> MonoFromValues(const ParameterValues& values, std::string& error) {
  if (!values.count("channels")) {
    error = "give --channels mix, left or right";
    return std::nullopt;
  }
  switch (std::get<char>(values.at("channels"))) {
    case 'L': return MonoChoice{MonoChannels::Left};
    case 'R': return MonoChoice{MonoChannels::Right};
    default: return MonoChoice{MonoChannels::Mix};
  }
}

EditOutcome MonoOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  switch (std::get<MonoChoice>(parameters).Channels) {
    case MonoChannels::Left: return StereoToMono(file, StereoToMonoMode::Left, progress);
    case MonoChannels::Right: return StereoToMono(file, StereoToMonoMode::Right, progress);
    case MonoChannels::Mix: break;
  }
  return StereoToMono(file, StereoToMonoMode::Mix, progress);
}

const char* const kThresholdExpected = "a whole number from 3 to 36 in steps of 3";

// The gate: one of the slider's thresholds.
std::optional<OperationParameters> GateFromValues(const ParameterValues& values, std::string& error) {
  int32_t threshold = values.count("threshold") ? std::get<int32_t>(values.at("threshold")) : 0;
  if (threshold < kGateThresholdStep || threshold % kGateThresholdStep != 0) {
    error = std::string("--threshold is ") + kThresholdExpected;
    return std::nullopt;
  }
  return GateThreshold{threshold};
}

EditOutcome GateOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return NoiseGate(file, std::get<GateThreshold>(parameters).Threshold, progress);
}

const char* const kOctaveVolumeExpected = "a whole number of percent from 10 to 150";

std::optional<OperationParameters> OctaveFromValues(const ParameterValues& values, std::string& error) {
  int32_t percent = values.count("volume") ? std::get<int32_t>(values.at("volume")) : 0;
  if (percent < kLeastOctavePercent) {
    error = std::string("--volume is ") + kOctaveVolumeExpected;
    return std::nullopt;
  }
  return OctaveShift{float(percent) / 100.0f, values.count("up") != 0};
}

EditOutcome OctaveOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const OctaveShift& shift = std::get<OctaveShift>(parameters);
  return Octavia(file, shift.Mix, shift.Up, progress);
}

std::optional<OperationParameters> RateFromValues(const ParameterValues& values, std::string& error) {
  int32_t rate = values.count("new-rate") ? std::get<int32_t>(values.at("new-rate")) : 0;
  if (rate < kLowestNewRate) {
    error = "give --new-rate HZ, from 4000 to 23000 for a plain lead, to 44100 otherwise";
    return std::nullopt;
  }
  return RateChange{rate};
}

EditOutcome RateOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangeSampleRate(file, std::get<RateChange>(parameters).NewRate, progress);
}

// The block tool's labels, -100 to +100 percent, for the step digits 1 to 4 and 6 to 9.
constexpr int32_t kPitchPercents[] = {-100, -75, -50, -25, 0, 25, 50, 75, 100};

std::optional<OperationParameters> PitchFromValues(const ParameterValues& values, std::string& error) {
  if (values.count("rate")) return PitchChange{.NewRate = std::get<int32_t>(values.at("rate"))};
  if (values.count("pitch")) {
    int32_t percent = std::get<int32_t>(values.at("pitch"));
    for (int32_t step = 1; step <= 9; step++) {
      if (percent != 0 && kPitchPercents[step - 1] == percent) return PitchChange{.Step = step};
    }
    error = "--pitch is one of -100, -75, -50, -25, +25, +50, +75, +100";
    return std::nullopt;
  }
  error = "give --rate HZ for the whole sound, or --pitch PERCENT with --mark-a and --mark-b";
  return std::nullopt;
}

// "4" and the step digit.
OperationParameters PitchFromBlockToolText(const std::string& text) {
  int32_t step = text.size() == 2 && text[1] >= '0' && text[1] <= '9' ? text[1] - '0' : 5;
  return PitchChange{.Step = step};
}

EditOutcome PitchOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangePitch(file, std::get<PitchChange>(parameters).NewRate, progress);
}

bool PitchOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                  Progress& progress) {
  return BlockPitch(std::get<PitchChange>(parameters).Step, input, output, markA, markB, progress);
}

bool AccelerateBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters&,
                     Progress& progress) {
  return BlockAccelerate(true, input, output, markA, markB, progress);
}

bool DecelerateBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters&,
                     Progress& progress) {
  return BlockAccelerate(false, input, output, markA, markB, progress);
}

// What Accelerate and Decelerate share, joined to each one's help.
#define SPEED_STEP_HELP                                                                       \
    "The step starts at 1 and changes by 0.5 / L after every sample written (L the block's\n"   \
    "samples); each 4096-byte chunk is resampled with the step it began with, so a block of\n"  \
    "at most 4096 bytes is unchanged. A stereo sound's left-right pairs move as one sample.\n"  \
    "A block of fewer than 2 bytes is refused as too short.\n"

// Insert, mix and insert silence: the point, given as a file offset of the sound (--point)
// or a time into it (--time), as the count of its sample bytes before it; a point beyond
// the samples is refused.
std::optional<int32_t> PointFromValues(const ParameterValues& values, const std::string& file, std::string& error) {
  std::optional<PlacedSound> sound = ReadPlacedSound(file);
  if (!sound) {
    error = "the sound cannot be read";
    return std::nullopt;
  }
  bool offset = values.count("point"), time = values.count("time");
  if (offset == time) {
    error = "give the point with --point OFFSET or with --time SECONDS";
    return std::nullopt;
  }
  if (offset) {
    int32_t given = std::get<int32_t>(values.at("point"));
    int32_t first = sound->dataOffset, last = sound->dataOffset + sound->dataLength;
    if (given < first || given > last) {
      error = "--point is a file offset from " + std::to_string(first) + " (the first sample) to " +
              std::to_string(last) + " (the end of the samples)";
      return std::nullopt;
    }
    return BoundPoint(given - first, *sound);
  }
  float seconds = std::get<float>(values.at("time"));
  int32_t frames = sound->Stereo() ? sound->dataLength / 2 : sound->dataLength;
  double most = sound->rate > 0 ? double(frames) / sound->rate : 0.0;
  if (double(seconds) * sound->rate > frames + 0.5) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", most);
    error = std::string("--time is at most ") + text + " seconds, the length of the sound";
    return std::nullopt;
  }
  return PointOfTime(seconds, *sound);
}

std::string OtherSoundFile(const ParameterValues& values, std::string& error) {
  if (!values.count("file")) {
    error = "give the other sound with --file OTHER";
    return "";
  }
  return std::get<std::string>(values.at("file"));
}

std::optional<OperationParameters> InsertFromValues(const ParameterValues& values, const std::string& file,
                                                    std::string& error) {
  std::string other = OtherSoundFile(values, error);
  if (other.empty()) return std::nullopt;
  std::optional<int32_t> point = PointFromValues(values, file, error);
  if (!point) return std::nullopt;
  return OtherSound{other, *point, 1.0f};
}

std::optional<OperationParameters> MixFromValues(const ParameterValues& values, const std::string& file,
                                                 std::string& error) {
  std::string other = OtherSoundFile(values, error);
  if (other.empty()) return std::nullopt;
  int32_t percent = values.count("volume") ? std::get<int32_t>(values.at("volume")) : 0;
  if (percent < kLeastMixPercent || percent > kMostMixPercent) {
    error = "give --volume PERCENT from 10 to 200";
    return std::nullopt;
  }
  std::optional<int32_t> point = PointFromValues(values, file, error);
  if (!point) return std::nullopt;
  return OtherSound{other, *point, float(percent) / 100.0f};
}

std::optional<OperationParameters> SilenceFromValues(const ParameterValues& values, const std::string& file,
                                                     std::string& error) {
  float seconds = values.count("seconds") ? std::get<float>(values.at("seconds")) : -1.0f;
  if (seconds < 0.0f || seconds > kMostSilenceSeconds) {
    error = "give --seconds S from 0 to 9999";
    return std::nullopt;
  }
  std::optional<int32_t> point = PointFromValues(values, file, error);
  if (!point) return std::nullopt;
  return SilenceInsert{*point, seconds};
}

std::string InsertRefusal(const std::string& file, const OperationParameters& parameters) {
  return JoiningRefusal(file, std::get<OtherSound>(parameters).File, Joining::Insert);
}

std::string MixRefusal(const std::string& file, const OperationParameters& parameters) {
  return JoiningRefusal(file, std::get<OtherSound>(parameters).File, Joining::Mix);
}

EditOutcome InsertOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const OtherSound& other = std::get<OtherSound>(parameters);
  return InsertSound(file, other.File, other.Point, progress);
}

EditOutcome MixOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const OtherSound& other = std::get<OtherSound>(parameters);
  return MixSound(file, other.File, other.Point, other.Volume, progress);
}

EditOutcome SilenceOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const SilenceInsert& silence = std::get<SilenceInsert>(parameters);
  return InsertSilence(file, silence.Point, silence.Seconds, progress);
}

const OperationParameter kPointParameter = {.name = "point", .placeholder = "OFFSET",
                                            .kind = ParameterKind::WholeNumber,
                                            .expects = "a file offset: a whole number from 0",
                                            .most = std::numeric_limits<int32_t>::max()};
const OperationParameter kTimeParameter = {.name = "time", .placeholder = "SECONDS", .kind = ParameterKind::Seconds,
                                           .expects = "a number of seconds, such as 1.5"};
const OperationParameter kOtherFileParameter = {.name = "file", .placeholder = "OTHER",
                                                .kind = ParameterKind::SoundFile,
                                                .expects = "a sound file", .required = true};
// Said in the help of insert, mix and silence.
#define POINT_HELP                                                                           \
    "The point is a file offset of IN (--point OFFSET, from the first sample to the end of\n"  \
    "the samples; a plain lead's samples start at 32, an extended one's at 40) or a time\n"    \
    "into it (--time SECONDS); in stereo sound it goes to the pair at or before it.\n"
#define OTHER_HELP                                                                           \
    "OTHER may be a VOC file (one of several blocks or with a new-format lead is brought\n"  \
    "to one block first, as 'flatten' does) or any other file 'import' converts (a WAV\n"   \
    "file, for example), which is imported first; a raw .SND file or a MOD module is\n"     \
    "imported with 'import' beforehand. Its samples are taken from the end of its own\n"    \
    "lead. A stereo sound and a mono one are refused together, and so is packed sound.\n"

// Fast and Slow take the same factor.
const OperationParameter kSpeedParameter = {.name = "speed", .placeholder = "F", .kind = ParameterKind::Decimal,
                                            .expects = "a factor from 1.1 to 2.0 in steps of 0.1", .required = true};

const std::vector<Operation>& Table() {
  static const std::vector<Operation> table = {
      {
          .id = OperationId::Volume,
          .name = "volume",
          .scope = OperationScope::Either,
          .parameters = {{.name = "direction", .placeholder = "I|D", .kind = ParameterKind::Letter,
                          .expects = "I (increase) or D (decrease)", .required = true, .letters = "ID"},
                         {.name = "volume", .placeholder = "P", .kind = ParameterKind::WholeNumber,
                          .expects = "a whole number of percent from 0 to 999", .required = true, .most = 999}},
          .summary = "make the sound louder or quieter, all of it or a block",
          .help = "Writes OUT with the volume of IN changed as the editor's ADJUST VOLUME does: an\n"
                  "increase (I) of P percent multiplies every sample by 1 + P/100, a decrease (D) by\n"
                  "P/100, which must stay below 1 (P from 0 to 999). Samples 127 to 129 keep their value;\n"
                  "results are limited to 0..255. The whole sound is processed from byte 40 on (the\n"
                  "first 40 bytes are carried over as the header, as the editor does).\n"
                  "With --mark-a and --mark-b only the block is changed, as the block tool Volume does.\n",
          .nothingReason = "nothing was changed",
          .blockToolCode = '6',
          .fromValues = VolumeFromValues,
          .fromBlockToolText = VolumeFromBlockToolText,
          .wholeSound = VolumeOfSound,
          .block = VolumeOfBlock,
      },
      {
          .id = OperationId::Fade,
          .name = "fade",
          .scope = OperationScope::WholeSound,
          .parameters = {{.name = "in", .placeholder = "SECONDS", .kind = ParameterKind::Seconds,
                          .expects = "a number of seconds, such as 1.5"},
                         {.name = "out", .placeholder = "SECONDS", .kind = ParameterKind::Seconds,
                          .expects = "a number of seconds, such as 1.5"}},
          .summary = "fade the sound in at its start and out at its end",
          .help = "Writes OUT with IN faded as the editor's FADE IN/OUT does: over the first SECONDS\n"
                  "given with --in the gain climbs in ten steps from 0.1, over the last SECONDS given\n"
                  "with --out it falls in ten steps to silence; the rest is copied. Each fade is at most\n"
                  "half the sound, as in the dialog. The samples counted start at byte 40 (the first 40\n"
                  "bytes are carried over as the header, as the editor does).\n",
          .nothingReason = "the fades cover no sample of the sound",
          .fromValues = FadeFromValues,
          .wholeSound = FadeOfSound,
      },
      {
          .id = OperationId::Mute,
          .name = "mute",
          .scope = OperationScope::Block,
          .parameters = {},
          .summary = "silence a block of the sound",
          .help = "Writes OUT as IN with every sample of the block set to silence (128), as the block\n"
                  "tool Mute does; the length stays the same.\n",
          .nothingReason = "nothing was changed",
          .blockToolCode = '2',
          .block = MuteBlock,
      },
      {
          .id = OperationId::Cut,
          .name = "cut",
          .scope = OperationScope::Block,
          .parameters = {},
          .summary = "cut a block out of the sound",
          .help = "Writes OUT as IN without the block, as the editor's Cut does.\n",
          .nothingReason = "nothing was changed",
          .block = CutBlock,
      },
      {
          .id = OperationId::Reverse,
          .name = "reverse",
          .scope = OperationScope::Either,
          .parameters = {},
          .summary = "play the sound backwards, all of it or a block",
          .help = "Writes OUT with the samples of IN in reversed order, as the editor's Reverse does;\n"
                  "the header (32 bytes for a plain lead, 40 for an extended one) and the terminator\n"
                  "stay where they are. Stereo sound is reversed by left-right pairs, so each channel\n"
                  "keeps its side. With --mark-a and --mark-b only the block is reversed, as the block\n"
                  "tool Reverse does.\n",
          .nothingReason = "nothing was changed",
          .blockToolCode = '3',
          .wholeSound = ReverseOfSound,
          .block = ReverseOfBlock,
      },
      {
          .id = OperationId::Loop,
          .name = "loop",
          .scope = OperationScope::Block,
          .parameters = {{.name = "loops", .placeholder = "N", .kind = ParameterKind::WholeNumber,
                          .expects = kLoopsExpected, .most = kMostLoopPasses}},
          .summary = "repeat a block of the sound",
          .help = "Writes OUT as IN with the block written N times in a row (2 to 10, 2 when not\n"
                  "given), as the block tool Loop does. A block of an odd number of bytes is written\n"
                  "without its last byte each time, so stereo pairs stay whole.\n",
          .nothingReason = "nothing was changed",
          .blockToolCode = '1',
          .leastBlockBytes = 2,
          .fromValues = LoopFromValues,
          .fromBlockToolText = LoopFromBlockToolText,
          .block = LoopOfBlock,
      },
      {
          .id = OperationId::Copy,
          .name = "copy",
          .scope = OperationScope::Block,
          .parameters = {kTargetParameter},
          .summary = "copy a block of the sound to another place",
          .help = "Writes OUT as IN with a copy of the block put before the byte at OFFSET, as the\n"
                  "editor's block Copy does; the block also stays where it was, so OUT is longer by\n"
                  "the block's length.\n" TARGET_HELP,
          .nothingReason = "--target lies before the samples or inside the block",
          .leastBlockBytes = 1,
          .fromValues = TargetFromValues,
          .aroundBlock = CopyAroundBlock,
      },
      {
          .id = OperationId::Move,
          .name = "move",
          .scope = OperationScope::Block,
          .parameters = {kTargetParameter},
          .summary = "move a block of the sound to another place",
          .help = "Writes OUT as IN with the block taken from its place and put before the byte at\n"
                  "OFFSET, as the editor's block Move does; the length stays the same.\n" TARGET_HELP,
          .nothingReason = "--target lies before the samples or inside the block",
          .leastBlockBytes = 1,
          .fromValues = TargetFromValues,
          .aroundBlock = MoveAroundBlock,
      },
      {
          .id = OperationId::Fast,
          .name = "fast",
          .scope = OperationScope::WholeSound,
          .parameters = {kSpeedParameter},
          .summary = "make the sound play faster at the same pitch",
          .help = "Writes OUT with IN playing F times faster (1.1 to 2.0 in steps of 0.1) at the same\n"
                  "rate and pitch, as the editor's Fast does: the sound is cut into chunks of 76 ms\n"
                  "(at the header's rate) and the middle of each is left out, the two ends joined by a\n"
                  "crossfade of 100 bytes. A last piece under 300 bytes is copied; a longer one is\n"
                  "halved. The first 40 bytes are carried over as the header, as the editor does.\n",
          .nothingReason = "the sound cannot be read",
          .fromValues = SpeedFromValues,
          .wholeSound = FasterSound,
      },
      {
          .id = OperationId::Slow,
          .name = "slow",
          .scope = OperationScope::WholeSound,
          .parameters = {kSpeedParameter},
          .summary = "make the sound play slower at the same pitch",
          .help = "Writes OUT with IN playing F times slower (1.1 to 2.0 in steps of 0.1) at the same\n"
                  "rate and pitch, as the editor's Slow does: the sound is cut into chunks of 32 ms\n"
                  "(at the header's rate) and each is followed by a repeat of its tail, joined by a\n"
                  "crossfade of 100 bytes; at 2.0 a chunk is repeated whole, so it plays a little less\n"
                  "than twice as long. A last piece under 300 bytes is copied. The first 40 bytes are\n"
                  "carried over as the header, as the editor does.\n",
          .nothingReason = "the sound cannot be read",
          .fromValues = SpeedFromValues,
          .wholeSound = SlowerSound,
      },
      {
          .id = OperationId::Echo,
          .name = "echo",
          .scope = OperationScope::Either,
          .parameters = {{.name = "delay", .placeholder = "MS", .kind = ParameterKind::WholeNumber,
                          .expects = "a whole number of milliseconds from 1 to 999", .required = true, .most = 999},
                         {.name = "volume", .placeholder = "PERCENT", .kind = ParameterKind::WholeNumber,
                          .expects = "a whole number of percent from 1 to 999", .required = true, .most = 999},
                         {.name = "finite", .placeholder = "", .kind = ParameterKind::Switch, .expects = ""}},
          .summary = "add an echo to the sound, all of it or a block",
          .help = "Writes OUT with an echo added to IN, as the editor's ECHO SOUND FILE does: every sample\n"
                  "gets the sample MS milliseconds earlier, times PERCENT / 100, added to it. The echoes\n"
                  "repeat, each echo echoing again (Infinite), or with --finite sound once. MS is raised\n"
                  "to 60 and lowered to the longest delay the dialog offers (400, or for an extended\n"
                  "mono lead 300, and 200 above 35000 Hz); PERCENT above 100 counts as 100. The echo\n"
                  "rings on into silence past a last piece shorter than the delay. The first 40 bytes\n"
                  "are carried over as the header, as the editor does.\n"
                  "With --mark-a and --mark-b only the block gets one echo (MS from 60 to 400, PERCENT\n"
                  "up to 999), as the block tool Echo does; a block shorter than twice the delay is\n"
                  "followed by the echo's tail.\n",
          .nothingReason = "the sound cannot be read",
          .blockToolCode = '5',
          .fromValues = EchoFromValues,
          .fromBlockToolText = EchoFromBlockToolText,
          .wholeSound = EchoOfSound,
          .block = EchoOfBlock,
      },
      {
          .id = OperationId::Pan,
          .name = "pan",
          .scope = OperationScope::WholeSound,
          .parameters = {{.name = "direction", .placeholder = "left-to-right|right-to-left",
                          .kind = ParameterKind::Word, .expects = "left-to-right or right-to-left (or L or R)",
                          .required = true, .words = "left-to-right|right-to-left"}},
          .summary = "move a stereo sound from one side to the other",
          .help = "Writes OUT with the stereo sound of IN moved from one channel to the other, as the\n"
                  "editor's Panning does: over the length of the sound the channel it leaves (the left\n"
                  "for left-to-right, L) fades from 1.0 to silence in ten steps while the other rises\n"
                  "from 0.1 to 1.1; samples are limited to 1..255. The first 40 bytes are carried over\n"
                  "as the header. A mono IN is refused.\n",
          .nothingReason = "the sound is mono: panning needs a stereo sound",
          .fromValues = PanFromValues,
          .wholeSound = PanOfSound,
      },
      {
          .id = OperationId::Vocals,
          .name = "vocals",
          .scope = OperationScope::WholeSound,
          .parameters = {},
          .summary = "remove what sounds in the centre of a stereo sound",
          .help = "Writes OUT as a mono sound made of IN's stereo sound with the voice removed, as the\n"
                  "editor's Vocals does: each sample is the right channel less the left, so whatever\n"
                  "was recorded equally in both (typically a singer in the centre) cancels. Samples are\n"
                  "limited to 1..255. OUT has a mono header at the rate of one channel of IN. A mono IN\n"
                  "is refused.\n",
          .nothingReason = "the sound is mono: removing vocals needs a stereo sound",
          .wholeSound = VocalsOfSound,
      },
      {
          .id = OperationId::Mono,
          .name = "mono",
          .scope = OperationScope::WholeSound,
          .parameters = {{.name = "channels", .placeholder = "mix|left|right", .kind = ParameterKind::Word,
                          .expects = "mix, left or right (or M, L or R)", .required = true,
                          .words = "mix|left|right"}},
          .summary = "turn a stereo sound into a mono one",
          .help = "Writes OUT as a mono sound made of IN's stereo sound, as the editor's Make Mono does:\n"
                  "mix adds the two channels (a sum, not an average, limited to 1..255), left or right\n"
                  "keeps that channel alone. OUT has a mono header at the rate of one channel of IN.\n"
                  "A mono IN is refused.\n",
          .nothingReason = "the sound is mono already",
          .fromValues = MonoFromValues,
          .wholeSound = MonoOfSound,
      },
      {
          .id = OperationId::Gate,
          .name = "gate",
          .scope = OperationScope::WholeSound,
          .parameters = {{.name = "threshold", .placeholder = "N", .kind = ParameterKind::WholeNumber,
                          .expects = kThresholdExpected, .required = true,
                          .most = kGateThresholdStep * kMostGatePositions}},
          .summary = "silence the quiet stretches of the sound",
          .help = "Writes OUT with every run of more than 200 quiet samples of IN set to silence (128),\n"
                  "as the editor's NOISE GATE does: a sample is quiet when it lies within N of 128 (N\n"
                  "from 3 to 36 in steps of 3, as the slider offers). Runs are judged within pieces of\n"
                  "16384 bytes; stereo samples one by one, so a quiet run must be quiet on both sides.\n"
                  "The first 40 bytes are carried over as the header.\n",
          .nothingReason = "the sound cannot be read",
          .fromValues = GateFromValues,
          .wholeSound = GateOfSound,
      },
      {
          .id = OperationId::Octave,
          .name = "octave",
          .scope = OperationScope::WholeSound,
          .parameters = {{.name = "volume", .placeholder = "PERCENT", .kind = ParameterKind::WholeNumber,
                          .expects = kOctaveVolumeExpected, .required = true, .most = kMostOctavePercent},
                         {.name = "up", .placeholder = "", .kind = ParameterKind::Switch, .expects = ""}},
          .summary = "add the sound an octave lower or higher",
          .help = "Writes OUT with IN's own sound one octave lower (or with --up higher) mixed in at\n"
                  "PERCENT (10 to 150), as the editor's OCTAVIA does: the sound is cut into chunks of\n"
                  "76 ms (at the header's rate), each stretched to twice its length or squeezed to half\n"
                  "by splicing its pieces with 100-byte crossfades, and added to the chunk. A last piece\n"
                  "of 150 samples or fewer (under 200 for the octave lower) is copied. Each channel of\n"
                  "a stereo sound is shifted on its own. The first 40 bytes are carried over as the\n"
                  "header.\n",
          .nothingReason = "the sound cannot be read",
          .fromValues = OctaveFromValues,
          .wholeSound = OctaveOfSound,
      },
      {
          .id = OperationId::Rate,
          .name = "rate",
          .scope = OperationScope::WholeSound,
          .parameters = {{.name = "new-rate", .placeholder = "HZ", .kind = ParameterKind::WholeNumber,
                          .expects = "a whole number of Hz from 4000 to 44100", .required = true, .most = 44100}},
          .summary = "resample the sound to a new sample rate",
          .help = "Writes OUT as IN resampled to HZ as the editor's Change Sample Rate does, so that\n"
                  "it sounds the same at the new rate: nearest samples in 4096-byte chunks, each from\n"
                  "its start again, with the step old rate / new rate as the time constant gives it.\n"
                  "HZ is 4000 to 23000 for a sound with a plain lead, to 44100 otherwise; an extended\n"
                  "mono lead below 23000 Hz becomes a plain one. Stereo moves by left-right pairs.\n"
                  "The first 40 bytes are carried over as the header, as the editor does.\n",
          .nothingReason = "--new-rate is above 23000 Hz, the most a sound with a plain lead takes",
          .fromValues = RateFromValues,
          .wholeSound = RateOfSound,
      },
      {
          .id = OperationId::Pitch,
          .name = "pitch",
          .scope = OperationScope::Either,
          .parameters = {{.name = "rate", .placeholder = "HZ", .kind = ParameterKind::WholeNumber,
                          .expects = "a whole number of Hz from 3000 to 44000", .most = 44000,
                          .appliesTo = OperationScope::WholeSound},
                         {.name = "pitch", .placeholder = "PERCENT", .kind = ParameterKind::SignedWholeNumber,
                          .expects = "one of -100, -75, -50, -25, +25, +50, +75, +100", .most = 100,
                          .appliesTo = OperationScope::Block}},
          .summary = "play the sound or a block faster or slower",
          .help = "On the whole sound, as the editor's Change Pitch does: every sample is kept and\n"
                  "only the rate in the header becomes HZ, so the sound plays faster or slower. HZ is\n"
                  "from 3000 (4000 for mono) to 22000, or to 44000 for mono sound with an extended lead.\n"
                  "With --mark-a and --mark-b, as the block tool Pitch does: in each 4096-byte chunk\n"
                  "of the block every 8th, 6th, 4th or 2nd sample is dropped (+25, +50, +75, +100) or\n"
                  "every sample, every 2nd, 3rd or 4th is written twice (-100, -75, -50, -25). A stereo\n"
                  "sound's left-right pairs count as one sample.\n",
          .nothingReason = "--rate is outside what this sound takes: from 3000 Hz (4000 for mono) to 22000 Hz,\n"
                           "or to 44000 Hz for mono sound with an extended lead",
          .blockToolCode = '4',
          .fromValues = PitchFromValues,
          .fromBlockToolText = PitchFromBlockToolText,
          .wholeSound = PitchOfSound,
          .block = PitchOfBlock,
      },
      {
          .id = OperationId::Accelerate,
          .name = "accelerate",
          .scope = OperationScope::Block,
          .parameters = {},
          .summary = "speed a block up more and more along it",
          .help = "Writes OUT as IN with the block resampled as the block tool Accelerate does: it runs\n"
                  "ever faster, up to one and a half times, and comes out shorter.\n" SPEED_STEP_HELP,
          .nothingReason = "nothing was changed",
          .blockToolCode = '7',
          .leastBlockBytes = 2,
          .block = AccelerateBlock,
      },
      {
          .id = OperationId::Decelerate,
          .name = "decelerate",
          .scope = OperationScope::Block,
          .parameters = {},
          .summary = "slow a block down more and more along it",
          .help = "Writes OUT as IN with the block resampled as the block tool Decelerate does: it runs\n"
                  "ever slower, down to half speed, and comes out longer.\n" SPEED_STEP_HELP,
          .nothingReason = "nothing was changed",
          .blockToolCode = '8',
          .leastBlockBytes = 2,
          .block = DecelerateBlock,
      },
      {
          .id = OperationId::Insert,
          .name = "insert",
          .scope = OperationScope::WholeSound,
          .parameters = {kOtherFileParameter, kPointParameter, kTimeParameter},
          .summary = "insert another sound at a point of the sound",
          .help = "Writes OUT as IN with the samples of OTHER put in at the point, as the editor's\n"
                  "Insert does. OTHER at another sample rate is resampled to IN's (nearest sample, in\n"
                  "chunks of 4096 bytes, by pairs in stereo); at the same rate it is copied unchanged.\n"
                  POINT_HELP OTHER_HELP,
          .nothingReason = "the other sound cannot be inserted",
          .wholeSound = InsertOfSound,
          .fromValuesForSound = InsertFromValues,
          .refusal = InsertRefusal,
      },
      {
          .id = OperationId::Mix,
          .name = "mix",
          .scope = OperationScope::WholeSound,
          .parameters = {kOtherFileParameter, kPointParameter, kTimeParameter,
                         {.name = "volume", .placeholder = "PERCENT", .kind = ParameterKind::WholeNumber,
                          .expects = "a whole number of percent from 10 to 200", .required = true,
                          .most = kMostMixPercent}},
          .summary = "mix another sound onto the sound from a point on",
          .help = "Writes OUT as IN with OTHER, times PERCENT / 100 (10 to 200), added to its samples\n"
                  "from the point on, as the editor's Mix In does; a sum is limited to 1..255. Past the\n"
                  "end of IN the rest of OTHER follows, scaled (rounded down); past the end of OTHER\n"
                  "IN goes on as it was. OTHER must have IN's sample rate.\n"
                  POINT_HELP OTHER_HELP,
          .nothingReason = "the other sound cannot be mixed in",
          .wholeSound = MixOfSound,
          .fromValuesForSound = MixFromValues,
          .refusal = MixRefusal,
      },
      {
          .id = OperationId::Silence,
          .name = "silence",
          .scope = OperationScope::WholeSound,
          .parameters = {kPointParameter, kTimeParameter,
                         {.name = "seconds", .placeholder = "S", .kind = ParameterKind::Seconds,
                          .expects = "a number of seconds from 0 to 9999", .required = true}},
          .summary = "insert seconds of silence at a point of the sound",
          .help = "Writes OUT as IN with S seconds of silence (bytes of 128, the rate times S rounded,\n"
                  "twice that in stereo) put in at the point, as the editor's Silence does.\n" POINT_HELP,
          .nothingReason = "the sound cannot be read",
          .wholeSound = SilenceOfSound,
          .fromValuesForSound = SilenceFromValues,
      },
  };
  return table;
}

}  // namespace

std::span<const Operation> Operations() { return Table(); }

const Operation& OperationOf(OperationId id) {
  const std::vector<Operation>& table = Table();
  return *std::find_if(table.begin(), table.end(), [id](const Operation& o) { return o.id == id; });
}

std::optional<OperationRequest> BlockToolRequest(const std::string& text) {
  if (text.empty()) return OperationRequest{&OperationOf(OperationId::Cut), {}};
  for (const Operation& operation : Table()) {
    if (operation.blockToolCode != text[0]) continue;
    OperationRequest request{&operation, {}};
    if (operation.fromBlockToolText) request.parameters = operation.fromBlockToolText(text);
    return request;
  }
  return std::nullopt;
}

EditOutcome RunOperation(const Operation& operation, const std::string& file, const std::optional<BlockMarks>& block,
                         const OperationParameters& parameters, Progress& progress) {
  if (!block) return operation.wholeSound ? operation.wholeSound(file, parameters, progress) : EditOutcome::Nothing;
  if (!operation.block && !operation.aroundBlock) return EditOutcome::Nothing;
  if (block->MarkB - block->MarkA < operation.leastBlockBytes) return EditOutcome::TooShort;
  if (operation.aroundBlock) return operation.aroundBlock(file, *block, parameters, progress);
  return RunBlockOperation(
      file, block->MarkA, block->MarkB,
      [&](int16_t input, int16_t output, int32_t markA, int32_t markB, Progress& p) {
        return operation.block(input, output, markA, markB, parameters, p);
      },
      progress);
}
