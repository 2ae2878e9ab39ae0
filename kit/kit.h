#pragma once
// The window kit as the program uses it: windows over the 640 x 350 16-colour screen, text
// by 1-based cell (80 x 25 cells of 8 x 14 pixels) with attributes (foreground + 16 x
// background), three 8 x 14 fonts, dialog controls run one step at a time, pop-up menus,
// the mouse and a few file services. Everything is drawn through the PC's video.
//
// Coordinates: windows are given in screen cells (column 1..80, row 1..25) of their frame.
// Positions inside a window count from the window's frame cell, so column 1, row 1 is the
// first cell inside the frame; window 1 is the whole screen, where window positions are
// screen cells. Controls are placed in the coordinates of the window their set belongs to.
#include <cstdint>
#include <string>
#include <vector>

// ---- Set-up and video ----------------------------------------------------------------

// Starts the kit on the current machine (the value is the number of windows beyond the
// screen the program may keep open at once; the kit always allows 7 windows).
void KitInit(int value);

// An 8 x 14 font: 256 glyphs of 14 row bytes, the high bit leftmost, in the PC character
// set (code 0xC4 is a horizontal line).
struct FontBitmap {
  std::vector<uint8_t> glyphs = std::vector<uint8_t>(256 * 14, 0);
};
// Registers a font and returns its handle (1, 2, 3 ... in order).
int RegisterFont(const FontBitmap& font);
// Selects the font that text is written in from now on (1 bold, 2 small, 3 regular).
void SelectFont(int font);

// A four-plane EGA bitmap library (the icon library file's contents).
struct IconBitmap {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // one colour index 0..15 per pixel, row by row
};
// Registers the icons and returns a handle; icon numbers count from 1.
int RegisterIcons(const std::vector<IconBitmap>& icons);
// Draws icon `icon` of the library `handle` with its top left corner at pixel (x, y).
void DrawCell(int handle, int icon, int x, int y);

// Defines window 1 as the whole screen, 80 columns by 25 rows.
void DefineScreenWindow();
// The display adapter (3 EGA, 5 VGA) and the current video mode.
void QueryVideo(int& adapter, int& mode);
// Switches the display between 80 x 25 text (0x03) and 640 x 350 16-colour graphics (0x10).
void SetScreenMode(int mode);
void SetPaletteRegister(int reg, int value);
int GetPaletteRegister(int reg);
// The kit's colour table: entries 0..255 each hold a colour 0..15 that the kit's own
// drawing uses (button faces, edges, focus marks); see kit/colours.h for the roles.
void SetColourTableEntry(int entry, int colour);
// A colour scheme: the colours a set of controls is drawn in (face, text, light edge,
// dark edge, focus). Schemes 11, 12 and 13 are defined at start-up.
void DefineColourScheme(int scheme, int face, int text, int light, int dark, int focus);

// ---- Windows ---------------------------------------------------------------------------

// Opens window `window` (1..7; 0 = the first free one) with its frame on the cells
// (x1, y1)-(x2, y2): draws the frame (attribute: frame colour + 16 x fill colour), fills
// the inside with the text attribute's background and puts the title on the top frame.
// With saveBeneath the screen beneath is kept and put back by CloseWindow. Returns the
// window's number; the new window becomes the output window.
int OpenWindow(int x1, int y1, int x2, int y2, int frameAttribute, int textAttribute,
               const std::string& title, bool saveBeneath, int window);
// The same with the second frame style (a flat, single-line frame).
int OpenWindowPlain(int x1, int y1, int x2, int y2, int frameAttribute, int textAttribute,
                    const std::string& title, bool saveBeneath, int window);
// Closes the window, putting back the screen beneath when it was kept.
void CloseWindow(int window);
// Forgets the window without touching the screen.
void DiscardWindow(int window);
// Makes the window the output window, clears its inside and puts its cursor home.
void SelectWindow(int window);
// Makes the window the output window without clearing it.
void UseWindow(int window);
void HideWindowCursor(int window);
void ShowWindowCursor(int window);
void SetWindowColour(int window, int textAttribute);
void SetWindowCursor(int window, int column, int row);
// Writes a title on the window's top frame at `position` (0 = centred).
void SetWindowTitle(int window, int position, int attribute, const std::string& title);
// Draws a framed box inside the window (frame style 1 or 2) with its frame on the cells.
void SetWindowRegion(int window, int x1, int y1, int x2, int y2, int style, int attribute);

