// tonmeld-tool fade: the editor's fade in and fade out of the whole sound.
#include <algorithm>

#include "effects/fade.h"
#include "effects/framework.h"
#include "startup/tool_commands.h"
#include "startup/tool_session.h"

namespace {

// --in and --out are read as seconds. An absent option stays 0, and at least one of them must be
// above 0.
int RunFadeCommand(ToolSession& session) {
  const ToolArguments& arguments = session.Arguments();
  float seconds[2] = {0.0f, 0.0f};
  const char* names[2] = {"in", "out"};
  for (int i = 0; i < 2; i++) {
    if (!arguments.Has(names[i])) continue;
    std::optional<float> value = ParseSeconds(arguments.values.at(names[i]));
    if (!value) return session.Fail(std::string("--") + names[i] + " is a number of seconds, such as 1.5");
    seconds[i] = *value;
  }
  // Both zero is refused before the session starts or any file is opened.
  if (seconds[0] == 0.0f && seconds[1] == 0.0f)
    return session.Fail("give a fade longer than 0 seconds with --in or --out");

  ToolSound sound;
  if (!session.Start() || !session.OpenSound(sound)) return 1;
  // Each fade is at most half the sound, as the dialog allows.
  float most = float(sound.length - kCarriedHeader) / float(sound.sampleRate * 2);
  // most is half the samples after the carried header, in seconds. For example, a 44,040-byte file
  // at 11,000 Hz gives (44,040 - 40) / 22,000 = 2 s, so --in 5 is cut down to 2.
  float in = std::min(seconds[0], most), out = std::min(seconds[1], most);
  return session.DeliverOutcome(FadeSound(sound.file, in, out, session.Bar()),
                                "the fades cover no sample of the sound");
}

int RunFade(const std::vector<std::string>& arguments) {
  return RunEditCommand("fade", arguments, {"in", "out"}, RunFadeCommand);
}

}  // namespace

const ToolCommand kFadeCommand = {
    "fade", "IN OUT [--in SECONDS] [--out SECONDS] [--force]",
    "fade the sound in at its start and out at its end",
    "Writes OUT with IN faded as the editor's FADE IN/OUT does: over the first SECONDS\n"
    "given with --in the gain climbs in ten steps from 0.1, over the last SECONDS given\n"
    "with --out it falls in ten steps to silence; the rest is copied. Each fade is at most\n"
    "half the sound, as in the dialog. The samples counted start at byte 40 (the first 40\n"
    "bytes are carried over as the header, as the editor does).\n"
    TOOL_INPUT_HELP,
    RunFade,
};
