// The kit's file, directory, mouse and key services over the PC.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "kit/kit.h"
#include "kit/kit_state.h"
#include "pc/machine.h"

namespace {

class KitFiles : public DosTest {};

TEST_F(KitFiles, FileExistsTellsFilesFromDirectoriesAndNothing) {
  WriteHostFile(C("SOUND.VOC"), "x");
  WriteHostFile(C("SUB/INNER.WAV"), "y");
  fs::create_directories(D("EMPTY"));
  struct Case {
    const char* name;
    int found;
  } cases[] = {
      {"SOUND.VOC", 1},      {"sound.voc", 1},       {"C:\\SOUND.VOC", 1},
      {"SUB", 2},            {"SUB\\INNER.WAV", 1}, {"D:\\EMPTY", 2},
      {"MISSING.VOC", 0},    {"SUB\\MISSING", 0},   {"NOSUCH\\A.VOC", 0},
      {"", 0},               {"*.VOC", 1},           {"S*.*", 1},  // a file before a folder
      {"S*", 2},  // no extension: only the folder matches
      {"SU?", 2},            {"*.XYZ", 0},
      // A search finds no entry for a root, nor for a folder named with a backslash.
      {"C:\\", 0},           {"C:\\SUB\\", 0},
      // A failed search is the DOS error, negative.
      {"Q:\\SOUND.VOC", -pc::kDosInvalidDrive},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(c.name), c.found) << c.name;
}

TEST_F(KitFiles, GetCurrentDirectoryIsThePathWithALeadingBackslash) {
  fs::create_directories(C("ONE/TWO"));
  EXPECT_EQ(GetCurrentDirectory(0), "\\");
  ASSERT_EQ(pc::DosChangeDirectory("ONE\\TWO"), 0);
  EXPECT_EQ(GetCurrentDirectory(0), "\\ONE\\TWO");
  EXPECT_EQ(GetCurrentDirectory(3), "\\ONE\\TWO");
  EXPECT_EQ(GetCurrentDirectory(4), "\\");
  EXPECT_EQ(GetCurrentDirectory(17), "");  // no drive Q:
}

TEST_F(KitFiles, MouseAndKeysComeFromThePc) {
  kit::KitState kitState;
  kit::KitScope kitScope(kitState);
  pc::Mouse& mouse = machine->machine->mouse;
  SetMouseRangeX(100, 200);
  SetMouseRangeY(50, 60);
  SetMousePosition(500, 10);
  int buttons = -1, x = 0, y = 0;
  ReadMouse(buttons, x, y);
  EXPECT_EQ(buttons, 0);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 50);

  pc::MouseHostButton(mouse, host::MouseButton::Right, true, 150, 55);
  pc::MouseHostButton(mouse, host::MouseButton::Right, false, 160, 56);
  int status = 0, count = 0;
  ReadMousePress(0, status, count, x, y);
  EXPECT_EQ(count, 0);
  ReadMousePress(1, status, count, x, y);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 150);
  ReadMouseRelease(1, status, count, x, y);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(x, 160);
  ReadMouseRelease(1, status, count, x, y);
  EXPECT_EQ(count, 0);

  ShowMouse();
  EXPECT_TRUE(pc::MousePointerShown(mouse));
  HideMouse();
  HideMouse();
  ShowMouse();
  EXPECT_FALSE(pc::MousePointerShown(mouse));  // two hides need two shows
  ShowMouse();
  EXPECT_TRUE(pc::MousePointerShown(mouse));
  SetMouseShape(2);
  EXPECT_EQ(mouse.shape, 2);

  EXPECT_EQ(ReadKey(), 0);
  machine->frontend.QueueKey(host::KeyEvent{host::Key::Escape});
  EXPECT_EQ(ReadKey(), 27);
  EXPECT_EQ(ReadKey(), 0);
}

}  // namespace
