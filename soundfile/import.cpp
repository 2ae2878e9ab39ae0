#include "soundfile/import.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "pc/dos.h"
#include "soundfile/voc.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/text.h"

namespace {

// The first look at a RIFF or IFF file covers this many bytes.
constexpr int32_t kFirstLook = 1050;
constexpr int32_t kKindBytes = 26;
constexpr size_t kWidestNotice = 78;  // a notice window has a frame cell on each side
constexpr int32_t kWfsRate = 10000;
constexpr int32_t kIffDefaultRate = 10000;
constexpr int32_t kVoxRate = 6750;
constexpr int32_t kSignedRawRate = 8368;
constexpr int32_t kLowestImportRate = 3906;  // time constant 0
constexpr int32_t kHighestImportRate = 1000000;  // time constant 255

constexpr uint16_t kWavePcm = 1;
constexpr uint16_t kWaveExtensible = 0xFFFE;
// The sub-format GUID of extensible PCM.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

using Bytes = std::vector<uint8_t>;

bool StartsWith(const Bytes& bytes, std::string_view text) {
  return bytes.size() >= text.size() && std::equal(text.begin(), text.end(), bytes.begin(),
                                                   [](char c, uint8_t b) { return uint8_t(c) == b; });
}

uint8_t At(const Bytes& bytes, int64_t offset) {
  return offset >= 0 && uint64_t(offset) < bytes.size() ? bytes[size_t(offset)] : 0;
}
uint16_t Little16(const Bytes& b, int64_t at) { return uint16_t(At(b, at) | At(b, at + 1) << 8); }
uint32_t Little32(const Bytes& b, int64_t at) { return uint32_t(Little16(b, at)) | uint32_t(Little16(b, at + 2)) << 16; }
uint16_t Big16(const Bytes& b, int64_t at) { return uint16_t(At(b, at) << 8 | At(b, at + 1)); }
uint32_t Big32(const Bytes& b, int64_t at) { return uint32_t(Big16(b, at)) << 16 | Big16(b, at + 2); }

// The offset of the first occurrence of `text`, or -1.
int64_t Find(const Bytes& bytes, std::string_view text) {
  auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                        [](uint8_t b, char c) { return b == uint8_t(c); });
  return at == bytes.end() ? -1 : at - bytes.begin();
}

struct Chunk {
  int64_t body = -1;  // file offset of the chunk's body
  int64_t size = 0;   // as its header says
};

// Walks the chunks of a RIFF (little-endian sizes) or IFF (big-endian) file from `position`
// and returns the first chunk of each wanted id. The walk stops at the end of the file and
// at a header whose id is not text, which means the sizes have led it astray; every step
// moves on by at least 8 bytes, so it always ends.
std::map<std::string, Chunk> WalkChunks(SoundSource& in, int64_t position, bool bigEndian,
                                        const std::vector<std::string>& wanted) {
  std::map<std::string, Chunk> found;
  while (position + 8 <= in.Length() && found.size() < wanted.size()) {
    Bytes head = in.Read(position, 8);
    if (!std::all_of(head.begin(), head.begin() + 4, [](uint8_t c) { return c >= 32 && c < 127; })) break;
    std::string id(head.begin(), head.begin() + 4);
    int64_t size = bigEndian ? Big32(head, 4) : Little32(head, 4);
    if (std::find(wanted.begin(), wanted.end(), id) != wanted.end() && !found.count(id)) {
      found[id] = Chunk{position + 8, size};
    }
    position += 8 + size + (size & 1);
  }
  return found;
}

// How the sound of a source is copied.
struct Plan {
  int32_t rate = 0;
  int channels = 1;
  bool sixteenBits = false;
  bool flipSign = false;
  int64_t start = 0;
  int64_t count = 0;
  std::string notice;
};

// A plan, or the refusal that stands in its place.
struct Planned {
  std::optional<Plan> plan;
  ImportOutcome refusal;
};

