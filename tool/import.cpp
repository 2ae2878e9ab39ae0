// tonmeld-tool import: the editor's import of foreign sound files, without a screen.
#include "tool/import.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework.h"
#include "pc/dos.h"
#include "pc/dos_paths.h"
#include "soundfile/import.h"
#include "soundfile/mod_sample.h"
#include "soundfile/voc.h"
#include "tool/session.h"
#include "util/driver_loading.h"
#include "util/handle_library.h"
#include "util/text.h"

namespace {

// These are the bounds for --rate, the same numbers that the complaint and the help text print.
constexpr int32_t kLowestSndRate = 4000;
constexpr int32_t kHighestSndRate = 23000;

// Options that are not given stay empty. The sample keeps its 1-based number and becomes an index
// only when the module is read.
struct ImportRequest {
  std::string input, output;
  bool force = false;
  std::optional<int32_t> rate;
  std::optional<int> sample;  // 1-based, as the list is printed
};

void Complain(const std::string& text) { std::fprintf(stderr, "tonmeld-tool import: %s\n", text.c_str()); }

// A whole number from `low` to `high`, or nothing.
std::optional<int64_t> Number(const std::string& text, int64_t low, int64_t high) {
  // Only up to 9 plain digits pass, so std::stoll cannot overflow, and signs, spaces or decimals
  // are refused. Leading zeros count toward the 9: "0004000" is 4000, but "0000004000" is refused.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int64_t value = std::stoll(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The request, or nothing after a complaint.
std::optional<ImportRequest> ParseRequest(const std::vector<std::string>& args) {
  // Options and names may come in any order. --rate and --sample always take the next argument as
  // their value, even one that starts with '-', and a repeated option keeps its last value.
  ImportRequest request;
  std::vector<std::string> names;
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& arg = args[i];
    if (arg == "--rate" || arg == "--sample") {
      if (i + 1 == args.size()) {
        Complain(arg + " needs a number");
        return std::nullopt;
      }
      const std::string& value = args[++i];
      if (arg == "--rate") {
        std::optional<int64_t> rate = Number(value, kLowestSndRate, kHighestSndRate);
        if (!rate) {
          Complain("--rate takes a whole number from 4000 to 23000, not '" + value + "'");
          return std::nullopt;
        }
        request.rate = int32_t(*rate);
      } else {
        std::optional<int64_t> sample = Number(value, 1, 31);
        if (!sample) {
          Complain("--sample takes a number from 1 to 31, not '" + value + "'");
          return std::nullopt;
        }
        request.sample = int(*sample);
      }
    } else if (arg == "--force") {
      request.force = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      Complain("no option '" + arg + "'");
      return std::nullopt;
    } else {
      // A lone "-" is not taken as an option and lands here as a name. Exactly two names are
      // needed: the first is IN and the second is OUT.
      names.push_back(arg);
    }
  }
  if (names.size() != 2) {
    Complain("name the file to import and the VOC file to write");
    return std::nullopt;
  }
  request.input = names[0];
  request.output = names[1];
  return request;
}

// Bytes below 32 in a sample's text become spaces before the list is printed; bytes from 128 up
// are left as they are.
std::string Printable(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  return text;
}

// The sample the request names, written to `output`; the list of samples when it names
// none. False when nothing was written (the reason is on stderr).
bool ExtractRequestedSample(const ImportRequest& request, const std::string& module, const std::string& output,
                            Progress& progress) {
  // A module that cannot be read and a module with no entries get the same complaint.
  std::optional<ModModule> read = ReadModModule(module);
  if (!read || read->entries.empty()) {
    Complain(request.input + ": the module holds no samples");
    return false;
  }
  // Without --sample, or with a number past the entries (parsing allows up to 31), the list goes
  // to stderr and nothing is written. For example, --sample 12 on a module of 10 entries lists the
  // entries.
  if (!request.sample || size_t(*request.sample) > read->entries.size()) {
    std::fprintf(stderr, "tonmeld-tool import: %s: choose one of its samples with --sample N:\n",
                 request.input.c_str());
    for (size_t i = 0; i < read->entries.size(); i++) {
      std::fprintf(stderr, "%3zu %s\n", i + 1, Printable(read->entries[i].text).c_str());
    }
    return false;
  }
  // The printed list counts from 1, so entry N is at index N - 1.
  switch (WriteModSample(module, read->entries[size_t(*request.sample - 1)], output, progress)) {
    case ModCopy::Written: return true;
    case ModCopy::Missing: Complain(request.input + ": " + TrimText(kModMissingNotice)); return false;
    case ModCopy::WriteFailed: Complain(request.output + ": " + TrimText(std::string(kImportWriteNotice))); return false;
  }
  // This is reached only by a ModCopy value that the switch does not name.
  return false;
}

// What the written file holds, as the editor reads its header.
std::string Facts(const std::string& output) {
  // Reads kExtendedDataOffset bytes into a zeroed buffer, which is enough for either header. The
  // sample count is the file length less the data offset for that file type and the one terminator
  // byte: a stereo file of kExtendedDataOffset + 801 bytes holds 800 sample bytes.
  int16_t handle = OpenForReading(output);
  std::vector<uint8_t> header(kExtendedDataOffset, 0);
  ReadBytes(handle, header);
  int32_t length = HandleLength(handle);
  CloseHandle(handle);
  bool stereo = QueryHeader(header, kAskFileType) == kTypeVocExtendedStereo;
  int32_t samples = length - (stereo ? kExtendedDataOffset : kPlainDataOffset) - 1;
  return std::string(stereo ? "stereo" : "mono") + ", " + std::to_string(QueryHeader(header, kAskSampleRate)) +
         " Hz, " + std::to_string(samples) + " sample bytes";
}

// The import writes the work file of the session's scratch folder, which becomes OUT once
// it is whole.
int ImportInSession(const ImportRequest& request, ToolSession& session) {
  if (!session.Start()) return 1;
  // The extension tests compare upper-case texts, as DOS names are written; the host's
  // names are found whatever their case.
  std::string input = pc::DosUpper(session.InputDosPath());
  // An empty DOS path means IN has no name that the program inside the session can open, so no
  // import is tried.
  if (input.empty()) {
    Complain(request.input + ": cannot be reached through the scratch folder");
    return 1;
  }
  ImportQuestions questions;
  // When asked for a raw .SND file's rate, this gives --rate, or complains and gives nothing when
  // no rate was given.
  questions.sndRate = [&]() -> std::optional<int32_t> {
    if (!request.rate) Complain(request.input + " is a raw .SND file: give its rate with --rate N (4000 to 23000)");
    return request.rate;
  };
  // When asked for a MOD sample, this writes the one that --sample names to the given target, or
  // lists the samples and declines.
  questions.modSample = [&](const std::string& module, const std::string& target) {
    return ExtractRequestedSample(request, module, target, session.Bar());
  };
  // The import writes the scratch work file kEditFile; OUT is made from it only through
  // DeliverWorkFile.
  ImportOutcome outcome = ImportFile(input, kEditFile, questions, session.Bar());
  if (outcome.status == ImportStatus::Imported) {
    // The facts are read from the work file before delivery, and they are printed only when
    // delivery returned 0.
    std::string facts = Facts(kEditFile);
    int status = session.DeliverWorkFile(kEditFile);
    if (status == 0) std::printf("%s: %s\n", request.output.c_str(), facts.c_str());
    return status;
  }
  // Only a refusal adds its notice here; any other unsuccessful status returns 1 with no further
  // line.
  if (outcome.status == ImportStatus::Refused) Complain(request.input + ": " + TrimText(outcome.notice));
  return 1;
}

// Import parses its own options, then builds the ToolArguments that a session expects: IN and OUT
// as files, and "force" as a switch when it was given.
int RunImport(const std::vector<std::string>& args) {
  std::optional<ImportRequest> request = ParseRequest(args);
  if (!request) return 1;
  ToolArguments files;
  files.files = {request->input, request->output};
  if (request->force) files.switches.insert("force");
  return RunToolSession("import", files, [&](ToolSession& session) { return ImportInSession(*request, session); });
}

}  // namespace

