// The operation table's entries for another sound inserted or mixed in, and silence inserted.
#include "effects/operation_families.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "effects/insert.h"
#include "effects/mix.h"
#include "effects/silence.h"
#include "effects/sound_point.h"

namespace {

// Insert, mix and insert silence: the point, given as a file offset of the sound (--point)
// or a time into it (--time), as the count of its sample bytes before it; a point beyond
// the samples is refused.
std::optional<int32_t> PointFromValues(const ParameterValues& values, const std::string& file, std::string& error) {
  // The sound is read first because both kinds of point are checked against its lead and its
  // sample length.
  std::optional<PlacedSound> sound = ReadPlacedSound(file);
  if (!sound) {
    error = "the sound cannot be read";
    return std::nullopt;
  }
  bool offset = values.count("point"), time = values.count("time");
  // Giving neither --point nor --time is refused, and so is giving both; exactly one must be
  // given.
  if (offset == time) {
    error = "give the point with --point OFFSET or with --time SECONDS";
    return std::nullopt;
  }
  if (offset) {
    int32_t given = std::get<int32_t>(values.at("point"));
    int32_t first = sound->dataOffset, last = sound->dataOffset + sound->dataLength;
    // The end of the samples is allowed, so the insert or mix can start right after the last
    // sample. Example: a plain lead (samples from 32) with 1000 sample bytes accepts 32 to 1032.
    // --point 532 becomes 500 sample bytes before the point, and BoundPoint then takes it to a
    // pair in stereo, as POINT_HELP says.
    if (given < first || given > last) {
      error = "--point is a file offset from " + std::to_string(first) + " (the first sample) to " +
              std::to_string(last) + " (the end of the samples)";
      return std::nullopt;
    }
    return BoundPoint(given - first, *sound);
  }
  float seconds = std::get<float>(values.at("time"));
  // A time counts frames: pairs in stereo, bytes in mono.
  int32_t frames = sound->Stereo() ? sound->dataLength / 2 : sound->dataLength;
  // This value is used only in the message; a rate of 0 gives 0 seconds.
  double most = sound->rate > 0 ? double(frames) / sound->rate : 0.0;
  // Half a frame of slack lets a time that rounds to the end be accepted. Example: at rate 11025
  // with 11025 frames, 1.00004 s gives about 11025.44, which is not above 11025.5, so it passes.
  // With a rate of 0 the product is 0 and this check never refuses.
  if (double(seconds) * sound->rate > frames + 0.5) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", most);
    error = std::string("--time is at most ") + text + " seconds, the length of the sound";
    return std::nullopt;
  }
  // The conversion from seconds to a count of sample bytes is left to PointOfTime.
  return PointOfTime(seconds, *sound);
}

// Callers take an empty name as a refusal; the error text is set only when --file is absent.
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
  // Insert fills Volume with 1.0, which InsertOfSound does not pass on.
  return OtherSound{other, *point, 1.0f};
}

std::optional<OperationParameters> MixFromValues(const ParameterValues& values, const std::string& file,
                                                 std::string& error) {
  std::string other = OtherSoundFile(values, error);
  if (other.empty()) return std::nullopt;
  // A missing --volume is taken as 0 and goes through the same range check as a given one.
  int32_t percent = values.count("volume") ? std::get<int32_t>(values.at("volume")) : 0;
  if (percent < kLeastMixPercent || percent > kMostMixPercent) {
    error = "give --volume PERCENT from 10 to 200";
    return std::nullopt;
  }
  std::optional<int32_t> point = PointFromValues(values, file, error);
  if (!point) return std::nullopt;
  // The percentage becomes a factor: 150 gives 1.5.
  return OtherSound{other, *point, float(percent) / 100.0f};
}