Planned Refuse(std::string_view words, int alerts) {
  Planned p;
  p.refusal.notice = std::string(words);
  p.refusal.alerts = alerts;
  return p;
}

Planned Accept(const Plan& plan) {
  Planned p;
  p.plan = plan;
  return p;
}

// The data chunk's bytes, as many as the file holds.
int64_t ChunkCount(const SoundSource& in, const Chunk& chunk) {
  return std::clamp<int64_t>(in.Length() - chunk.body, 0, chunk.size);
}

bool IsPcm(const Bytes& format) {
  uint16_t tag = Little16(format, 8);
  if (tag == kWavePcm) return true;
  return tag == kWaveExtensible && std::equal(std::begin(kPcmSubFormat), std::end(kPcmSubFormat),
                                              format.begin() + 32);
}

// The format and data chunks are taken where the chunk walk finds them; a file whose
// chunk sizes do not lead to them falls back to the first "fmt" and "data" among its first
// 1050 bytes, the data then running to the end of the file.
Planned PlanWave(SoundSource& in) {
  std::map<std::string, Chunk> chunks = WalkChunks(in, 12, false, {"fmt ", "data"});
  Bytes look = in.Read(0, kFirstLook);
  int64_t formatAt = chunks.count("fmt ") ? chunks["fmt "].body - 8 : Find(look, "fmt");
  if (formatAt < 0) return Refuse(kWaveNoFormatNotice, 3);
  Bytes format = in.Read(formatAt, 48);
  if (format[22] == 4) return Refuse(kAdpcmWaveNotice, 3);
  int bits = Little16(format, 22);
  if (!IsPcm(format) || (bits != 8 && bits != 16)) return Refuse(kWaveFormatNotice, 3);
  int channels = Little16(format, 10);
  if (channels != 1 && channels != 2) return Refuse(kWaveChannelsNotice, 3);

  Plan plan;
  plan.rate = int32_t(std::min<uint32_t>(Little32(format, 12), INT32_MAX));
  plan.channels = channels;
  plan.sixteenBits = bits == 16;
  plan.notice = WaveNotice(channels, bits);
  if (chunks.count("data")) {
    plan.start = chunks["data"].body;
    plan.count = ChunkCount(in, chunks["data"]);
  } else {
    int64_t dataAt = Find(look, "data");
    if (dataAt < 0) return Refuse(kWaveNoDataNotice, 3);
    plan.start = dataAt + 8;
    plan.count = std::max<int64_t>(0, in.Length() - plan.start);
  }
  return Accept(plan);
}

// An 8SVX file's rate comes from its VHDR chunk (10000 Hz without one) and its samples are
// the BODY chunk's bytes. Without a BODY chunk the walk can find, the first "BODY" among the
// first 1050 bytes starts the samples when there is a VHDR, else they start at offset 1050;
// either way they run to the end of the file.
Planned PlanIff(SoundSource& in) {
  if (!StartsWith(in.Read(8, 4), "8SVX")) return Refuse(kIffTypeNotice, 3);
  std::map<std::string, Chunk> chunks = WalkChunks(in, 12, true, {"VHDR", "BODY"});
  Bytes look = in.Read(0, kFirstLook);
  int64_t header = chunks.count("VHDR") ? chunks["VHDR"].body - 8 : Find(look, "VHDR");

  Plan plan;
  plan.flipSign = true;
  plan.notice = std::string(kIffNotice);
  plan.rate = kIffDefaultRate;
  if (header >= 0) {
    Bytes vhdr = in.Read(header, 24);
    plan.rate = Big16(vhdr, 20);
    if (vhdr[23] != 0) return Refuse(kIffCompressedNotice, 3);
  }
  int64_t bodyAt = Find(look, "BODY");
  if (chunks.count("BODY")) {
    plan.start = chunks["BODY"].body;
    plan.count = ChunkCount(in, chunks["BODY"]);
    return Accept(plan);
  }
  plan.start = header >= 0 && bodyAt >= 0 ? bodyAt + 8 : kFirstLook;
  plan.count = std::max<int64_t>(0, in.Length() - plan.start);
  return Accept(plan);
}

