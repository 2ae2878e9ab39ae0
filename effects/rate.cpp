/*
 * ChangeSampleRate checks the new rate against the lead's limit and derives the 8-bit time
 * constant for it. It then hands the work to ProcessWholeFile with two callbacks: one rewrites the
 * header bytes, and the other resamples each chunk by a fixed step. For stereo, both rates are
 * doubled before K and the step are worked out, because the constant covers both channels.
 */
#include "effects/rate.h"

#include <optional>
#include <vector>

#include "effects/framework.h"
#include "soundfile/voc.h"

namespace {

// Bytes 0 to 25 (the file header) and 34 to 39 (the sound-data block's header).
std::vector<uint8_t> PlainLeadOf(const std::vector<uint8_t>& extended) {
  // The result is shorter than the extended lead, and its sound-block header follows the file
  // header directly.
  std::vector<uint8_t> plain(extended.begin(), extended.begin() + kVocHeaderSize);
  plain.insert(plain.end(), extended.begin() + kExtendedSoundBlockOffset, extended.begin() + kExtendedDataOffset);
  return plain;
}

}  // namespace

int32_t MostNewRate(int32_t fileTypeCode) {
  return fileTypeCode == kTypeVocPlain ? kPlainLeadMostRate : kHighestNewRate;
}

bool NewRateAccepted(int32_t fileTypeCode, int32_t newRate) {
  return newRate >= kLowestNewRate && newRate <= MostNewRate(fileTypeCode);
}

EditOutcome ChangeSampleRate(const std::string& currentFile, int32_t newRate, Progress& progress) {
  std::optional<std::vector<uint8_t>> header = ReadCarriedHeader(currentFile);
  if (!header) return EditOutcome::WriteFailed;
  int32_t type = QueryHeader(*header, kAskFileType);
  if (!NewRateAccepted(type, newRate)) return EditOutcome::Nothing;
  int32_t oldRate = QueryHeader(*header, kAskSampleRate);
  bool stereo = type == kTypeVocExtendedStereo;
  if (stereo) {
    newRate *= 2;
    oldRate *= 2;
  }
  // For example, 11025 Hz gives 1000000 / 11025 = 90 and K = 166.
  auto k = uint8_t(256 - 1000000 / newRate);
  float effective = 1000000.0f / float(256 - k);
  // Because K = 166 stands for 1000000 / 90 ≈ 11111 Hz, an old rate of 22050 gives a step of about
  // 1.98, not 2: the step matches what the card will play.
  float step = float(oldRate) / effective;

  auto changeHeader = [&](std::vector<uint8_t>& bytes) {
    if (type == kTypeVocPlain) {
      bytes[kPlainTimeConstantOffset] = k;
      return;
    }
    // The extended block's time constant: its high byte is the 8-bit one.
    bytes[kExtendedTimeConstant16Offset + 1] = k;
    bytes[kExtendedTimeConstantOffset] = k;
    // This is done last because it swaps in a shorter lead, while the offsets above refer to the
    // extended layout. At exactly 23000 Hz the extended lead stays.
    if (type == kTypeVocExtendedMono && newRate < kPlainLeadMostRate) bytes = PlainLeadOf(bytes);
  };
  int width = stereo ? 2 : 1;
  return ProcessWholeFile(
      currentFile, "   Adjusting Sample Rate   ", kResampleChunk,
      [step, width](std::vector<uint8_t>& bytes, int32_t) { bytes = ResampleFrames(bytes, step, width); }, progress,
      changeHeader);
}