std::optional<OperationParameters> SilenceFromValues(const ParameterValues& values, const std::string& file,
                                                     std::string& error) {
  // A missing --seconds becomes -1, which the check below refuses; 0 seconds is accepted.
  float seconds = values.count("seconds") ? std::get<float>(values.at("seconds")) : -1.0f;
  if (seconds < 0.0f || seconds > kMostSilenceSeconds) {
    error = "give --seconds S from 0 to 9999";
    return std::nullopt;
  }
  // The seconds are checked before the point, so a bad length is the error reported even when the
  // point is also wrong.
  std::optional<int32_t> point = PointFromValues(values, file, error);
  if (!point) return std::nullopt;
  return SilenceInsert{*point, seconds};
}

std::string InsertRefusal(const std::string& file, const OperationParameters& parameters) {
  // This is the same JoiningRefusal check that InsertSound makes itself. There a refusal only
  // yields Nothing; here it gives the text.
  return JoiningRefusal(file, std::get<OtherSound>(parameters).File, Joining::Insert);
}

std::string MixRefusal(const std::string& file, const OperationParameters& parameters) {
  return JoiningRefusal(file, std::get<OtherSound>(parameters).File, Joining::Mix);
}

EditOutcome InsertOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  // std::get throws bad_variant_access when the parameters hold another alternative; the table
  // pairs this entry with InsertFromValues, which makes an OtherSound.
  const OtherSound& other = std::get<OtherSound>(parameters);
  return InsertSound(file, other.File, other.Point, progress);
}

EditOutcome MixOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const OtherSound& other = std::get<OtherSound>(parameters);
  return MixSound(file, other.File, other.Point, other.Volume, progress);
}

EditOutcome SilenceOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  const SilenceInsert& silence = std::get<SilenceInsert>(parameters);
  // Silence has no refusal entry in the table. InsertSilence gets the point already counted in
  // sample bytes.
  return InsertSilence(file, silence.Point, silence.Seconds, progress);
}

// The upper bound here is only the type's limit. The real range depends on the sound's lead and
// length and is checked in PointFromValues.
const OperationParameter kPointParameter = {.name = "point", .placeholder = "OFFSET",
                                            .kind = ParameterKind::WholeNumber,
                                            .expects = "a file offset: a whole number from 0",
                                            .most = std::numeric_limits<int32_t>::max()};
// There is no range here because PointFromValues compares the time with the sound's length.
const OperationParameter kTimeParameter = {.name = "time", .placeholder = "SECONDS", .kind = ParameterKind::Seconds,
                                           .expects = "a number of seconds, such as 1.5"};
// This parameter is required and comes first in both entries that take another sound.
const OperationParameter kOtherFileParameter = {.name = "file", .placeholder = "OTHER",
                                                .kind = ParameterKind::SoundFile,
                                                .expects = "a sound file", .required = true};
// Said in the help of insert, mix and silence.
#define POINT_HELP                                                                           \
    "The point is a file offset of IN (--point OFFSET, from the first sample to the end of\n"  \
    "the samples; a plain lead's samples start at 32, an extended one's at 40) or a time\n"    \
    "into it (--time SECONDS); in stereo sound it goes to the pair at or before it.\n"
// This help is appended to insert and mix only, since silence takes no other sound.
#define OTHER_HELP                                                                           \
    "OTHER may be a VOC file (one of several blocks or with a new-format lead is brought\n"  \
    "to one block first, as 'flatten' does) or any other file 'import' converts (a WAV\n"   \
    "file, for example), which is imported first; a raw .SND file or a MOD module is\n"     \
    "imported with 'import' beforehand. Its samples are taken from the end of its own\n"    \
    "lead. A stereo sound and a mono one are refused together, and so is packed sound.\n"

}  // namespace

void AddJoiningOperations(std::vector<Operation>& table) {
  // Appends three whole-sound entries in the order insert, mix, silence. Insert and mix share the
  // file, point and time parameters; they differ in their refusal kind and in mix's required
  // volume. None of the three has a block tool code. Each reads its values through
  // fromValuesForSound because the point is checked against the sound.
  table.insert(table.end(), {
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
  });
}
