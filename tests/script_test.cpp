// The headless script runner: what each line does to the machine, and when.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dos_fixture.h"
#include "host/png.h"
#include "host/script_frontend.h"
#include "pc/keyboard.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/pump.h"
#include "pc/video.h"
#include "util/timing.h"

namespace {

// Parses the script, builds a script frontend and a machine that does not use the host
// environment, and makes that machine current through MachineScope. Members are destroyed in
// reverse order: the scope, then the machine, then the frontend that the machine points at.
struct ScriptedMachine {
  explicit ScriptedMachine(const std::string& text) {
    std::vector<host::ScriptLine> lines;
    std::string error;
    EXPECT_TRUE(host::ParseScript(text, lines, &error)) << error;
    frontend = std::make_unique<host::ScriptFrontend>("test", std::move(lines));
    pc::MachineSetup setup;
    setup.frontend = frontend.get();
    setup.useHostEnvironment = false;
    machine = std::make_unique<pc::PcMachine>(setup);
    scope = std::make_unique<pc::MachineScope>(*machine);
    machine->onClose = [this] { closedAt = frontend->NowMicros(); };
  }
  std::unique_ptr<host::ScriptFrontend> frontend;
  std::unique_ptr<pc::PcMachine> machine;
  std::unique_ptr<pc::MachineScope> scope;
  // Stays -1 until onClose stores the frontend's clock at the moment of closing.
  int64_t closedAt = -1;
};

TEST(ParseScript, RefusesBadLinesNamingTheLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait 10\nfrobnicate\n", "line 2: unknown command 'frobnicate'"},
      {"# comment\n\nkey ctrl+\n", "line 3: unknown key 'ctrl+'"},
      {"key hyper+a", "line 1: unknown key 'hyper+a'"},
      {"wait -5", "line 1: wait takes milliseconds"},
      {"click 640 10", "line 1: click takes X (0-639) and Y (0-349) and optionally 'right'"},
      {"click 10 10 left", "line 1: click takes X (0-639) and Y (0-349) and optionally 'right'"},
      {"clickcell 81 1", "line 1: clickcell takes COL (1-80) and ROW (1-25) and optionally 'right'"},
      {"move 1", "line 1: move takes X (0-639) and Y (0-349)"},
      {"shift maybe", "line 1: shift takes on or off"},
      {"screenshot", "line 1: screenshot needs a file name"},
      {"screenshot-shown ", "line 1: screenshot-shown needs a file name"},
      {"type", "line 1: type needs a text"},
      {"quit now", "line 1: quit takes nothing"},
  };
  for (const auto& c : cases) {
    std::vector<host::ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(host::ParseScript(c.text, lines, &error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ParseScript, AcceptsEveryCommandAndKeepsTypedTextExactly) {
  std::vector<host::ScriptLine> lines;
  std::string error;
  ASSERT_TRUE(host::ParseScript(
      "  # indented comment\r\nwait 0\nkey alt+p\nkey shift+f1\ntype  Hello, World!  \r\n"
      "move 0 0\nclick 639 349 right\ndown 1 2\nup 1 2 right\nclickcell 80 25\n"
      "shift on\nscreenshot a b.png\nscreenshot-shown c.png\ndump-text out.txt\nquit\n",
      lines, &error))
      << error;
  // Fifteen script lines minus one comment leave 14 commands, and wait 0 keeps its line number 2.
  // The text after "type " keeps its blanks, minus the \r. "screenshot a b.png" keeps the space
  // inside its name.
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[0].number, 2);
  EXPECT_EQ(lines[3].rest, " Hello, World!  ");
  EXPECT_EQ(lines[10].rest, "a b.png");
}

TEST(ScriptRun, KeysAndTypedTextArriveInOrderAsBiosCodes) {
  ScriptedMachine m("key ctrl+f2\ntype aB 1\nkey alt+p\nkey esc\n");
  std::vector<uint16_t> codes;
  while (m.closedAt < 0) {
    if (uint16_t k = pc::ReadKeyCode()) codes.push_back(k);
  }
  // The end of the script closes the program in the same poll that delivered the last keys.
  while (uint16_t k = pc::ReadKeyCode()) codes.push_back(k);
  // Special keys arrive as scan codes in the high byte: ctrl+f2 as 0x5F00 and alt+p as 0x1900.
  // Typed characters and Esc arrive as their ASCII codes.
  EXPECT_EQ(codes, (std::vector<uint16_t>{0x5F00, 'a', 'B', ' ', '1', 0x1900, 27}));
}

TEST(ScriptRun, WaitLetsProgramTimePassBeforeTheNextLine) {
  ScriptedMachine m("wait 1000\nkey x\n");
  while (pc::ReadKeyCode() != 'x') {
  }
  // wait 1000 is milliseconds, so the frontend clock reads 1000000 µs when the next line delivers
  // the key.
  EXPECT_EQ(m.frontend->NowMicros(), 1000000u);
}

TEST(ScriptRun, ClickPressesAndReleasesAtThePlaceAndClickcellHitsTheCellMiddle) {
  ScriptedMachine m("click 100 200\nwait 10\nclickcell 3 2 right\nwait 10\n");
  while (m.closedAt < 0) pc::Pump();
  pc::MouseButtonReport left = pc::ReadMousePresses(host::MouseButton::Left);
  EXPECT_EQ(left.count, 1);
  EXPECT_EQ(left.x, 100);
  EXPECT_EQ(left.y, 200);
  EXPECT_EQ(pc::ReadMouseReleases(host::MouseButton::Left).count, 1);
  pc::MouseButtonReport right = pc::ReadMousePresses(host::MouseButton::Right);
  EXPECT_EQ(right.count, 1);
  // Cells are 8 by 14 pixels. The middle of column 3, row 2 is therefore x = (3 - 1) × 8 + 4 = 20
  // and y = (2 - 1) × 14 + 7 = 21.
  EXPECT_EQ(right.x, 2 * 8 + 4);
  EXPECT_EQ(right.y, 14 + 7);
  EXPECT_EQ(pc::ReadMouseState().buttons, 0);
}

TEST(ScriptRun, DownHoldsTheButtonUntilUp) {
  ScriptedMachine m("down 5 6\nwait 500\nup 7 8\nwait 10\n");
  // Two ticks let the down line run while the 500 ms wait still holds the button.
  WaitTicks(2);
  EXPECT_EQ(pc::ReadMouseState().buttons, 1);
  while (m.closedAt < 0) pc::Pump();
  EXPECT_EQ(pc::ReadMouseState().buttons, 0);
  EXPECT_EQ(pc::ReadMouseReleases(host::MouseButton::Left).x, 7);
}

TEST(ScriptRun, ShiftOnHoldsShiftForTheProgramAndForKeys) {
  ScriptedMachine m("shift on\nkey tab\nwait 100\nshift off\nkey tab\n");
  // Tab with shift held reads as 0x0F00, and a plain Tab reads as 9.
  EXPECT_EQ(pc::ReadKeyCode(), 0x0F00);
  EXPECT_NE(pc::ReadKeyboardFlags() & pc::kFlagLeftShift, 0);
  while (m.closedAt < 0) pc::Pump();
  EXPECT_EQ(pc::ReadKeyCode(), 9);
  EXPECT_EQ(pc::ReadKeyboardFlags(), 0);
}

TEST(ScriptRun, QuitOrTheEndOfTheScriptClosesTheProgramOnce) {
  ScriptedMachine quit("wait 200\nquit\nwait 5000\nkey a\n");
  int closes = 0;
  quit.machine->onClose = [&] { closes++; };
  // After the quit at 200 ms, 2000 pumps run without closing again or delivering the key from the
  // later line.
  for (int i = 0; i < 2000; i++) pc::Pump();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(pc::ReadKeyCode(), 0) << "nothing after quit runs";

  ScriptedMachine end("wait 300\n");
  while (end.closedAt < 0) pc::Pump();
  // A script that ends without quit closes when its last line finishes: 300 ms, or 300000 µs.
  EXPECT_EQ(end.closedAt, 300000);
}

TEST(ScriptRun, ScreenshotAndDumpTextRecordTheVisiblePageAndTheTextCells) {
  ScratchFolder scratch;
  std::string png = scratch.Path("shot.png"), shown = scratch.Path("shown.png"), text = scratch.Path("cells.txt");
  ScriptedMachine m("wait 100\nmove 12 22\nscreenshot " + png + "\nscreenshot-shown " + shown +
                    "\ndump-text " + text + "\n");
  pc::Video& v = m.machine->video;
  pc::SetVideoMode(v, pc::kGraphicsMode);
  pc::FillBox(v, 10, 20, 30, 40, 14);
  pc::ShowMousePointer();
  pc::SetTextCell(v, 1, 1, 'T');
  pc::SetTextCell(v, 80, 25, 'z');
  while (m.closedAt < 0) pc::Pump();
  EXPECT_FALSE(m.frontend->Failed());

  host::Picture shot;
  std::string error;
  ASSERT_TRUE(host::ReadPng(png, &shot, &error)) << error;
  // Pixels are stored row by row, 640 to a row, so index y × 640 + x. Row 41 lies just below the
  // filled box.
  EXPECT_EQ(shot.pixels[20 * 640 + 10], pc::ColourRgb(v, 14));
  EXPECT_EQ(shot.pixels[41 * 640 + 10], pc::ColourRgb(v, 0));
  // The shown picture has the arrow over the page: its outline at the tip, its fill below.
  host::Picture withPointer;
  ASSERT_TRUE(host::ReadPng(shown, &withPointer, &error)) << error;
  // The pointer's tip sits where move put it, at (12, 22), and is drawn in black. Its fill at (13,
  // 25) is white.
  EXPECT_EQ(withPointer.pixels[22 * 640 + 12], 0x000000u);
  EXPECT_EQ(withPointer.pixels[25 * 640 + 13], 0xFFFFFFu);
  EXPECT_EQ(withPointer.pixels[20 * 640 + 10], pc::ColourRgb(v, 14));
  EXPECT_EQ(shot.pixels[25 * 640 + 13], pc::ColourRgb(v, 14)) << "the plain screenshot has no pointer";

  std::ifstream in(text);
  std::vector<std::string> rows;
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 25u);
  // Each text row is 80 cells wide, with blanks written as spaces.
  EXPECT_EQ(rows[0], "T" + std::string(79, ' '));
  EXPECT_EQ(rows[24], std::string(79, ' ') + "z");
}

TEST(ScriptRun, AScreenshotThatCannotBeWrittenFailsTheRunNamingTheLine) {
  ScriptedMachine m("\nscreenshot /nonexistent-folder/x.png\n");
  testing::internal::CaptureStderr();
  while (m.closedAt < 0) pc::Pump();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(m.frontend->Failed());
  EXPECT_NE(said.find("test line 2:"), std::string::npos) << said;
}

}  // namespace
