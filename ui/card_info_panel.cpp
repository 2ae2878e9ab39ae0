/*
 * Opens the about box in window 6, sized and placed by whether card details are shown, and draws a
 * row of icons and the title lines. With card details it first resets the DSP, so the version is
 * read anew. It then polls mouse and keyboard until either gives input, and closes the box with
 * the regular font selected.
 */
#include "ui/card_info_panel.h"

#include <algorithm>

#include "card/blaster.h"
#include "records/program_state.h"
#include "ui/window_kit.h"
#include "util/text.h"

namespace {

constexpr int kPanelWindow = 6;
constexpr int kSmallFont = 2;
constexpr int kRegularFont = 3;
constexpr int kTitleAttribute = 31;
constexpr int kCardAttribute = 30;
constexpr int kIcon = 15;
constexpr int kIconCount = 7;
constexpr int kIconStep = 16;

}  // namespace

std::string DspVersionText(int version) {
  // The high byte is the major number and the low byte the minor; for major 4 a "0" goes before
  // the minor, so 1029 gives "4.05".
  int major = version / 256, minor = version % 256;
  return " DSP Version: " + std::to_string(major) + "." + (major == 4 ? "0" : "") + std::to_string(minor);
}

void CardInfoPanel(const std::string& titleLine, const std::string& versionLine, int basePort, int dmaChannel,
                   int interrupt, bool showCard) {
  SelectFont(kRegularFont);
  // With card details the box spans rows 6-13 to fit four more lines; without them, rows 8-11.
  int top = showCard ? 6 : 8, bottom = showCard ? 13 : 11;
  int iconX = showCard ? 336 : 326, iconY = showCard ? 83 : 110;
  // A title line longer than the box's 34 columns widens it, rather than run over its frame.
  int longest = int(std::max(titleLine.size(), versionLine.size()));
  // A 40-character line moves the right edge from 58 to 64.
  OpenWindow(23, top, std::max(58, 24 + longest), bottom, 29, kTitleAttribute, "", true, kPanelWindow);
  HideWindowCursor(kPanelWindow);
  for (int i = 0; i < kIconCount; i++) DrawCell(Program().IconLibraryHandle, kIcon, iconX + i * kIconStep, iconY);
  PrintWindowText(kPanelWindow, 1, 1, kTitleAttribute, titleLine);
  SelectFont(kSmallFont);
  PrintWindowText(kPanelWindow, 1, 2, kTitleAttribute, versionLine);
  SelectFont(kRegularFont);
  if (showCard) {
    ResetDsp();
    PrintWindowText(kPanelWindow, 8, 3, kCardAttribute, DspVersionText(ReadDspVersion()));
    PrintWindowText(kPanelWindow, 8, 4, kCardAttribute, "Port Address: " + HexText(basePort));
    PrintWindowText(kPanelWindow, 8, 5, kCardAttribute, " DMA Channel: " + std::to_string(dmaChannel));
    PrintWindowText(kPanelWindow, 8, 6, kCardAttribute, "   Interrupt: " + std::to_string(interrupt));
  }
  ShowMouse();
  for (;;) {
    int buttons = 0, x = 0, y = 0;
    ReadMouse(buttons, x, y);
    if (buttons != 0 || ReadKey() != 0) break;
  }
  HideMouse();
  CloseWindow(kPanelWindow);
  SelectFont(kRegularFont);
}
