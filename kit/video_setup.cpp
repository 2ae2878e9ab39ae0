// Starting the kit, the display mode and the palette registers.
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/machine.h"
#include "pc/mouse.h"

void KitInit(int /*value: the kit always keeps room for all seven windows*/) {
  kit::Kit().windows = kit::WindowState{};
  pc::ResetMouseDriver();
}

void QueryVideo(int& adapter, int& mode) {
  const pc::Video& video = pc::Machine().video;
  adapter = video.adapter;
  mode = video.mode;
}

void SetScreenMode(int mode) {
  if (!pc::SetVideoMode(pc::Machine().video, mode)) return;
  // The new mode's screen is blank: no cursor mark is left to lift.
  kit::Kit().windows.cursor = kit::CursorMark{};
}

void SetPaletteRegister(int reg, int value) {
  pc::WritePaletteRegister(pc::Machine().video, reg, value);
}

int GetPaletteRegister(int reg) { return pc::ReadPaletteRegister(pc::Machine().video, reg); }
