// The operation table's entries for panning, vocal removal, mono conversion, the noise gate and octave doubling.
#include "effects/operation_families.h"

#include <algorithm>
#include <string>

#include "effects/noise_gate.h"
#include "effects/octave.h"
#include "effects/pan.h"
#include "effects/stereo_to_mono.h"

namespace {

// Only the character 'L' selects left-to-right; any other character, such as 'R', gives
// right-to-left. A missing "direction" fills `error` and returns nothing, so no operation value is
// built.
std::optional<OperationParameters> PanFromValues(const ParameterValues& values, std::string& error) {
  if (!values.count("direction")) {
    error = "give --direction left-to-right or right-to-left";
    return std::nullopt;
  }
  // std::get throws std::bad_variant_access if the stored value for "direction" is not a char, so
  // this depends on the Word parameter being held as a single character.
  return PanDirection{std::get<char>(values.at("direction")) == 'L'};
}

// The std::get here only succeeds when `parameters` holds a PanDirection, so this must receive the
// value that PanFromValues built for the same entry.
EditOutcome PanOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return PanSound(file, std::get<PanDirection>(parameters).LeftToRight, progress);
}

// Vocal removal takes no parameters: the argument is ignored, and the table entry sets no
// fromValues.
EditOutcome VocalsOfSound(const std::string& file, const OperationParameters&, Progress& progress) {
  return StereoToMono(file, StereoToMonoMode::RemoveVocals, progress);
}

// 'L' and 'R' pick one channel; any other character, such as 'M' for mix, falls through to the
// default and gives Mix.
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

// Mix breaks out of the switch to the final return. A MonoChannels value outside the three cases
// also ends there, so it mixes as well.
EditOutcome MonoOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  switch (std::get<MonoChoice>(parameters).Channels) {
    case MonoChannels::Left: return StereoToMono(file, StereoToMonoMode::Left, progress);
    case MonoChannels::Right: return StereoToMono(file, StereoToMonoMode::Right, progress);
    case MonoChannels::Mix: break;
  }
  return StereoToMono(file, StereoToMonoMode::Mix, progress);
}

// Shared by the refusal message below and by the table entry's `expects` text, so the two always
// read alike.
const char* const kThresholdExpected = "a whole number from 3 to 36 in steps of 3";

// The gate: one of the slider's thresholds.
std::optional<OperationParameters> GateFromValues(const ParameterValues& values, std::string& error) {
  // A missing threshold becomes 0, which the test below refuses, so an absent value and a bad one
  // give the same message. Only the lower bound and the multiple are checked here. With a step of
  // 3, for example, 12 passes while 0, 2 and 13 are refused. The upper limit is given to the table
  // as `most`.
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

// A missing volume becomes 0 and is refused, like any value below the least percent. Only that
// lower bound is tested here; the upper one is the table entry's `most`.
std::optional<OperationParameters> OctaveFromValues(const ParameterValues& values, std::string& error) {
  int32_t percent = values.count("volume") ? std::get<int32_t>(values.at("volume")) : 0;
  if (percent < kLeastOctavePercent) {
    error = std::string("--volume is ") + kOctaveVolumeExpected;
    return std::nullopt;
  }
  // The percent becomes a fraction, so 75 gives a mix of 0.75. The direction is up whenever an
  // "up" key is present, whatever value it holds.
  return OctaveShift{float(percent) / 100.0f, values.count("up") != 0};
}

// The stored fraction and direction go to Octavia unchanged, so the caller must pass the
// OctaveShift built by OctaveFromValues.
EditOutcome OctaveOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const OctaveShift& shift = std::get<OctaveShift>(parameters);
  return Octavia(file, shift.Mix, shift.Up, progress);
}

}  // namespace

// Appends these five entries in order at the end of `table` and leaves the entries already in it
// untouched. Each entry pairs an optional fromValues, which checks the parsed values and builds
// the OperationParameters alternative, with the wholeSound function that reads that same
// alternative back. In C++20 the designated fields must keep the order in which Operation declares
// them. Vocals has no parameters and therefore no fromValues.
void AddChannelOperations(std::vector<Operation>& table) {
  table.insert(table.end(), {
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
  });
}
