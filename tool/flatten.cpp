// tonmeld-tool flatten: a VOC file brought to the one-block shape the editor works on.
#include <cstdio>

#include "tool/commands.h"
#include "tool/session.h"

namespace {

// When IN had to be changed, the flattened work file is delivered. A file that already holds one
// block is copied as it was, with a notice that names IN as it was given.
int RunFlattenCommand(ToolSession& session) {
  ToolSound sound;
  if (!session.Start() || !session.OpenSound(sound, true)) return 1;
  if (!sound.alreadyOneLead) return session.DeliverWorkFile(sound.file);
  // The notice goes to stderr, and the exit status is left to DeliverInputCopy.
  std::fprintf(stderr, "tonmeld-tool flatten: %s: already one block; copied unchanged\n",
               session.Arguments().files[0].c_str());
  return session.DeliverInputCopy();
}

int RunFlatten(const std::vector<std::string>& arguments) {
  return RunEditCommand("flatten", arguments, {}, RunFlattenCommand);
}

}  // namespace

// The help text states the flattening rules; the code in this file only chooses between delivering
// the work file and delivering a copy of the input.
const ToolCommand kFlattenCommand = {
    "flatten", "IN OUT [--force]", "bring a VOC file to one block of sound",
    "Writes OUT as the editor does when it opens a VOC file of several blocks and is told\n"
    "to convert it: one lead, then the samples of every sound-data block, silence blocks\n"
    "written out as silence, text, repeat and extended blocks dropped; a continuation,\n"
    "marker or unknown block ends the sound there. A new-format (type 9) lead is converted\n"
    "to an ordinary one, 16-bit samples reduced to 8 bits. A file that already holds one\n"
    "block is copied unchanged (said on stderr; the exit status is 0). Packed sound is\n"
    "carried over as it is. The input is never written; an existing OUT is replaced only\n"
    "with --force.\n",
    RunFlatten,
};
