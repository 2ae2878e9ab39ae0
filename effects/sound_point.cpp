/*
 * Reads a sound file's header to learn its kind, rate, packing and where its sample bytes start
 * and end, then uses those facts to place points in the samples and to judge whether a second
 * sound may be joined to the work sound. Read opens the file, reads the header bytes, takes the
 * length and closes the handle before any header query, so no caller holds an open file.
 * ReadPlacedSound and JoiningRefusal both go through Read, and BoundPoint and PointOfTime work
 * only on the PlacedSound it fills.
 */
#include "effects/sound_point.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "soundfile/voc.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

// As many bytes as the file-opening sequence reads to classify a file.
constexpr size_t kHeaderBytes = 2040;

const char* const kUnreadableText = "  The other sound cannot be read  ";
const char* const kNotVocText = "  The other sound is not an 8-bit VOC sound: open and save it first  ";
const char* const kPackedText = "  The other sound is packed: unpack it first  ";
const char* const kChannelsText = "  The sounds differ: one is stereo, the other mono  ";
const char* const kRateText = "  The sounds differ in sample rate: they cannot be mixed  ";

struct ReadSound {
  PlacedSound placed;
  bool readable = false;  // an 8-bit VOC sound with its lead whole
};

std::optional<ReadSound> Read(const std::string& file) {
  int16_t handle = OpenForReading(file);
  if (handle == 0) return std::nullopt;
  std::vector<uint8_t> header(kHeaderBytes, 0);
  ReadBytes(handle, header);
  int32_t length = HandleLength(handle);
  CloseFile(handle);
  ReadSound sound;
  PlacedSound& p = sound.placed;
  p.fileTypeCode = QueryHeader(header, kAskFileType);
  p.rate = QueryHeader(header, kAskSampleRate);
  p.packing = QueryHeader(header, kAskPacking);
  p.dataOffset = p.fileTypeCode == kTypeVocPlain ? kPlainDataOffset : kExtendedDataOffset;
  // Leaves out the lead and the one-byte terminator and never goes below 0, so a file no longer
  // than its lead plus terminator has no samples.
  p.dataLength = std::max(0, length - p.dataOffset - 1);
  p.playedRate = p.Stereo() ? float(RateFromTimeConstant(header[kExtendedTimeConstantOffset], false)) / 2.0f
                            : float(p.rate);
  // The placed facts are filled in either way; only JoiningRefusal looks at this flag.
  sound.readable = p.fileTypeCode <= kTypeVocExtendedStereo && length > p.dataOffset;
  return sound;
}

}  // namespace

bool PlacedSound::Stereo() const { return fileTypeCode == kTypeVocExtendedStereo; }

std::optional<PlacedSound> ReadPlacedSound(const std::string& file) {
  std::optional<ReadSound> sound = Read(file);
  if (!sound) return std::nullopt;
  return sound->placed;
}

// In stereo the low bit is cleared after clamping, so 7 becomes 6 and a point never falls between
// a left and a right byte.
int32_t BoundPoint(int32_t point, const PlacedSound& sound) {
  int32_t bounded = std::clamp(point, 0, sound.dataLength);
  if (sound.Stereo()) bounded -= bounded & 1;
  return bounded;
}

// At 11025 Hz mono, 0.5 s is 5512.5 frames, rounded to even as 5512 bytes. The clamp is done in
// double before the int conversion, so a huge or negative time cannot overflow it.
int32_t PointOfTime(float seconds, const PlacedSound& sound) {
  double frames = std::nearbyint(double(seconds) * double(sound.rate));
  double bytes = sound.Stereo() ? frames * 2.0 : frames;
  return BoundPoint(int32_t(std::clamp(bytes, 0.0, double(sound.dataLength))), sound);
}

// Only the other sound must be readable and unpacked; the work sound is just compared. The checks
// run in order, so the first one that fails picks the notice.
std::string JoiningRefusal(const std::string& work, const std::string& other, Joining joining) {
  std::optional<ReadSound> w = Read(work), o = Read(other);
  if (!w || !o) return kUnreadableText;
  if (!o->readable) return kNotVocText;
  if (o->placed.packing != 0) return kPackedText;
  if (w->placed.Stereo() != o->placed.Stereo()) return kChannelsText;
  if (joining == Joining::Mix && w->placed.rate != o->placed.rate) return kRateText;
  return "";
}
