// Random mutations of well-formed sound files, fed to the import of every kind and to the
// flattening of multi-block VOC files. Nothing may crash, hang, or read or write out of
// bounds (the sanitizer build checks that), and whatever is written must be a complete
// VOC file. The default run is short; TONMELD_FUZZ_ITERATIONS asks for a longer one and
// TONMELD_FUZZ_SEED for another sequence. A failing input is kept in the temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "import_fixtures.h"
#include "soundfile/flatten.h"
#include "soundfile/import.h"
#include "soundfile/mod_sample.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "work_fixture.h"

namespace {

using namespace import_fixture;
using namespace voc_fixture;

// A well-formed file and the name it is written under. The name's extension picks the import kind,
// and .VOC names go to flattening instead.
struct Seed {
  std::string name;
  Bytes bytes;
};

// One seed for each kind the import or the flattening handles: WAVE in plain, chunk-padded and
// extensible forms, IFF, WFS, the raw kinds, two modules and two VOC layouts.
std::vector<Seed> Seeds() {
  // 31 sample headers go with the M.K. tag, and the older module below has 15 headers and no tag.
  std::vector<Bytes> modHeaders(31, ModSampleHeader("", 0));
  modHeaders[0] = ModSampleHeader("bass", 40);
  modHeaders[3] = ModSampleHeader("", 0x8001);
  std::vector<Bytes> oldHeaders(15, ModSampleHeader(std::string(22, ' '), 0));
  oldHeaders[1] = ModSampleHeader("snare", 20);
  return {
      {"W8.WAV", Wave(1, 11025, 8, Ramp(300))},
      {"W16.WAV", Riff({RiffChunk("LIST", Bytes(1200, 'i')), RiffChunk("fmt ", Format(1, 2, 22050, 16)),
                        RiffChunk("data", Ramp(601)), RiffChunk("id3 ", Bytes(9, 1))})},
      {"WX.WAV", Riff({RiffChunk("fmt ", ExtensibleFormat(2, 44100, 16, kPcmGuid)), RiffChunk("data", Ramp(400))})},
      {"A.IFF", Iff({IffChunk("ANNO", Bytes(33, 'a')), IffChunk("VHDR", Vhdr(8363)), IffChunk("BODY", Ramp(300))})},
      {"A.WFS", Join({AsBytes("SOUND"), Ramp(400)})},
      {"A.SND", Ramp(100)},
      {"A.VOX", Ramp(100)},
      {"A.SAM", Ramp(100)},
      {"A.NTI", Ramp(100)},
      {"SONG.MOD", Module("song", modHeaders, "M.K.", 2, Ramp(200))},
      {"OLD.MOD", Module("old", oldHeaders, "", 1, Ramp(40))},
      {"MULTI.VOC", Join({FileHeader(), Text("hi"), Sound(166, Ramp(50)), Silence(20, 166), RepeatStart(2),
                          Sound(166, Ramp(30)), RepeatEnd(), Extended(200, 1), Sound(166, Ramp(10)), {0}})},
      {"NEW.VOC", Join({FileHeader(), NewFormat(22050, 16, 2, 4, Ramp(64)), {0}})},
  };
}

// Edge values for bytes and 4-byte fields: 0, 1 and 4, the 8-, 16- and 32-bit signed and unsigned
// limits, and 1050, the reach the import tests give to the search for data.
const uint32_t kInteresting[] = {0, 1, 4, 0x7F, 0x80, 0xFF, 1050, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};

Bytes Mutate(Bytes bytes, std::mt19937& random) {
  // pick(0) gives 0, so an emptied input never takes a remainder by zero.
  auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(random() % n); };
  // One to four mutations, each of one of seven kinds chosen at random.
  int mutations = 1 + int(random() % 4);
  for (int m = 0; m < mutations; m++) {
    switch (random() % 7) {
      case 0:
        if (!bytes.empty()) bytes[pick(bytes.size())] ^= uint8_t(1 << (random() % 8));
        break;
      case 1:
        if (!bytes.empty()) bytes[pick(bytes.size())] = uint8_t(kInteresting[pick(std::size(kInteresting))]);
        break;
      case 2:  // a size or count field
        if (bytes.size() >= 4) {
          size_t at = pick(bytes.size() - 3);
          uint32_t value = kInteresting[pick(std::size(kInteresting))];
          // Half the time the field instead holds the number of bytes left from its own position,
          // give or take one. With 100 bytes and the field at 40 that is 59, 60 or 61: a size
          // ending just short of, at, or past the end.
          if (random() % 2) value = uint32_t(bytes.size() - at + (random() % 3) - 1);
          // Written little- or big-endian at random, since WAVE and VOC fields are little-endian
          // and IFF fields big-endian.
          Bytes field = random() % 2 ? Little(value, 4) : Big(value, 4);
          std::copy(field.begin(), field.end(), bytes.begin() + long(at));
        }
        break;
      // Truncates to anything from 0 bytes up to the full length.
      case 3: bytes.resize(pick(bytes.size() + 1)); break;
      case 4: {
        size_t at = pick(bytes.size() + 1);
        // Inserts a run of 1 to 64 copies of a single random byte.
        bytes.insert(bytes.begin() + long(at), pick(64) + 1, uint8_t(random()));
        break;
      }
      case 5:
        if (!bytes.empty()) {
          size_t at = pick(bytes.size());
          // Erases up to 64 bytes, clamped at the end of the input.
          bytes.erase(bytes.begin() + long(at), bytes.begin() + long(std::min(bytes.size(), at + pick(64) + 1)));
        }
        break;
      default:
        // Appends 0 to 99 random bytes.
        for (size_t n = pick(100); n > 0; n--) bytes.push_back(uint8_t(random()));
        break;
    }
  }
  return bytes;
}

