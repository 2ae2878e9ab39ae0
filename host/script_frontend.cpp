/*
 * Turns script text into checked ScriptLines and plays them back through the virtual front end.
 * ParseScript splits each line into a command, its words and the raw rest, and rejects the whole
 * script at the first bad line through CheckLine. ScriptFrontend::Refill takes one line per call
 * and turns it into events scheduled from the virtual clock's current time. Once the lines run out
 * or quit is reached, it queues a close. Screenshots and text dumps run inside scheduled
 * callbacks, and a failed write only marks the run as failed.
 */
#include "host/script_frontend.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "host/png.h"

namespace host {
namespace {

// How long a scripted click holds the button, and the gap between typed characters.
constexpr uint64_t kClickHoldMicros = 50000;
constexpr uint64_t kTypeGapMicros = 10000;

// Lookup is exact, so key names must be written in lower case.
const std::map<std::string, Key>& NamedKeys() {
  static const std::map<std::string, Key> keys = {
      {"enter", Key::Enter},   {"esc", Key::Escape},     {"space", Key::Space},
      {"tab", Key::Tab},       {"backspace", Key::Backspace},
      {"left", Key::Left},     {"right", Key::Right},    {"up", Key::Up},
      {"down", Key::Down},     {"home", Key::Home},      {"end", Key::End},
      {"pgup", Key::PageUp},   {"pgdn", Key::PageDown},  {"ins", Key::Insert},
      {"del", Key::Delete},    {"f1", Key::F1},          {"f2", Key::F2},
      {"f3", Key::F3},         {"f4", Key::F4},          {"f5", Key::F5},
      {"f6", Key::F6},         {"f7", Key::F7},          {"f8", Key::F8},
      {"f9", Key::F9},         {"f10", Key::F10},        {"f11", Key::F11},
      {"f12", Key::F12}};
  return keys;
}

bool ParseKey(std::string name, KeyEvent& key) {
  key = KeyEvent{};
  for (;;) {
    // Any mix and order of prefixes is stripped, so "shift+ctrl+a" sets both flags and leaves "a";
    // the prefixes themselves must also be lower case.
    if (name.rfind("ctrl+", 0) == 0) key.ctrl = true, name.erase(0, 5);
    else if (name.rfind("alt+", 0) == 0) key.alt = true, name.erase(0, 4);
    else if (name.rfind("shift+", 0) == 0) key.shift = true, name.erase(0, 6);
    else break;
  }
  auto named = NamedKeys().find(name);
  if (named != NamedKeys().end()) {
    key.key = named->second;
    return true;
  }
  if (name.size() != 1) return false;
  char c = name[0];
  // Only a single letter or digit remains valid here, with an upper-case letter folded to lower
  // case first.
  if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  key.key = Key::Character;
  // Only shift without ctrl or alt makes a capital: "shift+a" gives 'A', "ctrl+shift+a" keeps 'a',
  // and digits never change.
  key.character = (key.shift && !key.ctrl && !key.alt && c >= 'a') ? char32_t(c - 'a' + 'A')
                                                                    : char32_t(c);
  return true;
}

// Space is sent as the named key, as the window front end also does. Capital letters also carry
// shift, and any other byte passes through on its own, so UTF-8 text arrives byte by byte.
KeyEvent TypedCharacter(char c) {
  KeyEvent key;
  if (c == ' ') {
    key.key = Key::Space;
  } else {
    key.key = Key::Character;
    key.character = char32_t(static_cast<unsigned char>(c));
    key.shift = c >= 'A' && c <= 'Z';
  }
  return key;
}

// The whole text must parse in base 10 and lie within [minimum, maximum], so "12x" and "" both
// fail. An overflowing value comes back as LONG_MAX, which the range check then rejects.
bool ParseInt(const std::string& text, long minimum, long maximum, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && value >= minimum && value <= maximum;
}

// Checks a line's arguments; the message says what is wrong.
std::string CheckLine(const ScriptLine& line) {
  const std::string& c = line.command;
  const auto& w = line.words;
  long v;
  // True when the words end at index `at`, or when exactly one more word follows and it is
  // "right".
  auto button = [&](size_t at) { return w.size() == at || (w.size() == at + 1 && w[at] == "right"); };
  if (c == "wait") {
    return w.size() == 1 && ParseInt(w[0], 0, 86400000, v) ? "" : "wait takes milliseconds";
  }
  if (c == "key") {
    KeyEvent key;
    return w.size() == 1 && ParseKey(w[0], key) ? "" : "unknown key '" + line.rest + "'";
  }
  if (c == "type") return line.rest.empty() ? "type needs a text" : "";
  if (c == "move" || c == "click" || c == "down" || c == "up") {
    bool ok = w.size() >= 2 && ParseInt(w[0], 0, kScreenWidth - 1, v) &&
              ParseInt(w[1], 0, kScreenHeight - 1, v) && (c == "move" ? w.size() == 2 : button(2));
    return ok ? "" : c + " takes X (0-639) and Y (0-349)" + (c == "move" ? "" : " and optionally 'right'");
  }
  if (c == "clickcell") {
    // Columns and rows count from 1, on an 80 x 25 text grid.
    bool ok = w.size() >= 2 && ParseInt(w[0], 1, 80, v) && ParseInt(w[1], 1, 25, v) && button(2);
    return ok ? "" : "clickcell takes COL (1-80) and ROW (1-25) and optionally 'right'";
  }
  if (c == "shift") return w.size() == 1 && (w[0] == "on" || w[0] == "off") ? "" : "shift takes on or off";
  // The file name is the whole trimmed rest, so it may contain blanks.
  if (c == "screenshot" || c == "screenshot-shown" || c == "dump-text") return line.rest.empty() ? c + " needs a file name" : "";
  if (c == "quit" || c == "close") return w.empty() ? "" : c + " takes nothing";
  return "unknown command '" + c + "'";
}

// Binary mode adds no \r after each row. A file that cannot be opened leaves the stream failed, so
// the result is false.
bool WriteTextRows(const std::string& path, const std::vector<std::string>& rows) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& row : rows) out << row << '\n';
  out.flush();
  return bool(out);
}

}  // namespace