// The ranges in this help text match kLowestSndRate, kHighestSndRate and the 1 to 31 check in
// ParseRequest.
const ToolCommand kImportCommand = {
    "import", "IN OUT.VOC [--rate N] [--sample N] [--force]", "convert a WAV, IFF, WFS, SND, VOX, NTI, SAM or MOD file to VOC",
    "Converts IN into the VOC file OUT.VOC (8-bit unsigned, mono or stereo) as the editor\n"
    "imports a file that is not a VOC file. WAVE, Amiga IFF 8SVX and WFS files are known by\n"
    "their content, whatever their name; the others by their extension (.SND, .VOX, .NTI,\n"
    ".SAM, .MOD, in any case).\n\n"
    "  --rate N     the sample rate of a raw .SND file, 4000 to 23000 Hz (required for .SND)\n"
    "  --sample N   which sample of a MOD module, counting its non-empty samples from 1;\n"
    "               without it the samples are listed\n\n"
    "On success one line tells what OUT.VOC holds. A file that cannot be imported is named\n"
    "on stderr with the reason, no OUT.VOC is left behind and the exit status is 1, as it\n"
    "is for a missing or wrong argument. The input is never written, the work file\n"
    "goes to a scratch folder under $TMPDIR (or /tmp), OUT.VOC appears only once it is whole,\n"
    "and an existing OUT.VOC is replaced only with --force.\n",
    RunImport,
};
