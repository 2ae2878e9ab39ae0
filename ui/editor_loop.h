#pragma once
// The editor's event loop and the dispatch of buttons, keys and menu codes to operations.

// The loop after the waveform is drawn; it ends when EndEditLoop or LeaveEditor is set.
void RunEditorLoop();
// One pass: the controls and the mouse, control keys, the menu bar, the position marker,
// block selection, the pointer readout, and play or the dispatch.
void EditorEvent();
// The menu code of a control key (Ctrl-A -5, Ctrl-B -8, Ctrl-P 5000, Ctrl-Q -3, Ctrl-R -1,
// Ctrl-S -4, Ctrl-T -2), 0 for any other key code.
int ControlKeyCode(int keyCode);

// Menu codes (besides the button ids 1..99 and page-2 ids 101..999).
constexpr int kMenuRecord = -1;
constexpr int kMenuFileWindow = -2;
constexpr int kMenuQuit = -3;
constexpr int kMenuSave = -4;
constexpr int kMenuSaveAs = -5;
constexpr int kMenuSaveColours = -6;
constexpr int kMenuUndo = -7;
constexpr int kMenuAbout = -8;
constexpr int kMenuOuterPlayers = 5000;
constexpr int kMenuOctavia = 993;
constexpr int kMenuVolumeMixer = 994;
constexpr int kMenuNoiseGate = 995;
constexpr int kMenuMakeMono = 996;
constexpr int kMenuSilence = 997;
constexpr int kMenuPanning = 998;
constexpr int kMenuVocals = 999;