// ---- Text ------------------------------------------------------------------------------

// Writes at the output window's cursor in its attribute and moves the cursor on.
void WriteWindowText(const std::string& text);
// Writes at a cell of a window (attribute 0 = the window's own).
void PrintWindowText(int window, int column, int row, int attribute, const std::string& text);
// Writes at a screen cell.
void PrintScreenText(int column, int row, int attribute, const std::string& text);
// Draws a frame on the screen cells (x1, y1)-(x2, y2), fills its inside with the fill
// attribute's background and puts the title (may be empty) on it; nothing is saved.
void DrawFrame(int x1, int y1, int x2, int y2, int frameAttribute, int fillAttribute,
               const std::string& title);

// A piece of the screen (pixels and the text-cell record) kept by the caller.
struct ScreenRegion {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // cells
  std::vector<uint8_t> pixels;
  std::vector<char> cells;
};
ScreenRegion SaveScreenRegion(int x1, int y1, int x2, int y2);
void RestoreScreenRegion(const ScreenRegion& region);

// ---- Controls --------------------------------------------------------------------------

// Starts a new set of `count` controls (ids 1..count) in `window`, the focus on `focus`.
void BeginControls(int window, int count, int focus);

// A push button; its caption is set with SetButtonCaption (attributes: caption normal,
// caption focused; 0 = the scheme's). Enter and Space press the focused button, unless its
// flags hold kButtonPassesSpace: then Space is reported as a key like any other.
constexpr int kButtonPassesSpace = 1;
void AddButton(int id, int column, int row, int scheme = 11, int flags = 0);
void SetButtonCaption(int id, const std::string& caption, int attribute = 0,
                      int focusAttribute = 0);
// Gives a push button an icon of a registered library in place of its caption: the button
// is the icon's size, and its focus and press are drawn over the icon's edge.
void SetButtonIcon(int id, int library, int icon);
// An option button of a group: choosing one clears the others of the same group.
void AddOptionButton(int id, int column, int row, int group, const std::string& caption,
                     bool chosen, int attribute = 0);
void AddCheckBox(int id, int column, int row, const std::string& caption, bool checked,
                 int attribute = 0);
// A slider with positions 1..maximum, `width` pixels long, its label in front.
void AddScrollBar(int id, int column, int row, int maximum, int start, int width,
                  const std::string& label, int attribute);

// Input field flags.
constexpr int kFieldEndsWithKey12 = 32;   // Enter or Tab end the typing: key 12, focus moves on
constexpr int kFieldFirstKeyClears = 256; // the first key typed replaces the whole value
// An input field that edits `value` in place; its length is the field's width and stays
// so. Only characters in `allowed` are taken (empty: any printable character). The prompt
// stands in front of the field. `value` must live as long as the control set. A value of
// zeros only ("000") is replaced by the first key typed, as with kFieldFirstKeyClears.
void AddInputField(int id, int column, int row, const std::string& prompt,
                   int promptAttribute, int flags, const std::string& allowed,
                   std::string& value, int attribute = 0);
// The same in the second look (a sunken box around the value).
void AddInputFieldAlt(int id, int column, int row, const std::string& prompt,
                      int promptAttribute, int flags, const std::string& allowed,
                      std::string& value, int attribute = 0);
// A list of `rows` lines of `width` characters showing items[0..count-1], with a scroll
// bar. Its frame is drawn within the cell (column, row); the entries start one cell to the
// right of it. The caller keeps `items` alive and unchanged while the set runs.
void AddListBox(int id, int column, int row, int width, int rows,
                const std::vector<std::string>& items, int count, int attribute = 0,
                int selectedAttribute = 0);