// The raw kinds: a fixed header skipped, the rest of the file is sound.
Plan RawPlan(const SoundSource& in, int32_t rate, int64_t skip, bool flipSign, std::string_view notice) {
  Plan plan;
  plan.rate = rate;
  plan.start = skip;
  plan.count = std::max<int64_t>(0, in.Length() - skip);
  plan.flipSign = flipSign;
  plan.notice = std::string(notice);
  return plan;
}

bool RateHasTimeConstant(int32_t rate, int channels) {
  int64_t r = int64_t(rate) * channels;
  return r >= kLowestImportRate && r <= kHighestImportRate && !VocHeaderBytes(rate, channels).empty();
}

ImportOutcome Outcome(ImportStatus status) {
  ImportOutcome outcome;
  outcome.status = status;
  outcome.outputCreated = true;
  return outcome;
}

ImportOutcome Copy(SoundSource& in, const Plan& plan, const std::string& output, SoundTarget& out,
                   Progress& progress) {
  int64_t produced = plan.sixteenBits ? plan.count / 2 : plan.count;
  if (produced == 0) {
    ImportOutcome refusal = Outcome(ImportStatus::Refused);
    refusal.notice = std::string(kNoSoundNotice);
    refusal.alerts = 3;
    return refusal;
  }
  progress.Begin(plan.notice, int32_t(std::min<int64_t>(plan.count, INT32_MAX)));
  out.Write(VocHeaderBytes(plan.rate, plan.channels));
  SoundSource::Transform convert;
  if (plan.flipSign) convert = [](const Bytes& chunk) { return FlipSign8(chunk); };
  if (plan.sixteenBits) convert = [](const Bytes& chunk) { return Convert16To8(chunk); };
  in.CopyTo(out, plan.start, plan.count, progress, convert, plan.start);
  EndImportedSound(out, plan.channels);
  progress.End();
  if (out.Close()) return Outcome(ImportStatus::Imported);
  pc::DosDelete(output);
  ImportOutcome failed = Outcome(ImportStatus::Refused);
  failed.notice = std::string(kImportWriteNotice);
  failed.alerts = 1;
  return failed;
}

}  // namespace

ImportKind ImportKindOf(std::span<const uint8_t> firstBytes, const std::string& name) {
  Bytes first(firstBytes.begin(), firstBytes.end());
  if (StartsWith(first, kVocSignatureChecked)) return ImportKind::Mislabeled;
  if (StartsWith(first, "RIFF")) return ImportKind::Wave;
  if (StartsWith(first, "FORM")) return ImportKind::AmigaIff;
  if (StartsWith(first, "SOUND")) return ImportKind::Wfs;
  if (EndsWith(name, ".SND")) return ImportKind::Snd;
  if (EndsWith(name, ".VOX")) return ImportKind::Vox;
  if (EndsWith(name, ".NTI")) return ImportKind::Nti;
  if (EndsWith(name, ".SAM")) return ImportKind::Sam;
  if (EndsWith(name, ".MOD")) return ImportKind::Mod;
  return ImportKind::Unknown;
}

std::string ImportOutputName(const std::string& source, bool insertFlag) {
  if (!insertFlag) return "$$Edit.voc";
  size_t slash = source.rfind('\\');
  return (slash == std::string::npos ? "" : source.substr(0, slash + 1)) + "$$IMP";
}

std::string WriteProtectedNotice(const std::string& name) {
  const std::string words = " is WRITE PROTECTED  ";
  // A notice wider than the screen would lose its end; the file's own name then stands alone.
  bool fits = 2 + name.size() + words.size() <= kWidestNotice;
  return "  " + (fits ? name : name.substr(name.rfind('\\') + 1)) + words;
}

