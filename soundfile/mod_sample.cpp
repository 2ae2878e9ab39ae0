/*
 * Lists a MOD module's non-empty samples and copies one of them into a mono VOC file.
 * ReadModModule gives each entry its offset within the run of samples, then shifts every entry by
 * one start found from the file length and the end of the pattern data. WriteModSample reopens the
 * module and writes the bytes the file holds for the entry, sign-flipped, between a VOC header and
 * its ending.
 */
#include "soundfile/mod_sample.h"

#include <algorithm>

#include "pc/dos.h"
#include "soundfile/import.h"
#include "soundfile/sound_stream.h"
#include "soundfile/voc.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int32_t kSongNameLength = 20;
constexpr int32_t kSampleHeaderLength = 30;
constexpr int32_t kSampleNameLength = 22;
constexpr int32_t kShownNameLength = 21;
// 20 + 31 x 30 + 2 + 128 = 1080, so the signature follows the order table of a module with 31
// headers.
constexpr int32_t kSignatureOffset = 1080;
constexpr int32_t kPatternLength = 1024;  // 64 rows of 4 channels of 4 bytes
constexpr int32_t kOrderCount = 128;

// The number as BASIC's number-to-text writes it: a blank for the sign of a positive one.
std::string NumberText(int64_t value) { return (value < 0 ? "" : " ") + std::to_string(value); }

int SampleHeaders(const Bytes& signature) {
  std::string text(signature.begin(), signature.end());
  return text == "M.K." || text == "FLT4" ? 31 : 15;
}

// Where the pattern data end: after the headers, the song length and restart bytes, the
// order table, and as many patterns as the highest order names.
int64_t PatternsEnd(SoundSource& in, int sampleHeaders) {
  // With 31 headers the order table starts at 20 + 930 + 2 = 952, and at 472 with 15; a highest
  // order of 5 puts the end of the patterns at 952 + 128 + 4 + 6 x 1024 = 7228.
  int64_t orders = kSongNameLength + int64_t(sampleHeaders) * kSampleHeaderLength + 2;
  Bytes table = in.Read(orders, kOrderCount);
  int highest = *std::max_element(table.begin(), table.end());
  return orders + kOrderCount + (sampleHeaders == 31 ? 4 : 0) + int64_t(highest + 1) * kPatternLength;
}

}  // namespace

std::string ModEntryText(const std::string& name, int entry, int32_t length) {
  std::string text = "  " + name.substr(0, std::min<size_t>(name.size(), kShownNameLength));
  // Shown bytes that are all blanks are numbered from 0 with NumberText's leading blank ("  Sample
  // # 0"), while all zero bytes give "  Sample #1".
  if (text == std::string(2 + kShownNameLength, ' ')) {
    text = "  Sample #" + NumberText(entry);
  } else if (text == "  " + std::string(kShownNameLength, '\0')) {
    text = "  Sample #" + std::to_string(entry + 1);
  }
  // The text is padded to 23 columns and the length right-aligned in 7, so a 64-byte sample's
  // length reads as five blanks and "64".
  if (text.size() < 23) text.resize(23, ' ');
  std::string bytes = NumberText(length);
  if (bytes.size() < 7) bytes.insert(0, 7 - bytes.size(), ' ');
  return text + bytes;
}

std::optional<ModModule> ReadModModule(const std::string& name) {
  int16_t handle = OpenForReading(name);
  if (handle == 0) return std::nullopt;
  SoundSource in(handle, std::max(HandleLength(handle), 0));
  ModModule module;
  module.sampleHeaders = SampleHeaders(in.Read(kSignatureOffset, 4));
  Bytes song = in.Read(0, kSongNameLength);
  module.songName.assign(song.begin(), song.end());

  int64_t total = 0;
  for (int i = 0; i < module.sampleHeaders; i++) {
    Bytes header = in.Read(kSongNameLength + int64_t(i) * kSampleHeaderLength, kSampleHeaderLength);
    // The word count is big-endian at bytes 22 and 23, then doubled: 0x12 0x34 gives 4660 words,
    // or 9320 bytes.
    int32_t length = 2 * int32_t(header[22] << 8 | header[23]);
    if (length == 0) continue;
    std::string sampleName(header.begin(), header.begin() + kSampleNameLength);
    module.entries.push_back({ModEntryText(sampleName, int(module.entries.size()), length), length, total});
    total += length;
  }
  // In a 100000-byte file holding 90000 sample bytes, with patterns ending at 7228, the start is
  // 10000; cut to 50000 bytes, the same module gives 7228.
  int64_t start = std::max(in.Length() - total, PatternsEnd(in, module.sampleHeaders));
  for (ModEntry& entry : module.entries) entry.position += start;
  CloseHandle(handle);
  return module;
}

ModCopy WriteModSample(const std::string& module, const ModEntry& entry, const std::string& output,
                       Progress& progress) {
  int16_t handle = OpenForReading(module);
  if (handle == 0) return ModCopy::Missing;
  SoundSource in(handle, std::max(HandleLength(handle), 0));
  // Position 40000 and length 20000 in a 50000-byte file copy 10000 bytes.
  int64_t count = std::clamp<int64_t>(in.Length() - entry.position, 0, entry.length);
  if (count == 0) {
    CloseHandle(handle);
    return ModCopy::Missing;
  }
  progress.Begin(kModNotice, int32_t(count));
  SoundTarget out(output);
  out.Write(VocHeaderBytes(kModRate, 1));
  // A progressBase equal to the entry's position makes the progress run from 0 to count.
  in.CopyTo(out, entry.position, count, progress, [](const Bytes& chunk) { return FlipSign8(chunk); },
            entry.position);
  EndImportedSound(out, 1);
  progress.End();
  CloseHandle(handle);
  if (out.Close()) return ModCopy::Written;
  pc::DosDelete(output);
  return ModCopy::WriteFailed;
}