// The same laid out in `columns` columns of `width` characters, filled column by column.
void AddColumnList(int id, int column, int row, int width, int rows, int columns,
                   const std::vector<std::string>& items, int count, int attribute = 0,
                   int selectedAttribute = 0);
// A rectangle of cells that completes when clicked.
void AddHotSpot(int id, int column, int row, int width, int height);
// A text that completes when clicked (or chosen with the keyboard).
void AddHotText(int id, int column, int row, const std::string& text, int attribute,
                int focusAttribute);

// One step of the control set: reads the mouse and at most one key.
//   id    the control the step concerns (the focused one when only a key is reported)
//   done  1 when a control completed (a button pressed, Enter on a field, an entry chosen,
//         a slider moved, a hot spot clicked); else 0
//   key   the key code when a key was not used by the controls (Esc 27, Alt-letters,
//         function keys...), 13 for Enter that completed a control, 12 for the end of
//         typing in a field with kFieldEndsWithKey12; for a list the chosen entry + 1;
//         for a slider its new position; else 0.
// Tab and Shift+Tab move the focus; arrows move within a list, a slider or an option group.
void RunControls(int& id, int& done, int& key);
void FocusControl(int id);
// Keeps the current set (and its screen state) aside for a nested dialog and brings it back.
void SaveControls();
void RestoreControls();
// Redraws a control from its current value (after the caller changed it).
void RefreshControl(int id);

// ---- Menus ------------------------------------------------------------------------------

struct MenuResult {
  int item = 0;    // 1-based, 0 when none was chosen
  int key = 0;     // the last key (27 Esc, or the arrow that left the menu)
  int status = 0;  // 1 chosen, 0 cancelled, 2 left with Left/Right arrow
};
// A pop-up list at the cell (column, row): normal, hot-key and selected attributes.
// Items: "-" is a separator; "&" before a letter marks its hot key. The title, when not
// empty, is shown on the frame. The screen beneath is kept until ClosePopUpMenu.
MenuResult PopUpMenu(int column, int row, int attribute, int hotAttribute,
                     int selectedAttribute, int count, const std::vector<std::string>& items,
                     const std::string& title = "");
void ClosePopUpMenu();

// Asks the question in window 4 (the screen beneath kept), centred, `width` columns inside,
// with the two answers as buttons below it (the colour scheme of `choiceAttribute`, their
// edges colour table entries 14 and 15). The caller's controls are kept aside meanwhile.
// `focus` 2 starts on the second answer, anything else on the first. Returns the answer,
// 1 or 2; Esc answers 2.
int AskTwoChoice(const std::string& first, const std::string& second, int frameAttribute,
                 int textAttribute, const std::string& question, int focus, int width,
                 int choiceAttribute);

// ---- Mouse, keys, files -------------------------------------------------------------------

void HideMouse();
void ShowMouse();
void ReadMouse(int& buttons, int& x, int& y);
// button 0 left, 1 right: status = buttons now held, count since the last call, position.
// A left press on a control of the current set is left to RunControls and not counted.
void ReadMousePress(int button, int& status, int& count, int& x, int& y);
void ReadMouseRelease(int button, int& status, int& count, int& x, int& y);
// Drops every click not yet taken by the controls or the program, once the buttons are up
// again: a click that has already served (it stopped a sound) does nothing more.
void ForgetMouseClicks();
void SetMouseShape(int shape);  // 0 arrow, 1 cross, 2 busy
void SetMousePosition(int x, int y);
void SetMouseRangeX(int minimum, int maximum);
void SetMouseRangeY(int minimum, int maximum);
// The next key code, or 0 when none is waiting.
int ReadKey();
// A DOS search for the name (wildcards allowed): 1 when it finds a file, 2 when it finds
// only directories, 0 for nothing (a root has no entry and is not found), a negative DOS
// error code when the search itself fails (no such drive, no disk).
int FileExists(const std::string& name);
// The current directory of a drive (0 = current, 1 = A) as DOS reports it: "\" + path.
std::string GetCurrentDirectory(int drive);
