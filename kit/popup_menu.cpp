// Pop-up menus: a framed list of items run until one is chosen or the menu is left. The
// screen beneath stays saved until ClosePopUpMenu (or the next menu) puts it back.
#include <algorithm>
#include <cctype>

#include "kit/control_paint.h"
#include "kit/cursor.h"
#include "kit/key_codes.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/mouse.h"

namespace kit {
namespace {

constexpr int kShadow = 4;  // pixels of shadow right of and below the frame

struct MenuItem {
  std::string text;  // without the hot-key mark
  int hot = -1;      // index of the hot-key letter in text
  bool separator = false;
};

// Exactly "-" is a separator. Otherwise the first '&' with a character after it is dropped and
// marks that character as the hot key, while later or trailing '&'s stay in the text: "Sa&ve"
// gives text "Save" with hot 2.
MenuItem ParseItem(const std::string& item) {
  MenuItem m;
  if (item == "-") {
    m.separator = true;
    return m;
  }
  for (size_t i = 0; i < item.size(); i++) {
    if (item[i] == '&' && i + 1 < item.size() && m.hot < 0) {
      m.hot = int(m.text.size());
      continue;
    }
    m.text.push_back(item[i]);
  }
  if (m.hot < 0) {
    // Without a mark the first letter serves.
    auto letter = std::find_if(m.text.begin(), m.text.end(),
                               [](unsigned char ch) { return std::isalpha(ch); });
    // An item with no letter at all, such as "123", keeps hot at -1 and cannot be picked by key.
    if (letter != m.text.end()) m.hot = int(letter - m.text.begin());
  }
  return m;
}

struct Menu {
  std::vector<MenuItem> items;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the frame's cells
  int width = 0;                       // of the item texts
  int attribute = 0, hotAttribute = 0, selectedAttribute = 0;
  std::string title;
  int selected = -1;
};

// Maps a pixel position to 1-based 8x14 cells. Only cells strictly inside the frame count, and a
// separator's row gives -1. Example: x 80, y 70 is column 11, row 6, and with y1 3 that is item 2.
int ItemAt(const Menu& m, int x, int y) {
  int column = x / 8 + 1, row = y / 14 + 1;
  if (column <= m.x1 || column >= m.x2 || row <= m.y1 || row >= m.y2) return -1;
  int item = row - m.y1 - 1;
  return m.items[item].separator ? -1 : item;
}

void DrawItem(const Menu& m, int index) {
  const MenuItem& item = m.items[index];
  int row = m.y1 + 1 + index;
  // Pixel edges of the item's row; the fills reach 4 pixels past them into the frame's margin.
  int left = CellX(m.x1 + 1), right = CellX(m.x2) - 1, y = CellY(row);
  if (item.separator) {
    PaintFill(left - 4, y, right + 4, y + 13, Background(m.attribute));
    PaintFill(left - 4, y + 6, right + 4, y + 6, Foreground(m.attribute));
    return;
  }
  bool chosen = index == m.selected;
  // The chosen item uses selectedAttribute, or the inverse of attribute when the two are equal so
  // that the highlight still shows.
  int attribute = !chosen ? m.attribute
                  : m.selectedAttribute != m.attribute ? m.selectedAttribute
                                                       : Inverse(m.attribute);
  PaintFill(left - 4, y, right + 4, y + 13, Background(attribute));
  std::string text = Fit(item.text, m.width);
  PaintText(m.x1 + 1, row, attribute, text);
  // The hot letter is repainted in hotAttribute's foreground, or in the row's own colours when
  // chosen, and underlined on pixel row 12 of its cell; a hot index past the fitted width is not
  // marked.
  if (item.hot >= 0 && item.hot < m.width) {
    int hot = chosen ? attribute : m.hotAttribute;
    PaintText(m.x1 + 1 + item.hot, row, MakeAttribute(Foreground(hot), Background(attribute)),
              text.substr(item.hot, 1));
    int x = CellX(m.x1 + 1 + item.hot);
    PaintFill(x, y + 12, x + 6, y + 12, Foreground(hot));
  }
}

void DrawMenu(const Menu& m) {
  int fill = Background(m.attribute), line = Foreground(m.attribute);
  // Frame corners in pixels; the right and bottom edges take in the whole last cell.
  int x1 = CellX(m.x1), y1 = CellY(m.y1), x2 = CellX(m.x2) + 7, y2 = CellY(m.y2) + 13;
  // Two strips in colour 0, offset by kShadow, below and to the right of the frame.
  PaintFill(x1 + kShadow, y2 + 1, x2 + kShadow, y2 + kShadow, 0);
  PaintFill(x2 + 1, y1 + kShadow, x2 + kShadow, y2 + kShadow, 0);
  PaintFill(x1, y1, x2, y2, fill);
  PaintOutline(x1, y1, x2, y2, 0);
  PaintOutline(x1 + 3, y1 + 6, x2 - 3, y2 - 6, line);
  // Blank cells for the frame, so that the screen reads as the menu when dumped as text.
  for (int row = m.y1; row <= m.y2; row++) {
    if (row == m.y1 || row == m.y2) {
      for (int column = m.x1; column <= m.x2; column++) pc::SetTextCell(pc::Machine().video, column, row, ' ');
    } else {
      pc::SetTextCell(pc::Machine().video, m.x1, row, ' ');
      pc::SetTextCell(pc::Machine().video, m.x2, row, ' ');
    }
  }
  if (!m.title.empty()) {
    // The title is cut to fit inside the frame and centred: with x1 10, x2 30 and "Files", " Files
    // " is 7 wide and starts at column 10 + (21 - 7) / 2 = 17.
    std::string title = " " + m.title.substr(0, std::max(0, m.x2 - m.x1 - 3)) + " ";
    int column = m.x1 + (m.x2 - m.x1 + 1 - int(title.size())) / 2;
    PaintText(column, m.y1, Inverse(m.attribute), title);
  }
  for (int i = 0; i < int(m.items.size()); i++) DrawItem(m, i);
}

// Repaints only the old and new rows, and nothing when the index is unchanged; -1 clears the
// highlight.
void Highlight(Menu& m, int index) {
  if (index == m.selected) return;
  CursorGuard guard;
  int previous = m.selected;
  m.selected = index;
  if (previous >= 0) DrawItem(m, previous);
  if (index >= 0) DrawItem(m, index);
}

// The next item that is not a separator, round the list.
int Step(const Menu& m, int from, int direction) {
  int n = int(m.items.size());
  for (int k = 1; k <= n; k++) {
    // The double modulo keeps negative steps in range: from 0 going -1 with 5 items gives ((-1 %
    // 5) + 5) % 5 = 4. An empty list, or one of only separators, gives -1.
    int i = ((from + direction * k) % n + n) % n;
    if (!m.items[i].separator) return i;
  }
  return -1;
}

int HotItem(const Menu& m, int key) {
  // Only single-byte alphanumeric keys qualify; case is ignored, and the first item with that hot
  // letter wins.
  if (key <= 0 || key > 255 || !std::isalnum(key)) return -1;
  for (int i = 0; i < int(m.items.size()); i++) {
    const MenuItem& item = m.items[i];
    if (item.hot >= 0 && std::toupper(static_cast<unsigned char>(item.text[item.hot])) == std::toupper(key)) return i;
  }
  return -1;
}

MenuResult RunMenu(Menu& m) {
  // Takes the starting position and reads away the left button's pending presses and releases, so
  // that only clicks made while the menu runs are acted on.
  pc::MouseState last = pc::ReadMouseState();
  pc::ReadMousePresses(host::MouseButton::Left);
  pc::ReadMouseReleases(host::MouseButton::Left);
  while (!pc::Machine().closeRequested) {
    pc::MouseState now = pc::ReadMouseState();
    pc::MouseButtonReport press = pc::ReadMousePresses(host::MouseButton::Left);
    pc::MouseButtonReport release = pc::ReadMouseReleases(host::MouseButton::Left);
    // The highlight follows the pointer only when it moves onto an item; resting on the frame or
    // on a separator keeps the old highlight.
    if (now.x != last.x || now.y != last.y) {
      int under = ItemAt(m, now.x, now.y);
      if (under >= 0) Highlight(m, under);
    }
    last = now;
    // A press off every item ends the menu only if it also falls outside the frame; presses on the
    // frame, the title or a separator are ignored.
    if (press.count > 0 && ItemAt(m, press.x, press.y) < 0) {
      int column = press.x / 8 + 1, row = press.y / 14 + 1;
      bool inFrame = column >= m.x1 && column <= m.x2 && row >= m.y1 && row <= m.y2;
      if (!inFrame) return {0, 0, 0};
    }
    if (release.count > 0) {
      int item = ItemAt(m, release.x, release.y);
      // Releasing over an item chooses it and reports the 1-based item, kKeyEnter and 1.
      if (item >= 0) return {item + 1, kKeyEnter, 1};
    }
    // A key code of 0 is taken as no key, and the loop polls again.
    int key = pc::ReadKeyCode();
    switch (key) {
      case 0: break;
      case kKeyEsc: return {0, key, 0};
      case kKeyLeft:
      // Left and Right leave with no item and 2 as the third value, where Escape gives 0.
      case kKeyRight: return {0, key, 2};
      case kKeyEnter:
        if (m.selected >= 0) return {m.selected + 1, key, 1};
        break;
      // Up with nothing selected starts at 0 and steps back, wrapping to the last usable item;
      // Down with nothing selected starts at -1 and lands on the first.
      case kKeyUp: Highlight(m, Step(m, m.selected < 0 ? 0 : m.selected, -1)); break;
      case kKeyDown: Highlight(m, Step(m, m.selected < 0 ? -1 : m.selected, 1)); break;
      // Home steps forward from -1 to the first usable item; End steps back from 0 to the last.
      case kKeyHome: Highlight(m, Step(m, -1, 1)); break;
      case kKeyEnd: Highlight(m, Step(m, 0, -1)); break;
      default:
        if (int item = HotItem(m, key); item >= 0) {
          Highlight(m, item);
          return {item + 1, key, 1};
        }
        break;
    }
  }
  // Reached only when the machine asks to close, and reported as no choice.
  return {0, 0, 0};
}

}  // namespace
}  // namespace kit

