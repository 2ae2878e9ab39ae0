// tonmeld-tool export: the editor's export to WAV, SND or SAM.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "soundfile/export.h"
#include "tool/commands.h"
#include "tool/session.h"
#include "util/text.h"

namespace {

// The format comes from OUT's extension, upper-cased, unless --format names it. A dot is put in
// front so both sources compare alike: "out.wav" gives ".WAV" and "--format sam" gives ".SAM".
int RunExportCommand(ToolSession& session) {
  const ToolArguments& arguments = session.Arguments();
  std::string extension = UpperText(std::filesystem::path(arguments.files[1]).extension().string());
  if (arguments.Has("format")) extension = std::string(".").append(UpperText(arguments.values.at("format")));
  // Checked before the session starts, so a wrong format fails first. The message says which of
  // the two sources was wrong.
  if (extension != ".WAV" && extension != ".SND" && extension != ".SAM")
    return session.Fail(arguments.Has("format") ? "--format is WAV, SND or SAM"
                                                : "name OUT .wav, .snd or .sam, or give --format WAV, SND or SAM");

  ToolSound sound;
  if (!session.Start() || !session.OpenSound(sound)) return 1;
  // The export is written under a scratch name that ends in OUT's format extension, such as
  // "$$EXPORT.SND", and only that file is handed to DeliverWorkFile.
  std::string target = "$$EXPORT" + extension;
  if (!ExportSound(target, sound.file, extension, session.Bar()))
    return session.Fail("cannot write the exported sound in the scratch folder: the disk is full or not writable");
  return session.DeliverWorkFile(target);
}

int RunExport(const std::vector<std::string>& arguments) {
  return RunEditCommand("export", arguments, {"format"}, RunExportCommand);
}

}  // namespace

// The help text is joined to TOOL_INPUT_HELP for the rules on IN, the scratch folder and --force.
const ToolCommand kExportCommand = {
    "export", "IN OUT [--format WAV|SND|SAM] [--force]", "write the sound as WAV, SND or SAM",
    "Writes the samples of IN as the editor's Save as does: WAV (RIFF WAVE, 8-bit PCM with\n"
    "a 44-byte header, mono or stereo as IN, an even number of samples), SND (raw unsigned\n"
    "8-bit) or SAM (raw signed 8-bit). The format is OUT's extension unless --format names\n"
    "it.\n" TOOL_INPUT_HELP,
    RunExport,
};
