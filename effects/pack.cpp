#include "effects/pack.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "effects/framework.h"
#include "soundfile/adpcm.h"
#include "soundfile/adpcm_stretches.h"
#include "soundfile/voc.h"
#include "soundfile/work_files.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

// Unpacking reads this many code bytes at a time: 8192 samples a piece for 4 bits, about as
// many for the others.
int32_t CodeChunk(pc::AdpcmKind kind) { return kind == pc::AdpcmKind::FourBit ? 4096 : 2048; }

// Packing codes stretches of this many samples on threads of their own.
constexpr int32_t kPackStretch = 1 << 20;

// What packing and unpacking need to know of a sound: its lead as QueryHeader reads it and
// its length.
struct PackLead {
  int32_t fileTypeCode = 0;
  uint8_t packByte = 0;
  int32_t length = 0;
};

std::optional<PackLead> ReadPackLead(int16_t handle) {
  std::vector<uint8_t> header(size_t(kExtendedDataOffset), 0);
  SeekFile(handle, 0);
  ReadBytes(handle, header);
  int32_t length = HandleLength(handle);
  if (length < 0) return std::nullopt;
  return PackLead{QueryHeader(header, kAskFileType), header[kPlainPackingOffset], length};
}

std::optional<PackLead> ReadPackLead(const std::string& file) {
  int16_t handle = OpenForReading(file);
  if (handle == 0) return std::nullopt;
  std::optional<PackLead> lead = ReadPackLead(handle);
  CloseFile(handle);
  return lead;
}

std::string PackRefusalOf(const std::optional<PackLead>& lead) {
  if (!lead) return "the sound cannot be read";
  if (lead->fileTypeCode == kTypeVocExtendedStereo) return "only mono sound packs: make the stereo sound mono first";
  if (lead->fileTypeCode != kTypeVocPlain) return kRateTooHighText;
  if (lead->packByte != kPackNone) return "the sound is packed already";
  return "";
}

std::string UnpackRefusalOf(const std::optional<PackLead>& lead) {
  if (!lead) return "the sound cannot be read";
  if (lead->fileTypeCode != kTypeVocPlain || lead->packByte == kPackNone) return "the sound is not packed";
  if (!AdpcmKindOf(lead->packByte)) return kUnknownPackingText;
  return "";
}

// The input's 32-byte header with the pack byte set, written to the output.
bool WriteLead(int16_t input, int16_t output, uint8_t packByte) {
  std::vector<uint8_t> header(size_t(kPlainDataOffset), 0);
  SeekFile(input, 0);
  ReadBytes(input, header);
  header[kPlainPackingOffset] = packByte;
  return WriteAll(output, header);
}

// The reference sample, which leads the packed stream uncoded. Silence stands in for a
// short read, here and in every piece read below.
uint8_t ReadReference(int16_t input) {
  std::vector<uint8_t> reference(1, 128);
  ReadBytes(input, reference);
  return reference[0];
}

EditOutcome Finish(int16_t input, int16_t output, Progress& progress) {
  if (!WriteAll(output, {0})) return AbandonOutput(input, output, progress);
  CloseFile(input);
  if (!CloseWritten(output)) return AbandonOutput(-1, -1, progress);
  progress.End();
  return EditOutcome::Written;
}

}  // namespace

std::string PackRefusal(const std::string& currentFile) { return PackRefusalOf(ReadPackLead(currentFile)); }

std::string UnpackRefusal(const std::string& currentFile) { return UnpackRefusalOf(ReadPackLead(currentFile)); }

EditOutcome PackSound(const std::string& currentFile, uint8_t packByte, Progress& progress) {
  std::optional<pc::AdpcmKind> kind = AdpcmKindOf(packByte);
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::Nothing;
  std::optional<PackLead> lead = ReadPackLead(input);
  if (!kind || !PackRefusalOf(lead).empty()) {
    CloseFile(input);
    return EditOutcome::Nothing;
  }
  // The samples after the reference, up to the terminator.
  const int32_t total = lead->length - kPlainDataOffset - 2;
  if (total < 1) {
    CloseFile(input);
    return EditOutcome::TooShort;
  }
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(input, output, progress);
  if (!WriteLead(input, output, packByte)) return AbandonOutput(input, output, progress);
  uint8_t reference = ReadReference(input);
  if (!WriteAll(output, {reference})) return AbandonOutput(input, output, progress);

  progress.Begin(kPackingTitle, total);
  AdpcmEncoderState state = AdpcmEncoderFrom(reference);
  // The last samples of a piece are coded with the next piece, so that every code is
  // chosen with the samples after it in view. A piece is a stretch for each thread.
  constexpr size_t kKept = kAdpcmSearchDepth - 1;
  const int threads = AdpcmPackingThreads();
  std::vector<uint8_t> samples, piece, codes;
  for (int32_t read = 0; read < total;) {
    int32_t count = std::min(threads * kPackStretch, total - read);
    size_t kept = samples.size();
    samples.resize(kept + size_t(count), 128);
    piece.assign(size_t(count), 128);
    ReadBytes(input, piece);
    std::copy(piece.begin(), piece.end(), samples.begin() + std::ptrdiff_t(kept));
    read += count;
    size_t coded = read < total ? samples.size() - std::min(kKept, samples.size()) : samples.size();
    codes.clear();
    EncodeAdpcmInStretches(*kind, samples, coded, state, codes, threads, kPackStretch);
    if (read == total) FinishAdpcmCodes(*kind, state, codes);
    if (!WriteAll(output, codes)) return AbandonOutput(input, output, progress);
    samples.erase(samples.begin(), samples.begin() + std::ptrdiff_t(coded));
    progress.Update(read);
  }
  return Finish(input, output, progress);
}

EditOutcome UnpackSound(const std::string& currentFile, Progress& progress) {
  int16_t input = OpenForReading(currentFile);
  if (input == 0) return EditOutcome::Nothing;
  std::optional<PackLead> lead = ReadPackLead(input);
  if (!UnpackRefusalOf(lead).empty()) {
    CloseFile(input);
    return EditOutcome::Nothing;
  }
  pc::AdpcmKind kind = *AdpcmKindOf(lead->packByte);
  // The code bytes after the reference, up to the terminator.
  const int32_t total = lead->length - kPlainDataOffset - 2;
  if (total < 0) {
    CloseFile(input);
    return EditOutcome::TooShort;
  }
  int16_t output = CreateOutputFile();
  if (output < 0) return AbandonOutput(input, output, progress);
  if (!WriteLead(input, output, kPackNone)) return AbandonOutput(input, output, progress);
  uint8_t reference = ReadReference(input);
  if (!WriteAll(output, {reference})) return AbandonOutput(input, output, progress);

  progress.Begin(kUnpackingTitle, total);
  pc::AdpcmState state{reference, 0};
  std::vector<uint8_t> codes, samples;
  for (int32_t read = 0; read < total;) {
    codes.assign(size_t(std::min(CodeChunk(kind), total - read)), 0);
    ReadBytes(input, codes);
    samples.clear();
    DecodeAdpcm(kind, codes, state, samples);
    if (!WriteAll(output, samples)) return AbandonOutput(input, output, progress);
    read += int32_t(codes.size());
    progress.Update(read);
  }
  return Finish(input, output, progress);
}
