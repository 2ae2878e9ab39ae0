#include "ui/cd_panel.h"

#include <array>

#include "card/cd_calls.h"
#include "records/program_state.h"
#include "ui/window_kit.h"

namespace {

constexpr int kRegularFont = 3;
constexpr int kBoxFrameAttribute = 1;
constexpr int kBoxFillAttribute = 31;
constexpr int kTrackAttribute = 240;
// The panel sits in the record dialog's empty rows between the name field and "Record",
// the buttons on the same row as the track number, inside the box.
constexpr int kBoxTop = 7;
constexpr int kPanelRow = kBoxTop + 1;
constexpr int kSkipSeconds = 4;

struct PanelButton {
  int column;
  int icon;
};
// Play, pause/resume, stop, back, forward, previous track, next track.
constexpr std::array<PanelButton, 7> kButtons = {{{32, 6}, {34, 7}, {36, 10}, {38, 8}, {40, 9}, {42, 13}, {44, 14}}};

void Act(int button, int16_t track) {
  switch (button) {
    case 1:
      CdLastTrack();
      CdPlayTrack(track, 0, -1);
      break;
    case 2: {
      bool paused = false;
      CdIsPaused(paused);
      if (paused)
        CdResume();
      else
        CdPause();
      break;
    }
    case 3: CdStop(); break;
    case 4: CdSkip(kSkipSeconds, CdDirection::Back); break;
    case 5: CdSkip(kSkipSeconds, CdDirection::Forward); break;
    default: break;  // 6 and 7: the caller changed the track number
  }
}

}  // namespace

std::string CdTrackText(int16_t track) {
  std::string text = (track >= 0 ? " " : "") + std::to_string(track);
  return text.size() > 2 ? text.substr(text.size() - 2) : text;
}

void CdPanel(int16_t present, int mode, int button, int16_t track) {
  if (mode == kCdPanelCreate) {
    for (size_t i = 0; i < kButtons.size(); i++) {
      int id = kCdPanelFirstControl + int(i);
      AddButton(id, kButtons[i].column, kPanelRow);
      SetButtonIcon(id, Program().IconLibraryHandle, kButtons[i].icon);
    }
    return;
  }
  if (!present || (mode != kCdPanelShow && mode != kCdPanelAct)) return;
  SelectFont(kRegularFont);
  DrawFrame(31, kBoxTop, 52, kBoxTop + 2, kBoxFrameAttribute, kBoxFillAttribute, "");
  PrintScreenText(49, kPanelRow, kTrackAttribute, CdTrackText(track));
  if (mode != kCdPanelAct) return;
  // The box was drawn over the buttons that stand on it.
  for (int id = kCdPanelFirstControl; id <= kCdPanelLastControl; id++) RefreshControl(id);
  Act(button, track);
}
