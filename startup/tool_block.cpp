// tonmeld-tool mute and cut: the editor's block commands on a block given by its marks.
#include "effects/framework.h"
#include "effects/mute.h"
#include "startup/tool_commands.h"
#include "startup/tool_marks.h"
#include "startup/tool_session.h"

namespace {

// The driver that mute and cut share. The marks are checked before the session starts, so bad
// --mark-a or --mark-b values fail without touching the input. Then the sound is opened, the block
// is clipped to it by LimitMarks and the operation runs through RunBlockOperation, with "nothing
// was changed" as the message DeliverOutcome is given.
int RunOnBlock(ToolSession& session, const BlockOperation& operation) {
  std::string error;
  std::optional<ToolMarks> marks = ReadMarks(session.Arguments(), error);
  if (!marks) return session.Fail(error);
  ToolSound sound;
  if (!session.Start() || !session.OpenSound(sound)) return 1;
  std::optional<ToolMarks> block = LimitMarks(*marks, sound);
  if (!block) return session.Fail("the block holds no sample of the sound");
  return session.DeliverOutcome(RunBlockOperation(sound.file, block->MarkA, block->MarkB, operation, session.Bar()),
                                "nothing was changed");
}

int RunMute(const std::vector<std::string>& arguments) {
  return RunEditCommand("mute", arguments, {"mark-a", "mark-b"},
                        [](ToolSession& session) { return RunOnBlock(session, BlockMute); });
}

// A cut replaces the block with nothing: the block driver copies what lies around it.
bool CutBlock(int16_t, int16_t, int32_t, int32_t, Progress&) { return true; }

int RunCut(const std::vector<std::string>& arguments) {
  return RunEditCommand("cut", arguments, {"mark-a", "mark-b"},
                        [](ToolSession& session) { return RunOnBlock(session, CutBlock); });
}

}  // namespace

// The help text is this literal joined at compile time with the shared block and input texts.
const ToolCommand kMuteCommand = {
    "mute", "IN OUT --mark-a N --mark-b N [--force]", "silence a block of the sound",
    "Writes OUT as IN with every sample of the block set to silence (128), as the block\n"
    "tool Mute does; the length stays the same.\n" TOOL_BLOCK_HELP TOOL_INPUT_HELP,
    RunMute,
};

const ToolCommand kCutCommand = {
    "cut", "IN OUT --mark-a N --mark-b N [--force]", "cut a block out of the sound",
    "Writes OUT as IN without the block, as the editor's Cut does.\n" TOOL_BLOCK_HELP TOOL_INPUT_HELP,
    RunCut,
};