bool ParseScript(const std::string& text, std::vector<ScriptLine>& lines, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  lines.clear();
  while (std::getline(in, raw)) {
    number++;
    // Drops the \r of a CRLF script before the blank test.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t start = raw.find_first_not_of(" \t");
    // Blank and comment lines are skipped but still counted, so reported numbers match the file.
    if (start == std::string::npos || raw[start] == '#') continue;
    ScriptLine line;
    line.number = number;
    std::istringstream words(raw.substr(start));
    words >> line.command;
    // `type` keeps its text exactly after the one blank that ends the command, further
    // blanks included.
    size_t after = start + line.command.size() + 1;
    // For "  type  a b", start is 2 and after is 7, so rest is " a b". Nothing after the command
    // leaves rest empty.
    if (after < raw.size()) line.rest = raw.substr(after);
    if (line.command != "type") {
      for (std::string w; words >> w;) line.words.push_back(w);
      size_t first = line.rest.find_first_not_of(" \t");
      size_t last = line.rest.find_last_not_of(" \t");
      // Other commands trim blanks at both ends of rest, and an all-blank rest becomes "".
      line.rest = first == std::string::npos ? "" : line.rest.substr(first, last - first + 1);
    }
    // A bad line stops parsing at once, and `lines` then holds only the lines before it.
    std::string problem = CheckLine(line);
    if (!problem.empty()) {
      if (error) *error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    lines.push_back(std::move(line));
  }
  return true;
}

ScriptFrontend::ScriptFrontend(std::string name, std::vector<ScriptLine> lines)
    : name_(std::move(name)), lines_(std::move(lines)) {}

void ScriptFrontend::Fail(const ScriptLine& line, const std::string& why) {
  std::fprintf(stderr, "%s line %d: %s\n", name_.c_str(), line.number, why.c_str());
  failed_ = true;
}

void ScriptFrontend::Refill() {
  // After the end or quit, later calls do nothing, so the close is queued only once.
  if (ended_) return;
  if (next_ >= lines_.size()) {
    // The end of the script closes the program, so a headless run always ends.
    ended_ = true;
    QueueClose(CloseReason::Unattended);
    return;
  }
  const ScriptLine& line = lines_[next_++];
  const std::string& c = line.command;
  const auto& w = line.words;
  uint64_t now = now_;
  // CheckLine has already validated every argument, so strtol needs no error check here.
  auto number = [&](size_t i) { return int(std::strtol(w[i].c_str(), nullptr, 10)); };
  // Only the mouse commands can have a third word, and CheckLine allows only "right" there.
  MouseButton which = w.size() > 2 && w.back() == "right" ? MouseButton::Right : MouseButton::Left;

  if (c == "wait") {
    Schedule(now + uint64_t(number(0)) * 1000, [](EventSink&) {});
  } else if (c == "key") {
    KeyEvent key;
    // While shift is on, the prefix is added, so "a" becomes 'A' as a held shift would make it.
    ParseKey(shiftHeld_ ? "shift+" + w[0] : w[0], key);
    Schedule(now, [key](EventSink& s) { s.OnKey(key); });
  } else if (c == "type") {
    for (size_t i = 0; i < line.rest.size(); i++) {
      KeyEvent key = TypedCharacter(line.rest[i]);
      // Characters go out 10 ms apart, so the third one (i = 2) is scheduled at now + 20000.
      Schedule(now + i * kTypeGapMicros, [key](EventSink& s) { s.OnKey(key); });
    }
  } else if (c == "move") {
    int x = number(0), y = number(1);
    Schedule(now, [x, y](EventSink& s) { s.OnMouseMove(x, y); });
  } else if (c == "click" || c == "clickcell" || c == "down" || c == "up") {
    int x = number(0), y = number(1);
    // Takes the centre of an 8 x 14 cell: column 1, row 1 gives (4, 7), and column 80, row 25
    // gives (636, 343).
    if (c == "clickcell") x = (x - 1) * 8 + 4, y = (y - 1) * 14 + 7;
    // The press moves the pointer first. Click releases 50 ms later, up releases at once, and down
    // never releases.
    if (c != "up") {
      Schedule(now, [x, y, which](EventSink& s) {
        s.OnMouseMove(x, y);
        s.OnMouseButton(which, true, x, y);
      });
    }
    if (c != "down") {
      uint64_t at = c == "up" ? now : now + kClickHoldMicros;
      Schedule(at, [x, y, which](EventSink& s) { s.OnMouseButton(which, false, x, y); });
    }
  } else if (c == "shift") {
    Modifiers held;
    // The remembered state also shapes later key lines; the modifiers sent report only the left
    // shift.
    held.leftShift = shiftHeld_ = w[0] == "on";
    Schedule(now, [held](EventSink& s) { s.OnModifiers(held); });
  } else if (c == "screenshot" || c == "screenshot-shown") {
    bool withPointer = c == "screenshot-shown";
    // The callback captures `this`, so this front end must still exist when it runs. The line is
    // copied in.
    Schedule(now, [this, line, withPointer](EventSink& s) {
      std::string error;
      Picture picture = withPointer ? s.ShownPicture() : s.VisiblePicture();
      if (!WritePng(line.rest, picture, &error)) Fail(line, error);
    });
  } else if (c == "dump-text") {
    Schedule(now, [this, line](EventSink& s) {
      if (!WriteTextRows(line.rest, s.TextRows())) Fail(line, "cannot write " + line.rest);
    });
  } else if (c == "close") {
    // Unlike quit, close leaves ended_ unset, so the next Refill goes on with the line after it.
    QueueClose(CloseReason::CloseBox);
  } else if (c == "quit") {
    ended_ = true;
    QueueClose(CloseReason::Unattended);
  }
}

}  // namespace host