// A little-endian 24-bit value, the width of a VOC block length field.
uint32_t Length24(const Bytes& bytes, size_t at) { return uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16); }

// Empty when `voc` is a complete VOC file of the editor's shape, else what is wrong.
std::string VocFault(const Bytes& voc, size_t sourceLength) {
  // Checks in order: room for the plain header and a terminator, a plain or extended-stereo type,
  // a stereo header that fits, a final 0, a length field that matches, and no more bytes than the
  // source could supply.
  if (voc.size() < size_t(kPlainDataOffset) + 1) return "shorter than a header";
  int32_t code = QueryHeader(voc, kAskFileType);
  if (code != kTypeVocPlain && code != kTypeVocExtendedStereo) return "type " + std::to_string(code);
  bool plain = code == kTypeVocPlain;
  if (!plain && voc.size() < size_t(kExtendedDataOffset) + 1) return "stereo header cut short";
  if (voc.back() != 0) return "no terminator";
  // The expected block length is the file size less the header's bias, wrapped to 24 bits as the
  // field holds it.
  uint32_t expected = uint32_t(voc.size() - (plain ? kPlainLengthBias : kExtendedLengthBias)) & 0xFFFFFF;
  if (Length24(voc, plain ? kPlainLengthOffset : kExtendedLengthOffset) != expected) return "wrong block length";
  // The output may exceed the source's length by at most a stereo header and a terminator.
  if (voc.size() > sourceLength + kExtendedDataOffset + 1) return "more samples than the source has bytes";
  return "";
}

