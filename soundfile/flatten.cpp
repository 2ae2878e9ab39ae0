#include "soundfile/flatten.h"

#include <algorithm>

#include "soundfile/import.h"
#include "soundfile/sound_stream.h"
#include "soundfile/voc.h"
#include "util/directory_library.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

// As many bytes as the file-opening sequence reads to classify a file.
constexpr size_t kLayoutHeaderBytes = 2040;

uint8_t At(const std::vector<uint8_t>& bytes, size_t offset) {
  return offset < bytes.size() ? bytes[offset] : 0;
}

int32_t Length24(const std::vector<uint8_t>& bytes, size_t offset) {
  return int32_t(At(bytes, offset) | At(bytes, offset + 1) << 8 | At(bytes, offset + 2) << 16);
}

bool IsNewFormat(int32_t code) { return code >= kTypeNewMono8 && code <= kTypeNewStereo16; }

// Where the first sound block lies: past a repeat start right after the file header and
// past any text blocks.
int64_t FirstSoundBlock(SoundSource& in) {
  int64_t position = kVocFirstBlock;
  if (in.ByteAt(position) == kBlockRepeatStart) position += 6;
  while (position < in.Length() && in.ByteAt(position) == kBlockText)
    position += 4 + Length24(in.Read(position + 1, 3), 0);
  return position;
}

}  // namespace

FlattenResult CheckVocLayout(const std::vector<uint8_t>& header, int32_t fileLength, const std::string& name,
                             std::string& refusal) {
  int32_t code = QueryHeader(header, kAskFileType);
  if (code > kTypeVocExtendedStereo && code != kTypeNewMono16 && code != kTypeNewStereo16) {
    // New-format leads of 8 bits never come here unconverted; they count as compressed.
    refusal = EditRefusal(code, name);
    if (refusal.empty()) refusal = kCompressedNotice;
    return FlattenResult::Refused;
  }
  refusal.clear();
  bool plain = code == kTypeVocPlain;
  int64_t field = Length24(header, plain ? kPlainLengthOffset : kExtendedLengthOffset);
  int64_t counted = int64_t(fileLength) - (plain ? kPlainLengthBias : kExtendedLengthBias);
  // The length field has 24 bits: a one-block sound of 16 MB or more holds its length cut
  // to 24 bits there, which must not be taken for a file of several blocks.
  bool oneBlock = counted == field || (counted > 0xFFFFFF && (counted & 0xFFFFFF) == field);
  return oneBlock ? FlattenResult::Unchanged : FlattenResult::Converted;
}

FlattenResult FlattenVoc(int16_t source, int32_t fileLength, const std::string& target,
                         std::vector<uint8_t>& header, int32_t& fileTypeCode, Progress& progress,
                         const StopRequest& stopRequested) {
  SoundSource in(source, fileLength);
  int64_t position = FirstSoundBlock(in);

  std::vector<uint8_t> assembled = in.Read(0, kVocHeaderSize);
  std::vector<uint8_t> lead = in.Read(position, kExtendedDataOffset - kVocFirstBlock);
  assembled.insert(assembled.end(), lead.begin(), lead.end());
  int32_t code = QueryHeader(assembled, kAskFileType);
  bool plain = code == kTypeVocPlain;
  int leadSize = (plain ? kPlainDataOffset : kExtendedDataOffset) - kVocFirstBlock;
  // Only a sound-data block, alone or after an extended block, can lead the output.
  if (At(lead, plain ? 0 : leadSize - 6) != kBlockSoundData || code > kTypeVocExtendedStereo)
    return FlattenResult::Refused;

  SoundTarget out(target);
  if (!out.Ok()) return FlattenResult::WriteFailed;
  progress.Begin(kFlattenTitle, fileLength);
  assembled.resize(kVocHeaderSize + leadSize);
  out.Write(assembled);
  int32_t length = Length24(lead, leadSize - 5);
  int64_t running = position + leadSize;
  in.CopyTo(out, running, std::max(0, length - 2), progress);
  running += std::max(0, length - 2);

  // A block whose type and length are not all there ends the walk, as does a silence
  // block cut short: their missing bytes would only be guesses.
  while (running + 4 <= fileLength && out.Ok()) {
    if (stopRequested && stopRequested()) break;
    std::vector<uint8_t> block = in.Read(running, 6);
    int32_t blockLength = Length24(block, 1);
    bool walkEnds = false;
    switch (block[0]) {
      case kBlockSoundData:
        in.CopyTo(out, running + 6, std::max(0, blockLength - 2), progress);
        running += 4 + int64_t(blockLength);
        break;
      case kBlockSilence:
        if (running + 7 > fileLength) {
          walkEnds = true;
          break;
        }
        out.WriteFill(128, int64_t(block[4] | block[5] << 8) + 1);
        running += 7;
        break;
      case kBlockText: running += 4 + int64_t(blockLength); break;
      case kBlockRepeatStart: running += 6; break;
      case kBlockRepeatEnd: running += 4; break;
      case kBlockExtended: running += 8; break;
      // A new-format block inside the walk has samples the lead cannot describe; it ends
      // the walk like a continuation or a marker.
      default: walkEnds = true; break;
    }
    if (walkEnds) break;
  }
  out.Write({kBlockTerminator});
  progress.Update(fileLength);
  progress.End();
  if (!out.Close()) return FlattenResult::WriteFailed;
  header = assembled;
  fileTypeCode = code;
  return FlattenResult::Converted;
}

