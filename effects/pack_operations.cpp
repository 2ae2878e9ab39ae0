// The operation table's entries for ADPCM packing and unpacking.
#include "effects/operation_families.h"

#include <cmath>
#include <string>

#include "effects/pack.h"

namespace {

// The packings by their bits a sample, as --bits names them, with their pack bytes.
struct BitsPacking {
  float bits;
  uint8_t packByte;
};
constexpr BitsPacking kBitsPackings[] = {{4.0f, 1}, {2.6f, 2}, {2.0f, 3}};
const char* const kBitsExpected = "4, 2.6 or 2";

std::optional<OperationParameters> PackFromValues(const ParameterValues& values, std::string& error) {
  if (values.count("bits")) {
    float given = std::get<float>(values.at("bits"));
    for (const BitsPacking& packing : kBitsPackings) {
      if (std::fabs(given - packing.bits) < 0.001f) return PackMethod{packing.packByte};
    }
  }
  error = std::string("give --bits ") + kBitsExpected;
  return std::nullopt;
}

EditOutcome PackOfSound(const std::string& file, const OperationParameters& parameters, Progress& progress) {
  return PackSound(file, std::get<PackMethod>(parameters).PackByte, progress);
}

std::string PackRefusalOf(const std::string& file, const OperationParameters&) { return PackRefusal(file); }

EditOutcome UnpackOfSound(const std::string& file, const OperationParameters&, Progress& progress) {
  return UnpackSound(file, progress);
}

std::string UnpackRefusalOf(const std::string& file, const OperationParameters&) { return UnpackRefusal(file); }

}  // namespace

void AddPackOperations(std::vector<Operation>& table) {
  table.insert(table.end(), {
      {
          .id = OperationId::Pack,
          .name = "pack",
          .scope = OperationScope::WholeSound,
          .parameters = {{.name = "bits", .placeholder = "4|2.6|2", .kind = ParameterKind::Decimal,
                          .expects = kBitsExpected, .required = true}},
          .summary = "pack the sound to 4, 2.6 or 2 bits a sample (ADPCM)",
          .help = "Writes OUT as IN packed to Creative ADPCM, as the editor's Pack does: 4 bits a sample\n"
                  "(2:1), 2.6 bits (3:1, three samples a byte) or 2 bits (4:1). The header's pack byte\n"
                  "says which (1, 2 or 3); the first sample is kept as it is, as the reference, and\n"
                  "every following sample gets a code, chosen by weighing how the codes decode over\n"
                  "the samples after it. The last byte is filled with codes that hold the last sample,\n"
                  "so unpacking may give up to 3 samples more than IN had. OUT plays on the card and in\n"
                  "any program that reads packed VOC files. Only mono sound with a plain lead packs:\n"
                  "make a stereo sound mono first; an extended mono lead (a rate above 23000 Hz) is\n"
                  "refused. A sound of one sample is too short to pack.\n",
          .nothingReason = "the sound cannot be packed",
          .leastFileBytes = 32,
          .fromValues = PackFromValues,
          .wholeSound = PackOfSound,
          .refusal = PackRefusalOf,
      },
      {
          .id = OperationId::Unpack,
          .name = "unpack",
          .scope = OperationScope::WholeSound,
          .parameters = {},
          .summary = "unpack packed (ADPCM) sound to 8-bit samples",
          .help = "Writes OUT as the packed sound of IN (4, 2.6 or 2 bits a sample, as its pack byte\n"
                  "says) unpacked to 8-bit samples, as the editor's UnPack does: the reference sample,\n"
                  "then every code of every byte decoded as the card decodes it; the pack byte becomes\n"
                  "0. A pack byte that names none of the three packings is refused.\n",
          .nothingReason = "the sound cannot be unpacked",
          .leastFileBytes = 32,
          .takesPackedSound = true,
          .wholeSound = UnpackOfSound,
          .refusal = UnpackRefusalOf,
      },
  });
}