std::string WaveNotice(int channels, int bits) {
  return std::string("   Importing ") + (channels == 2 ? "Stereo" : "MONO") + (bits == 16 ? " 16bit" : " 8bit") +
         " WAVE File   ";
}

std::string RateNotice(int32_t rate) { return "  A Sample Rate of " + std::to_string(rate) + " Hz is NOT supported  "; }

std::string UnknownKindNotice(const std::string& name) {
  return "  " + name.substr(name.rfind('\\') + 1) + " is NOT a known sound file  ";
}

std::string CannotOpenNotice(const std::string& name) {
  return "  " + name.substr(name.rfind('\\') + 1) + " can NOT be opened  ";
}

void EndImportedSound(SoundTarget& out, int channels) {
  out.Write({kBlockTerminator});
  if (!out.Ok()) return;
  int32_t length = HandleLength(out.Handle());
  bool stereo = channels == 2;
  int32_t blockLength = length - (stereo ? kExtendedLengthBias : kPlainLengthBias);
  out.Patch(stereo ? kExtendedLengthOffset : kPlainLengthOffset,
            {uint8_t(blockLength), uint8_t(blockLength >> 8), uint8_t(blockLength >> 16)});
}

ImportOutcome ImportFile(const std::string& source, const std::string& output, const ImportQuestions& questions,
                         Progress& progress) {
  int16_t handle = OpenForReading(source);
  if (handle == 0) {
    ImportOutcome refusal;
    refusal.notice = CannotOpenNotice(source);
    refusal.alerts = 1;
    return refusal;
  }
  int32_t length = HandleLength(handle);
  if (length < 0) {
    CloseHandle(handle);
    return Refuse(TooLargeNotice(source.substr(source.rfind('\\') + 1)), 1).refusal;
  }
  SoundSource in(handle, length);
  ImportKind kind = ImportKindOf(in.Read(0, kKindBytes), source);
  if (kind == ImportKind::Mislabeled) {
    CloseHandle(handle);
    ImportOutcome refusal;
    refusal.notice = std::string(kMislabeledNotice);
    refusal.alerts = 3;
    return refusal;
  }
  pc::DosDelete(output);
  auto out = std::make_unique<SoundTarget>(output);

  Planned planned;
  switch (kind) {
    case ImportKind::Wave: planned = PlanWave(in); break;
    case ImportKind::AmigaIff: planned = PlanIff(in); break;
    case ImportKind::Wfs: planned = Accept(RawPlan(in, kWfsRate, 128, false, kWfsNotice)); break;
    case ImportKind::Snd: {
      std::optional<int32_t> rate = questions.sndRate ? questions.sndRate() : std::nullopt;
      if (!rate) {
        CloseHandle(handle);
        return Outcome(ImportStatus::Cancelled);
      }
      planned = Accept(RawPlan(in, *rate, 16, false, kSndNotice));
      break;
    }
    case ImportKind::Vox: planned = Accept(RawPlan(in, kVoxRate, 32, false, kVoxNotice)); break;
    case ImportKind::Nti: planned = Accept(RawPlan(in, kSignedRawRate, 0, true, kNtiNotice)); break;
    case ImportKind::Sam: planned = Accept(RawPlan(in, kSignedRawRate, 0, true, kSamNotice)); break;
    case ImportKind::Mod: {
      CloseHandle(handle);
      out.reset();
      bool written = questions.modSample && questions.modSample(source, output);
      return Outcome(written ? ImportStatus::Imported : ImportStatus::Cancelled);
    }
    default: planned = Refuse(UnknownKindNotice(source), 1); break;
  }
  if (planned.plan && !RateHasTimeConstant(planned.plan->rate, planned.plan->channels)) {
    planned = Refuse(RateNotice(planned.plan->rate), 3);
  }
  ImportOutcome outcome;
  if (planned.plan) {
    outcome = Copy(in, *planned.plan, output, *out, progress);
  } else {
    outcome = planned.refusal;
    outcome.outputCreated = true;
  }
  CloseHandle(handle);
  return outcome;
}
