// The file window run in-process in its Insert and Mix In modes: what it shows, what it
// hands back, and where it leaves DOS.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "kit_screen.h"
#include "dos_fixture.h"
#include "kit/fonts.h"
#include "pc/dos.h"
#include "startup/initialise.h"
#include "test_program.h"
#include "ui/file_screen.h"
#include "ui/window_kit.h"

namespace {

constexpr uint64_t kMilli = 1000;

class FileScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"sounds/a.wav", "sounds/b.voc", "sounds/sub/inner.voc"}) {
      WriteHostFile(scratch.Path(name), "x");
    }
    pc::MachineSetup setup;
    setup.drives = "C=" + scratch.Path("");
    setup.startDirectory = scratch.Path("sounds");
    program = std::make_unique<TestProgram>(setup);
    std::string error;
    ASSERT_TRUE(StartFontScreen(4, &error)) << error;
    CreateTables();
    Program().FirstPass = 0;
  }
  host::VirtualFrontend& Front() { return program->machine.frontend; }
  void ClickCell(int column, int row, uint64_t at) {
    int x = (column - 1) * 8 + 4, y = (row - 1) * 14 + 7;
    Front().Schedule(at, [x, y](host::EventSink& s) {
      s.OnMouseMove(x, y);
      s.OnMouseButton(host::MouseButton::Left, true, x, y);
    });
    Front().Schedule(at + 50 * kMilli, [x, y](host::EventSink& s) {
      s.OnMouseButton(host::MouseButton::Left, false, x, y);
    });
  }
  void Escape(uint64_t at) {
    Front().Schedule(at, [](host::EventSink& s) {
      host::KeyEvent esc;
      esc.key = host::Key::Escape;
      s.OnKey(esc);
    });
  }
  void Snapshot(uint64_t at, std::vector<std::string>& rows) {
    Front().Schedule(at, [&rows](host::EventSink& s) { rows = s.TextRows(); });
  }

  ScratchFolder scratch;
  std::unique_ptr<TestProgram> program;
};

TEST_F(FileScreenTest, InsertModeNamesItselfAndCancelReturnsNothing) {
  std::vector<std::string> rows;
  Snapshot(500 * kMilli, rows);
  Escape(600 * kMilli);
  EXPECT_EQ(FileSelectionScreen(FileWindowMode::Insert), "");
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[1].find("Insert Sound File"), std::string::npos) << rows[1];
  EXPECT_NE(rows[15].find("Cancel"), std::string::npos) << rows[15];
  EXPECT_EQ(rows[15].find("Quit"), std::string::npos) << rows[15];
}

// Asked for a second sound, the window leaves the editor's undo copy where it is.
TEST_F(FileScreenTest, InsertAndMixInKeepTheUndoCopy) {
  for (FileWindowMode mode : {FileWindowMode::Insert, FileWindowMode::MixIn}) {
    WriteHostFile(scratch.Path("sounds/$$UNDO"), "undo");
    WriteHostFile(scratch.Path("sounds/$$UNTIT.VOC"), "sound");
    Escape(Front().NowMicros() + 500 * kMilli);
    EXPECT_EQ(FileSelectionScreen(mode), "");
    EXPECT_EQ(ReadHostFile(scratch.Path("sounds/$$UNDO")), "undo");
  }
}

TEST_F(FileScreenTest, ADoubleClickReturnsTheFullNameAndLeavesDosThere) {
  std::vector<std::string> rows;
  Snapshot(300 * kMilli, rows);
  // Into SUB (the directory list's second entry), then INNER.VOC twice within a second.
  ClickCell(61, 7, 400 * kMilli);
  ClickCell(6, 6, 800 * kMilli);
  ClickCell(6, 6, 1300 * kMilli);
  std::string chosen = FileSelectionScreen(FileWindowMode::MixIn);
  EXPECT_NE(rows[1].find("Mix In Sound File"), std::string::npos) << rows[1];
  std::string expected = pc::HostToDosPath(scratch.Path("sounds/sub")) + "\\INNER.VOC";
  for (char& c : expected) c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(chosen, expected);
  EXPECT_EQ(Program().ShortName, "INNER.VOC");
  std::string directory;
  pc::DosGetCurrentDirectory(0, directory);
  EXPECT_EQ("C:\\" + directory + "\\INNER.VOC", expected);
}

TEST_F(FileScreenTest, AChoiceThatCannotBeImportedIsRefusedAndTheWindowStartsAgain) {
  std::vector<std::string> chosenField, rebuilt;
  // A.WAV (one byte, no sound of any kind) is the first file entry: a single click shows it,
  // a double click tries to import it, which is refused with a notice.
  ClickCell(6, 6, 300 * kMilli);
  Snapshot(500 * kMilli, chosenField);
  ClickCell(6, 6, 600 * kMilli);
  Snapshot(4000 * kMilli, rebuilt);
  Escape(4100 * kMilli);
  EXPECT_EQ(FileSelectionScreen(FileWindowMode::Select), "");
  EXPECT_NE(chosenField[2].find("A.WAV"), std::string::npos) << chosenField[2];
  EXPECT_NE(rebuilt[2].find("*.VOC"), std::string::npos) << rebuilt[2];
  EXPECT_NE(rebuilt[1].find("Select Sound File"), std::string::npos) << rebuilt[1];
}

}  // namespace
