#include "ui/menus.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/video.h"
#include "records/program_state.h"
#include "soundfile/work_files.h"
#include "ui/block_tools_menu.h"
#include "ui/edit_cycle.h"
#include "ui/editor_loop.h"
#include "ui/help_viewer.h"
#include "ui/window_kit.h"
#include "util/pc_access.h"

namespace {

constexpr int kBarAttribute = 159;
constexpr int kTitleAttribute = 31;
constexpr int kListAttribute = 31;
constexpr int kListHotAttribute = 31;
constexpr int kListSelectedAttribute = 159;
constexpr int kBarWidth = 74;
constexpr int kBarFrameColour = 15;
constexpr int kListRow = 2;
constexpr int kMenuRowBelow = 16;
constexpr int kDspWithMixer3 = 3;
constexpr int kDspWithMixer4 = 4;

// The four titles of a bar: where a press opens them (exclusive x bounds), the pointer x
// their key stands for, how they are shown while open, and where their list opens.
enum TitleId { kFirst, kOptions, kTools, kHelp, kTitleCount };
struct Title {
  int left, right;
  int keyX;
  int column;
  const char* shown;
  int listColumn;
};
constexpr Title kTitles[kTitleCount] = {
    {11, 77, 15, 4, nullptr, 3},
    {87, 179, 100, 13, " OPTIONS ", 12},
    {191, 255, 200, 25, " TOOLS ", 24},
    {579, 639, 600, 74, " HELP  ", 0},
};

struct BarLook {
  std::string titles;      // the bar's text before "Help"
  std::string firstShown;  // the first title while its list is open
  char firstKey;           // the letter that opens the first list
};
const BarLook kMainBar = {"    File     Options     Tools", " FILE ", 'f'};
const BarLook kBlockBar = {"    Block    Options     Tools", " BLOCK ", 'b'};

// An item of a list, as the kit shows it ("&" before the hot key, "-" a separator), and
// what choosing it gives.
template <typename Code>
struct Item {
  std::string text;
  Code code;
};

// How a list ended: an item with a command was chosen, or another list is to open next.
struct ListEnd {
  bool chosen = false;
  int next = -1;
};

int TitleAt(int x) {
  for (int t = 0; t < kTitleCount; t++) {
    if (x > kTitles[t].left && x < kTitles[t].right) return t;
  }
  return -1;
}

// The pointer x a key stands for on the bar, or -1.
int KeyX(int key, char firstKey) {
  if (key <= 0 || key > 255) return -1;
  char c = char(std::tolower(key));
  if (c == firstKey) return kTitles[kFirst].keyX;
  if (c == 'o') return kTitles[kOptions].keyX;
  if (c == 't') return kTitles[kTools].keyX;
  if (c == 'h' || c == '?') return kTitles[kHelp].keyX;
  return -1;
}

void DrawBar(const std::string& bar) {
  PrintScreenText(1, 1, kBarAttribute, bar);
  HideMouse();
  pc::DrawBox(pc::Machine().video, 0, 0, 639, 13, kBarFrameColour);
  ShowMouse();
}

void WaitForButtonsUp() {
  int buttons = 1, x = 0, y = 0;
  while (buttons != 0 && !pc::Machine().closeRequested) ReadMouse(buttons, x, y);
}

// Shows the title as open, with the keys typed so far and any held button dropped.
void MarkTitleOpen(const std::string& bar, const BarLook& look, int title) {
  HideMouse();
  DrawBar(bar);
  const Title& t = kTitles[title];
  PrintScreenText(t.column, 1, kTitleAttribute, t.shown ? t.shown : look.firstShown);
  pc::FlushKeyboard();
  WaitForButtonsUp();
  ShowMouse();
}

template <typename Code>
MenuResult RunList(int title, const std::vector<Item<Code>>& items) {
  std::vector<std::string> texts;
  for (const Item<Code>& item : items) texts.push_back(item.text);
  return PopUpMenu(kTitles[title].listColumn, kListRow, kListAttribute, kListHotAttribute,
                   kListSelectedAttribute, int(texts.size()), texts);
}

// Left and Right in the first list and in Tools move to the other of the two.
int OtherList(int title, const MenuResult& result) {
  if (result.status != 2 || (result.key != kKeyLeft && result.key != kKeyRight)) return -1;
  if (title == kFirst) return kTools;
  if (title == kTools) return kFirst;
  return -1;
}

using ListRunner = std::function<ListEnd(int title)>;

// The common run of both bars: titles opened by a press or their key, until the pointer
// leaves the top row with no Shift key held, or an item with a command is chosen.
void RunMenuBar(const BarLook& look, const ListRunner& runList) {
  HideMouse();
  ScreenRegion beneath = SaveScreenRegion(1, 1, 80, 2);
  SelectFont(3);
  std::string bar = look.titles;
  bar.resize(kBarWidth, ' ');
  bar += "Help  ";
  DrawBar(bar);
  ShowMouse();

  int lastOpened = -1;
  for (;;) {
    int buttons = 0, x = 0, y = 0;
    ReadMouse(buttons, x, y);
    bool pressed = buttons != 0;
    // A click quicker than a poll counts where it went down.
    int status = 0, presses = 0, pressX = 0, pressY = 0;
    ReadMousePress(0, status, presses, pressX, pressY);
    if (presses > 0) {
      pressed = true;
      x = pressX;
      y = pressY;
    }
    if (!pressed) {
      int keyX = KeyX(ReadKey(), look.firstKey);
      if (keyX >= 0) {
        x = keyX;
        pressed = true;
      }
    }
    int title = pressed ? TitleAt(x) : -1;
    bool chosen = false;
    bool ranList = false;
    while (title >= 0 && title != lastOpened && !chosen) {
      lastOpened = title;
      MarkTitleOpen(bar, look, title);
      ListEnd end = runList(title);
      ClosePopUpMenu();
      ranList = true;
      chosen = end.chosen;
      title = end.next;
    }
    if (chosen) break;
    if (ranList) {
      ShowMouse();
      ReadMouse(buttons, x, y);
    }
    if (pc::Machine().closeRequested || !(y < kMenuRowBelow || ShiftPressed())) break;
  }

  HideMouse();
  ClosePopUpMenu();
  RestoreScreenRegion(beneath);
  ShowMouse();
  pc::FlushKeyboard();
  WaitForButtonsUp();
}

// The loop-play item as it reads for the flag.
std::string LoopPlayText(bool on, bool firstShown) {
  if (on) return "  &Loop Play On ";
  return firstShown ? "  &Loop Play Off " : "  &Loop Play Off";
}

std::string PlayModeText(bool playAll, bool firstShown) {
  if (playAll) return firstShown ? "  &Play All " : "  &Play All   ";
  return "  &Play Block ";
}

// ---- The main bar ------------------------------------------------------------------------

const std::vector<Item<int>> kFileItems = {
    {"  &New           Alt-N", 5},
    {"  &Save         Ctrl-S", kMenuSave},
    {"  S&ave as...   Ctrl-A", kMenuSaveAs},
    {"-", 0},
    {"  &Record       Ctrl-R", kMenuRecord},
    {"-", 0},
    {"  &Play          Alt-P", 1},
    {"-", 0},
    {"  A&bout        Ctrl-B", kMenuAbout},
    {"-", 0},
    {"  &Quit         Ctrl-Q", kMenuQuit},
};

const std::vector<Item<int>> kToolItems = {
    {"  &Echo", 3},      {"  &Reverse", 6},    {"  &Insert", 7},        {"  &Fade", 8},
    {"  F&ast", 102},    {"  &Slow", 103},     {"  Ra&te", 104},        {"  &Pitch", 9},
    {"  &Volume", 4},    {"  &Mixer", 107},    {"  Pac&k", 108},        {"  V&ocals", kMenuVocals},
    {"  Si&lence", kMenuSilence},             {"  Pa&nning", kMenuPanning},
    {"  Ma&ke Mono", kMenuMakeMono},          {"  Noise &Gate", kMenuNoiseGate},
    {"  O&ctavia", kMenuOctavia},
};

// Codes of the Options items that only change a flag and keep the list open.
constexpr int kLoopPlayItem = -100;
constexpr int kSeparator = 0;

ListEnd MainOptions(int& code, bool& firstShown) {
  EditorState& editor = Program().Editor;
  int dsp = Program().Card.dspVersion;
  for (;;) {
    std::vector<Item<int>> items = {{LoopPlayText(editor.LoopPlay, firstShown), kLoopPlayItem},
                                    {"-", kSeparator},
                                    {"  &Save Screen Colors", kMenuSaveColours}};
    if (dsp == kDspWithMixer3 || dsp == kDspWithMixer4) {
      items.push_back({"-", kSeparator});
      items.push_back({"  &Volume Mixer", kMenuVolumeMixer});
    }
    std::string undo = UndoMenuItem();
    if (!undo.empty()) {
      items.push_back({"-", kSeparator});
      items.push_back({"  &" + undo.substr(2), kMenuUndo});
    }
    MenuResult r = RunList(kOptions, items);
    if (r.status != 1) return {};
    int chosen = items[size_t(r.item - 1)].code;
    if (chosen == kLoopPlayItem) {
      editor.LoopPlay = !editor.LoopPlay;
      firstShown = false;
      continue;
    }
    if (chosen == kMenuUndo) UndoLastEdit();
    code = chosen;
    return {true};
  }
}

// ---- The block bar -----------------------------------------------------------------------

const std::vector<Item<std::string>> kBlockItems = {
    {"  &New        Alt-N", "N"}, {"  &Cut        Alt-C", "C"}, {"  &Save       Alt-S", "S"},
    {"  &Move       Alt-M", "M"}, {"  C&opy  ", "K"},           {"-", ""},
    {"  &Full View", "V"},        {"-", ""},                    {"  &Play       Alt-P", "P"},
};

ListEnd BlockOptions(std::string& code, bool& firstShown) {
  EditorState& editor = Program().Editor;
  const std::string kLoop = "loop", kMode = "mode";
  for (;;) {
    std::vector<Item<std::string>> items = {{LoopPlayText(editor.LoopPlay, firstShown), kLoop},
                                            {PlayModeText(editor.PlayAll, firstShown), kMode}};
    MenuResult r = RunList(kOptions, items);
    if (r.status != 1) return {};
    firstShown = false;
    if (items[size_t(r.item - 1)].code == kLoop) {
      editor.LoopPlay = !editor.LoopPlay;
    } else {
      code = editor.PlayAll ? "B1" : "B0";
      editor.PlayAll = !editor.PlayAll;
    }
  }
}

template <typename Code>
ListEnd ChooseFrom(int title, const std::vector<Item<Code>>& items, Code& code) {
  MenuResult r = RunList(title, items);
  if (r.status == 1) {
    code = items[size_t(r.item - 1)].code;
    return {true};
  }
  return {false, OtherList(title, r)};
}

}  // namespace

int MainMenuBar() {
  int code = 0;
  bool firstShown = true;
  RunMenuBar(kMainBar, [&](int title) -> ListEnd {
    switch (title) {
      case kFirst: return ChooseFrom(title, kFileItems, code);
      case kOptions: return MainOptions(code, firstShown);
      case kTools: return ChooseFrom(title, kToolItems, code);
      default:
        ShowHelp(1);
        return {};
    }
  });
  return code;
}

std::string BlockMenuBar() {
  std::string code;
  bool firstShown = true;
  RunMenuBar(kBlockBar, [&](int title) -> ListEnd {
    switch (title) {
      case kFirst: return ChooseFrom(title, kBlockItems, code);
      case kOptions: return BlockOptions(code, firstShown);
      case kTools: {
        std::string tool = BlockToolsMenu(true);
        if (tool.empty()) return {};
        code = tool;
        return {true};
      }
      default:
        ShowHelp(2);
        return {};
    }
  });
  return code;
}
