#include "startup/program.h"

#include <cstdio>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "startup/program_end.h"

namespace {
constexpr const char* kTitleLine = "Tonmeld, the sound editor";
constexpr const char* kVersionLine = "V 6.2 (c) 2026 the Tonmeld developers";
// The screen's background until the screens draw their own.
constexpr int kDesktopColour = 1;
}  // namespace

std::string VersionText() { return std::string(kTitleLine) + "\n" + kVersionLine; }

void EndProgram(int status) { throw ProgramEnd{status}; }

void RunProgram(const std::string&) {
  pc::Video& video = pc::Machine().video;
  pc::SetVideoMode(video, pc::kGraphicsMode);
  pc::FillPage(video, kDesktopColour);
  // Nothing to do yet but wait for the user to close the window.
  for (;;) pc::ReadKeyCode();
}

void ExitProgram() {
  pc::SetVideoMode(pc::Machine().video, pc::kTextMode);
  std::printf("%s\n%s\n\n", kTitleLine, kVersionLine);
  std::fflush(stdout);
  EndProgram(0);
}
