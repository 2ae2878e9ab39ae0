// The operation table's entries for volume, fade, mute and cut.
#include "effects/operation_families.h"

#include <algorithm>
#include <string>

#include "effects/fade.h"
#include "effects/framework.h"
#include "effects/mute.h"
#include "effects/volume.h"

namespace {

// Volume: a direction letter and a percentage, or the factor they make.
std::optional<OperationParameters> VolumeFromValues(const ParameterValues& values, std::string& error) {
  // Both values are required; a direction alone or a percentage alone is refused.
  if (!values.count("direction") || !values.count("volume")) {
    error = "give --direction I or D and --volume PERCENT";
    return std::nullopt;
  }
  // Whenever VolumeFactor gives nothing, the error names a decrease that is not below 100 percent.
  // By the help, an increase of 50 gives 1.5 and a decrease of 40 gives 0.4.
  std::optional<float> factor = VolumeFactor(std::get<char>(values.at("direction")), std::get<int32_t>(values.at("volume")));
  if (!factor) {
    error = "a decrease must be below 100 percent";
    return std::nullopt;
  }
  return VolumeChange{*factor};
}

// The block tool's text goes straight to BlockVolumeFactor, with no path for an error.
OperationParameters VolumeFromBlockToolText(const std::string& text) { return VolumeChange{BlockVolumeFactor(text)}; }

EditOutcome VolumeOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return AdjustVolume(file, std::get<VolumeChange>(parameters).Factor, progress);
}

// The block path gets the same factor as the whole-sound path, however the factor was made.
bool VolumeOfBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters& parameters,
                   Progress& progress) {
  return BlockVolume(std::get<VolumeChange>(parameters).Factor, input, output, markA, markB, progress);
}

std::optional<OperationParameters> FadeFromValues(const ParameterValues& values, std::string& error) {
  // An absent --in or --out counts as 0 seconds, which means no fade on that side.
  auto seconds = [&values](const char* name) {
    return values.count(name) ? std::get<float>(values.at(name)) : 0.0f;
  };
  FadeTimes times{seconds("in"), seconds("out")};
  // Both at 0 is refused, because the operation would change nothing.
  if (times.InSeconds == 0.0f && times.OutSeconds == 0.0f) {
    error = "give a fade longer than 0 seconds with --in or --out";
    return std::nullopt;
  }
  return times;
}

// Each fade at most half the sound, as the dialog allows.
EditOutcome FadeOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  // FadeMostSeconds gives nothing when the file cannot be read, and the operation then ends with
  // no file written.
  std::optional<float> most = FadeMostSeconds(file);
  if (!most) return EditOutcome::Nothing;
  const FadeTimes& times = std::get<FadeTimes>(parameters);
  // Each fade is limited on its own. Example: for a sound of 4 seconds the limit is 2, so --in 3
  // becomes 2 while --out 1.5 stays as it is.
  return FadeSound(file, std::min(times.InSeconds, *most), std::min(times.OutSeconds, *most), progress);
}

// Mute takes no parameters, so they are ignored.
bool MuteBlock(int16_t input, int16_t output, int32_t markA, int32_t markB, const OperationParameters&,
               Progress& progress) {
  return BlockMute(input, output, markA, markB, progress);
}

// A cut replaces the block with nothing: the block driver copies what lies around it.
bool CutBlock(int16_t, int16_t, int32_t, int32_t, const OperationParameters&, Progress&) { return true; }

}  // namespace

void AddLoudnessOperations(std::vector<Operation>& table) {
  // Appends four entries: volume for the whole sound or a block (block tool '6'), fade for the
  // whole sound only, mute for a block (block tool '2'), and cut for a block with no block tool
  // code. Volume is the only entry with both a whole-sound function and a block function, and the
  // only one that reads block tool text.
  table.insert(table.end(), {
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
  });
}
