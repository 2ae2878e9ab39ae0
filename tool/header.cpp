// tonmeld-tool header: the header and lead of a VOC file of raw samples, for building
// test and benchmark files with other tools.
#include <cstdio>
#include <limits>

#include "host/terminal.h"
#include "soundfile/voc.h"
#include "tool/commands.h"
#include "tool/options.h"

namespace {

// Every refusal prints one line that names the command and points to its help, then gives exit
// status 1.
int Fail(const std::string& text) {
  std::fprintf(stderr, "tonmeld-tool header: %s\nSee 'tonmeld-tool help header'.\n", text.c_str());
  return 1;
}

int RunHeader(const std::vector<std::string>& arguments) {
  std::string error;
  // Only --rate, --channels and --samples take values. Any file name left over is refused next,
  // since the header goes to standard output.
  std::optional<ToolArguments> parsed = ParseToolArguments(arguments, {"rate", "channels", "samples"}, {}, error);
  if (!parsed) return Fail(error);
  if (!parsed->files.empty()) return Fail("takes no file names; the header goes to standard output");
  if (!parsed->Has("rate") || !parsed->Has("samples")) return Fail("give --rate HZ and --samples COUNT");
  // The second arguments cap each value: the rate at 1000000, and the channels at 2, with "1"
  // taken when the option is absent. The samples are capped low enough that samples + 2 cannot
  // overflow.
  std::optional<int32_t> rate = ParseWholeNumber(parsed->values.at("rate"), 1000000);
  std::optional<int32_t> channels = ParseWholeNumber(parsed->Has("channels") ? parsed->values.at("channels") : "1", 2);
  std::optional<int32_t> samples = ParseWholeNumber(parsed->values.at("samples"), std::numeric_limits<int32_t>::max() - 64);
  if (!rate || !channels || !samples) return Fail("--rate, --channels and --samples are whole numbers");
  std::vector<uint8_t> header = VocHeaderBytes(*rate, *channels);
  if (header.empty()) return Fail("no VOC header carries that rate with that many channels");
  // This is refused before anything is written, so no binary output reaches a terminal.
  if (host::IsTerminal(1)) return Fail("the header is binary: send standard output to a file");
  // The sound-data block counts its two lead bytes and the samples, in 24 bits.
  uint32_t blockLength = uint32_t(*samples) + 2;
  // The 24-bit length goes at the plain or the extended offset, chosen by channel count, low byte
  // first. For example, --samples 1000 gives 1002 = 0x0003EA, written EA 03 00, and 16777215 gives
  // 0x1000001, which is cut to 01 00 00.
  size_t at = *channels == 1 ? kPlainLengthOffset : kExtendedLengthOffset;
  for (int i = 0; i < 3; i++) header[at + size_t(i)] = uint8_t(blockLength >> (8 * i));
  // A short write and a failed flush both end with status 1, so output that could not be written
  // is not reported as success.
  if (std::fwrite(header.data(), 1, header.size(), stdout) != header.size() || std::fflush(stdout) != 0)
    return Fail("cannot write standard output");
  return 0;
}

}  // namespace

const ToolCommand kHeaderCommand = {
    "header", "--rate HZ --samples COUNT [--channels 1|2]", "print a VOC header for raw samples",
    "Writes to standard output the 32-byte header and lead of a mono VOC file (40 bytes for\n"
    "stereo) for COUNT samples of 8-bit unsigned sound at HZ. Follow it with the samples\n"
    "and one byte 0, for example:\n"
    "  { tonmeld-tool header --rate 11025 --samples 1000; head -c 1000 raw.dat;\n"
    "    printf '\\0'; } > sound.voc\n"
    "The block length is written in 24 bits, as the editor writes it, so beyond 16 MB it\n"
    "holds the length cut to 24 bits; the tool's commands still take such a file as one\n"
    "block.\n",
    RunHeader,
};
