#include "ui/button_bar.h"

#include <array>

#include "pc/machine.h"
#include "soundfile/voc.h"
#include "ui/window_kit.h"

namespace {

constexpr int kEditorScheme = 12;
constexpr int kCaptionAttribute = 49;
constexpr int kCaptionFocusAttribute = 63;

constexpr int kBlockBarColumn = 46;
constexpr int kSoundBarColumn = 38;
constexpr int kUpperRow = 21;
constexpr int kLowerRow = 23;
constexpr int kBlockButtons = 8;
constexpr int kSoundButtons = 10;

// The widest caption of either bar: a rebuilt bar first wipes what a longer caption or the
// other form left there.
constexpr int kWidestCaption = 6;
constexpr int kPanelColour = 3;

constexpr std::array<const char*, kBlockButtons> kBlockCaptions = {
    "Play", "Tools ", "Cut", " New ", "Zoom", "UnZoom", "Save", " Move "};
constexpr std::array<const char*, kSoundButtons> kFirstPageCaptions = {
    "Play", "Scope", "Echo", "Volume", " New ", "Revrse", "Insert", " Fade ", "Pitch", "More"};

struct Place {
  int column;
  int row;
};

// Button id (1-based) to its cell: the block bar has four buttons a row, the sound bar five.
Place PlaceOf(int id, bool blockBar) {
  int first = blockBar ? kBlockBarColumn : kSoundBarColumn;
  int perRow = blockBar ? 4 : 5;
  int index = id - 1;
  return {first + 8 * (index % perRow), index < perRow ? kUpperRow : kLowerRow};
}

std::string SecondPageCaption(int id, float packFactor, int32_t fileTypeCode) {
  bool stereo = fileTypeCode == kTypeVocExtendedStereo;
  switch (id) {
    case 2: return " Fast ";
    case 3: return " Slow ";
    case 4: return " Rate ";
    case 6: return "Silnce";
    case 7: return "Mixer ";
    case 8:
      if (stereo) return "Vocals";
      return packFactor >= 2.0f ? "UnPack" : "Pack";
    case 9: return stereo ? " Pan " : "Pitch";
    default: return kFirstPageCaptions[size_t(id - 1)];
  }
}

}  // namespace

std::string ButtonCaption(int id, bool blockBar, bool secondPage, float packFactor,
                          int32_t fileTypeCode) {
  if (blockBar) return id >= 1 && id <= kBlockButtons ? kBlockCaptions[size_t(id - 1)] : "";
  if (id < 1 || id > kSoundButtons) return "";
  if (secondPage) return SecondPageCaption(id, packFactor, fileTypeCode);
  return kFirstPageCaptions[size_t(id - 1)];
}

void ClearButtonBar() {
  // The sound bar reaches further left than the block bar: wiping its whole width leaves
  // nothing of either form, whichever was there before.
  Place first = PlaceOf(1, false);
  Place last = PlaceOf(kSoundButtons, false);
  pc::FillBox(pc::Machine().video, (first.column - 1) * 8, (kUpperRow - 1) * 14,
              (last.column - 1 + kWidestCaption) * 8 - 1, kLowerRow * 14 - 1, kPanelColour);
}

void ButtonBar(bool blockBar, bool secondPage, float packFactor, int32_t fileTypeCode) {
  int count = blockBar ? kBlockButtons : kSoundButtons;
  ClearButtonBar();
  BeginControls(1, count, 1);
  for (int id = 1; id <= count; id++) {
    Place place = PlaceOf(id, blockBar);
    // Space puts the editor's position marker; it must not press the focused button.
    AddButton(id, place.column, place.row, kEditorScheme, kButtonPassesSpace);
    SetButtonCaption(id, ButtonCaption(id, blockBar, secondPage, packFactor, fileTypeCode),
                     kCaptionAttribute, kCaptionFocusAttribute);
  }
}