// Each iteration writes one input under its seed's name and removes the last output. It then
// flattens the input (VOC names) or imports it, and returns a description of any fault for the
// test to collect.
class ImportFuzz : public CoreWorkFileTest {
 protected:
  // Runs the one input and returns what is wrong with the result, or "".
  std::string Run(const Seed& seed, const Bytes& input, std::mt19937& random) {
    Put(seed.name, input);
    // Removed first, so a refusal is not judged by an earlier run's output.
    if (Has(kOutput)) fs::remove(Host(kOutput));
    std::string source = "C:\\" + seed.name;
    if (seed.name.ends_with(".VOC")) return Flatten(source, input.size());

    ImportQuestions questions;
    // Every .SND import is answered with 8000.
    questions.sndRate = [] { return std::optional<int32_t>(8000); };
    // Chooses a module entry with the same generator, so the seed fixes the whole run; entries
    // without a position or length are declined as a cancel.
    questions.modSample = [&](const std::string& module, const std::string& output) {
      std::optional<ModModule> read = ReadModModule(module);
      if (!read || read->entries.empty()) return false;
      const ModEntry& entry = read->entries[random() % read->entries.size()];
      if (entry.position < 0 || entry.length <= 0) return false;
      NoProgress none;
      return WriteModSample(module, entry, output, none) == ModCopy::Written;
    };
    NoProgress progress;
    ImportOutcome outcome = ImportFile(source, kOutput, questions, progress);
    if (outcome.status == ImportStatus::Imported) {
      // An accepted import must leave a complete VOC file no larger than the source allows.
      std::string fault = VocFault(Get(kOutput), input.size());
      return fault.empty() ? "" : "import: " + fault;
    }
    // A refusal must carry a notice and leave no sound; an empty output may remain.
    if (outcome.status == ImportStatus::Refused && outcome.notice.empty()) return "a refusal without words";
    if (Has(kOutput) && !Get(kOutput).empty()) return "a refusal left sound behind";
    return "";
  }

  std::string Flatten(const std::string& source, size_t length) {
    int16_t handle = OpenForReading(source);
    if (handle == 0) return "cannot open the input";
    Bytes header(kExtendedDataOffset, 0);
    ReadBytes(handle, header);
    NoProgress progress;
    std::vector<uint8_t> flatHeader;
    int32_t code = 0;
    FlattenResult result = FlattenVoc(handle, int32_t(length), kOutput, flatHeader, code, progress);
    std::string fault;
    if (result == FlattenResult::Converted) {
      Bytes out = Get(kOutput);
      // A conversion must leave at least the reported header and a terminator, and must begin with
      // that header.
      if (out.size() < flatHeader.size() + 1 || out.back() != 0) fault = "flatten: no complete file";
      else if (!std::equal(flatHeader.begin(), flatHeader.end(), out.begin())) fault = "flatten: header differs";
    }
    // The same handle then goes to ConvertNewFormat, whose output is checked only for room for a
    // plain header when it reports Converted.
    if (fault.empty() && ConvertNewFormat(handle, int32_t(length), header, kOutput, progress) == FlattenResult::Converted &&
        Get(kOutput).size() < size_t(kPlainDataOffset)) {
      fault = "convert: no header";
    }
    CloseHandle(handle);
    return fault;
  }

  static constexpr const char* kOutput = "$$Edit.voc";
};

// An unset or empty variable gives the fallback; atoi gives 0 for text that is not a number.
int EnvironmentNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

TEST_F(ImportFuzz, MutatedFilesOfEveryKind) {
  int iterations = EnvironmentNumber("TONMELD_FUZZ_ITERATIONS", 600);
  auto seed = uint32_t(EnvironmentNumber("TONMELD_FUZZ_SEED", 20261213));
  std::mt19937 random(seed);
  std::vector<Seed> seeds = Seeds();
  int failures = 0;
  // The loop stops early once five inputs have failed.
  for (int i = 0; i < iterations && failures < 5; i++) {
    // Seeds are taken in turn, so each kind gets an equal share of the iterations.
    const Seed& base = seeds[size_t(i) % seeds.size()];
    // The first pass over the seeds uses them unmutated, so each well-formed file is checked as it
    // is.
    Bytes input = i < int(seeds.size()) ? base.bytes : Mutate(base.bytes, random);
    std::string fault = Run(base, input, random);
    if (fault.empty()) continue;
    failures++;
    // The kept name holds the seed and the iteration; running again with that seed repeats the
    // same sequence of inputs.
    std::string kept = (fs::temp_directory_path() / ("tonmeld-fuzz-" + std::to_string(seed) + "-" + std::to_string(i) +
                                                      "-" + base.name)).string();
    WriteHostFile(kept, std::string(input.begin(), input.end()));
    ADD_FAILURE() << base.name << ", iteration " << i << ": " << fault << " (input kept as " << kept << ")";
  }
  RecordProperty("iterations", iterations);
}

}  // namespace