FlattenResult ConvertNewFormat(int16_t source, int32_t fileLength, const std::vector<uint8_t>& header,
                               const std::string& target, Progress& progress) {
  int32_t code = QueryHeader(header, kAskFileType);
  if (!IsNewFormat(code)) return FlattenResult::Refused;
  int channels = code == kTypeNewMono8 || code == kTypeNewMono16 ? 1 : 2;
  bool sixteenBits = code == kTypeNewMono16 || code == kTypeNewStereo16;

  std::vector<uint8_t> lead = VocHeaderBytes(QueryHeader(header, kAskSampleRate), channels);
  if (lead.empty()) return FlattenResult::Refused;
  SoundTarget out(target);
  if (!out.Ok()) return FlattenResult::WriteFailed;
  progress.Begin(kConvertTitle, fileLength);
  out.Write(lead);

  SoundSource in(source, fileLength);
  int64_t count = std::max(0, Length24(header, kPlainLengthOffset) - 12);
  SoundSource::Transform reduce;
  if (sixteenBits) reduce = [](const std::vector<uint8_t>& chunk) { return Convert16To8(chunk); };
  in.CopyTo(out, kNewFormatDataOffset, count, progress, reduce);
  // A terminator of its own, as an import writes: without it, finishing the file would take
  // the last sample for the terminator or, after a sample of 0, leave the file unterminated.
  EndImportedSound(out, channels);
  progress.End();
  return out.Close() ? FlattenResult::Converted : FlattenResult::WriteFailed;
}

FlattenResult OneLeadCopy(const std::string& source, const std::string& target, Progress& progress) {
  int16_t handle = OpenForReading(source);
  if (handle == 0) return FlattenResult::Unchanged;
  std::vector<uint8_t> header(kLayoutHeaderBytes, 0);
  ReadBytes(handle, header);
  int32_t length = HandleLength(handle);
  int32_t code = QueryHeader(header, kAskFileType);
  std::string ignored;
  FlattenResult result = FlattenResult::Unchanged;
  if (IsNewFormat(code)) {
    result = ConvertNewFormat(handle, length, header, target, progress);
  } else if (code <= kTypeVocExtendedStereo && length > kPlainDataOffset &&
             CheckVocLayout(header, length, source, ignored) == FlattenResult::Converted) {
    std::vector<uint8_t> lead = header;
    result = FlattenVoc(handle, length, target, lead, code, progress);
  }
  CloseFile(handle);
  if (result == FlattenResult::Converted && !FinishWorkFile(target)) result = FlattenResult::WriteFailed;
  if (result == FlattenResult::Converted || result == FlattenResult::Unchanged) return result;
  int16_t error;
  DeleteFiles(target, error);
  // A file that cannot be brought to one lead is left to the refusal of whoever reads it.
  return result == FlattenResult::WriteFailed ? result : FlattenResult::Unchanged;
}
