// The operation table's entries for the sample rate, pitch, acceleration, speed and echo.
#include "effects/operation_families.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "effects/accelerate.h"
#include "effects/echo.h"
#include "effects/pitch.h"
#include "effects/rate.h"
#include "effects/speed.h"

namespace {

// Speed: one of the slider's factors, 1.1 to 2.0.
std::optional<OperationParameters> SpeedFromValues(const ParameterValues& values, std::string& error) {
  // The given value is compared with each of the slider's factors within 0.001, so a parsed 1.3
  // matches the stored 1.3f. The stored factor, not the given value, is returned.
  if (values.count("speed")) {
    // std::get<float> relies on the value having been stored as a float, as the parameter's
    // Decimal kind declares.
    float given = std::get<float>(values.at("speed"));
    for (float factor : kSpeedFactors) {
      if (std::fabs(given - factor) < 0.001f) return SpeedChange{factor};
    }
  }
  // A missing --speed and one that matches no factor, such as 1.25 or 2.1, both end here with the
  // same message.
  error = "give --speed from 1.1 to 2.0 in steps of 0.1";
  return std::nullopt;
}

// Fast and Slow share one parser and differ only in the direction passed on. std::get throws
// std::bad_variant_access unless the parameters hold a SpeedChange.
EditOutcome FasterSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangeSpeed(file, std::get<SpeedChange>(parameters).Factor, SpeedDirection::Up, progress);
}

EditOutcome SlowerSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangeSpeed(file, std::get<SpeedChange>(parameters).Factor, SpeedDirection::Down, progress);
}

// Echo: a delay and a volume in percent, each at least 1; repeating unless --finite.
std::optional<OperationParameters> EchoFromValues(const ParameterValues& values, std::string& error) {
  // A missing value reads as 0, so leaving out --delay or --volume is refused just like giving 0.
  auto number = [&values](const char* name) {
    return values.count(name) ? std::get<int32_t>(values.at(name)) : 0;
  };
  if (number("delay") == 0 || number("volume") == 0) {
    error = "give --delay MS and --volume PERCENT, each 1 or more";
    return std::nullopt;
  }
  // The percent becomes a fraction, so 50 gives 0.5. The echo repeats unless --finite was given.
  return EchoSettings{number("delay"), float(number("volume")) / 100.0f, !values.count("finite")};
}

// "5", the milliseconds, "*", the volume: "5250*.5". Without the "*" there is no echo.
OperationParameters EchoFromBlockToolText(const std::string& text) {
  // The search starts after the leading code character. Default settings come back when there is
  // no star, and also when the star comes right after the code, which leaves no milliseconds.
  size_t star = text.find('*', 1);
  if (star == std::string::npos || star == 1) return EchoSettings{};
  // For "5250*.5" the milliseconds are the text between code and star, 250, and the volume is
  // everything after the star, 0.5. strtof gives 0 for text that does not start with a number.
  float milliseconds = std::strtof(text.substr(1, star - 1).c_str(), nullptr);
  float volume = std::strtof(text.substr(star + 1).c_str(), nullptr);
  // Infinite or NaN values, or a delay above a million in size, fall back to defaults. This keeps
  // the rounding into int32_t within range.
  if (!std::isfinite(milliseconds) || !std::isfinite(volume) || std::fabs(milliseconds) > 1e6f) return EchoSettings{};
  // The milliseconds are rounded to a whole number, and an echo parsed from block tool text never
  // repeats.
  return EchoSettings{int32_t(std::nearbyint(milliseconds)), volume, false};
}

// The whole-file echo gets all three settings, the repeating flag included.
EditOutcome EchoOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const EchoSettings& echo = std::get<EchoSettings>(parameters);
  return EchoSoundFile(file, echo.Milliseconds, echo.Volume, echo.Repeating, progress);
}

// The block form takes the same settings but passes no repeating flag on, so a block gets one echo
// whatever was asked.
bool EchoOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                 Progress& progress) {
  const EchoSettings& echo = std::get<EchoSettings>(parameters);
  return BlockEcho(echo.Milliseconds, echo.Volume, input, output, markA, markB, progress);
}

// A missing --new-rate reads as 0 and fails the lower bound. Only the lower bound is checked here;
// the upper one, which depends on the sound's lead, is not.
std::optional<OperationParameters> RateFromValues(const ParameterValues& values, std::string& error) {
  int32_t rate = values.count("new-rate") ? std::get<int32_t>(values.at("new-rate")) : 0;
  if (rate < kLowestNewRate) {
    error = "give --new-rate HZ, from 4000 to 23000 for a plain lead, to 44100 otherwise";
    return std::nullopt;
  }
  return RateChange{rate};
}

// Like every wholeSound function in this table, this one expects the variant built by its own
// entry's parser, so it must stay paired with RateFromValues.
EditOutcome RateOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangeSampleRate(file, std::get<RateChange>(parameters).NewRate, progress);
}

// The block tool's labels, -100 to +100 percent, for the step digits 1 to 4 and 6 to 9.
constexpr int32_t kPitchPercents[] = {-100, -75, -50, -25, 0, 25, 50, 75, 100};

std::optional<OperationParameters> PitchFromValues(const ParameterValues& values, std::string& error) {
  // --rate wins when both --rate and --pitch are given, and it fills only NewRate. The whole-sound
  // path reads only NewRate and the block path reads only Step.
  if (values.count("rate")) return PitchChange{.NewRate = std::get<int32_t>(values.at("rate"))};
  if (values.count("pitch")) {
    int32_t percent = std::get<int32_t>(values.at("pitch"));
    for (int32_t step = 1; step <= 9; step++) {
      // The step is the array position plus one, so -100 is step 1 and +100 is step 9. The percent
      // != 0 test turns down 0 at step 5, which leaves eight accepted percents.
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
  // The step is the second character of a two-character text when that character is a digit, so
  // "42" gives step 2, which is -75 percent. Any other text gives 5, the 0 percent entry.
  int32_t step = text.size() == 2 && text[1] >= '0' && text[1] <= '9' ? text[1] - '0' : 5;
  return PitchChange{.Step = step};
}

// Only NewRate reaches the whole-sound path, so a PitchChange made from --pitch alone arrives here
// with NewRate at its default.
EditOutcome PitchOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return ChangePitch(file, std::get<PitchChange>(parameters).NewRate, progress);
}

// Only Step reaches the block path, so a --rate request run on a block uses the default Step.
bool PitchOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                  Progress& progress) {
  return BlockPitch(std::get<PitchChange>(parameters).Step, input, output, markA, markB, progress);
}

// Accelerate and Decelerate take no parameters. The flag passed to BlockAccelerate alone picks
// speeding up (true) or slowing down (false).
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

// Fast and Slow take the same factor.
const OperationParameter kSpeedParameter = {.name = "speed", .placeholder = "F", .kind = ParameterKind::Decimal,
                                            .expects = "a factor from 1.1 to 2.0 in steps of 0.1", .required = true};

}  // namespace

// Appends seven entries after whatever the table already holds: fast, slow, echo, rate, pitch,
// accelerate and decelerate. Entries whose scope covers the whole sound give a parser for
// command-line values and a whole-sound function. Entries with a block tool code give a block
// function, and echo and pitch also give a parser for the block tool's text.
void AddTimeOperations(std::vector<Operation>& table) {
  // The Fast and Slow help texts restate the 76 ms and 32 ms chunks, the 100-byte crossfade and
  // the 300-byte tail limit used by ChangeSpeed, so a change to either side must be made to both.
  table.insert(table.end(), {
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
  });
}