MenuResult PopUpMenu(int column, int row, int attribute, int hotAttribute,
                     int selectedAttribute, int count, const std::vector<std::string>& items,
                     const std::string& title) {
  // PopUpState holds a single saved region, so any menu still open is put back first.
  ClosePopUpMenu();
  kit::Menu m;
  // count is clamped to the items given; zero returns a default MenuResult without drawing
  // anything.
  count = std::clamp(count, 0, int(items.size()));
  if (count == 0) return {};
  for (int i = 0; i < count; i++) {
    m.items.push_back(kit::ParseItem(items[i]));
    m.width = std::max(m.width, int(m.items.back().text.size()));
  }
  // The title, with its two padding spaces, may widen the menu.
  m.width = std::max(m.width, int(title.size()) + 2);
  m.attribute = attribute;
  m.hotAttribute = hotAttribute;
  m.selectedAttribute = selectedAttribute;
  m.title = title;
  // The whole menu stays on the screen, its shadow cells included.
  int columns = m.width + 2, rows = count + 2;
  // Keeps the frame within columns 1..79 and rows 1..24, so the extra saved cell for the shadow
  // still fits: width 10 asked at column 75 gives 12 columns, x1 68 and x2 79.
  m.x1 = std::clamp(column, 1, std::max(1, 79 - columns + 1));
  m.y1 = std::clamp(row, 1, std::max(1, 24 - rows + 1));
  m.x2 = std::min(79, m.x1 + columns - 1);
  m.y2 = std::min(24, m.y1 + rows - 1);
  // A list taller than the frame is cut to its inside rows, so every row ItemAt can return has an
  // item.
  m.items.resize(std::min<size_t>(m.items.size(), size_t(m.y2 - m.y1 - 1)));
  // Starts on the first item that is not a separator, or -1 if there is none.
  m.selected = kit::Step(m, -1, 1);

  kit::PopUpState& state = kit::Kit().controls.menu;
  {
    kit::CursorGuard guard;
    // Saves one cell beyond the frame to the right and below, where the shadow falls, before
    // anything is drawn.
    state.beneath = SaveScreenRegion(m.x1, m.y1, m.x2 + 1, m.y2 + 1);
    state.open = true;
    kit::DrawMenu(m);
  }
  return kit::RunMenu(m);
}

void ClosePopUpMenu() {
  kit::PopUpState& state = kit::Kit().controls.menu;
  // With no menu open this returns at once, so a second call does nothing.
  if (!state.open) return;
  state.open = false;
  kit::CursorGuard guard;
  RestoreScreenRegion(state.beneath);
}
