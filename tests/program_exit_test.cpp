// The program's ways out, run in-process over a real start-up: an unexpected error after the
// title screen shows the abort box and still takes the whole exit path; Quit leaves no work
// files behind and puts the start directory back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <vector>

#include "card/fm_calls.h"
#include "dos_fixture.h"
#include "pc/dos.h"
#include "soundfile/work_files.h"
#include "startup/program.h"
#include "ui/program_exit.h"
#include "test_program.h"

namespace {

// One second in the due times given to At and Schedule; 3 * kSecond is three seconds into the run.
constexpr uint64_t kSecond = 1000000;

// Each SetUp builds a fresh TestProgram started from scratch/start. Tests that loop change card or
// adapter and call SetUp again, so every pass starts a new program.
class ProgramExit : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(scratch.Root() / "start");
    fs::create_directories(scratch.Root() / "work");
    pc::MachineSetup setup;
    setup.drives = "C=/";
    setup.startDirectory = scratch.Path("start");
    setup.programPath = TONMELD_BINARY;
    setup.card = card;
    // The old program is released before the new one is built, so two never exist at once.
    program.reset();
    program = std::make_unique<TestProgram>(setup);
    // A close request from the frontend then ends the run through ExitProgram.
    program->machine.machine->onClose = [] { ExitProgram(); };
    // The no-card notice waits for a key; a late close keeps a broken run from hanging.
    At(kSecond / 2, [](host::EventSink& s) { s.OnKey(Enter()); });
    // The unattended close at two minutes ends a run that would otherwise never stop.
    At(120 * kSecond, [](host::EventSink& s) { s.OnCloseRequest(host::CloseReason::Unattended); });
  }
  // Tests set this before calling SetUp again; the first SetUp always uses None.
  pc::CardKind card = pc::CardKind::None;
  static host::KeyEvent Enter() {
    host::KeyEvent key;
    key.key = host::Key::Enter;
    return key;
  }
  void At(uint64_t due, host::VirtualFrontend::Action action) { program->machine.frontend.Schedule(due, action); }
  // Moves DOS into work/, takes it as the work folder and leaves the three work files
  // there, as an edit would.
  void EditInWorkFolder() {
    // The work path is converted to DOS form before the change of directory, and the claim must
    // succeed before the placeholder files are written through the host.
    std::string work = pc::HostToDosPath(scratch.Path("work"));
    ASSERT_EQ(pc::DosChangeDirectory(work), 0);
    ASSERT_EQ(ClaimWorkFolder(), WorkFolderClaim::Taken);
    for (const char* name : {"$$EDIT.VOC", "$$UNTIT.VOC", "$$UNDO"}) WriteHostFile(scratch.Path("work/") + name, "x");
  }
  // The current directory comes back without its drive, so "C:\" is prefixed and the expected
  // start path is upper-cased before comparing.
  void ExpectCleanExit() {
    for (const char* name : {"$$EDIT.VOC", "$$UNTIT.VOC", "$$UNDO"}) {
      EXPECT_FALSE(fs::exists(scratch.Path("work/") + name)) << name;
    }
    std::string directory;
    pc::DosGetCurrentDirectory(0, directory);
    std::string start = pc::HostToDosPath(scratch.Path("start"));
    for (char& c : start) c = char(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ("C:\\" + directory, start);
    EXPECT_EQ(program->machine.machine->video.mode, pc::kTextMode);
  }
  // RunProgram ends by throwing ProgramEnd with the exit status; -1 marks a return without it.
  int Run(const std::string& commandTail = "") {
    try {
      RunProgram(commandTail);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }

  ScratchFolder scratch;
  std::unique_ptr<TestProgram> program;
};

TEST_F(ProgramExit, AnErrorAfterTheTitleScreenShowsTheAbortBoxThenExits) {
  std::vector<std::string> box;
  // The error is thrown from inside a scheduled action three seconds in, after the title screen;
  // the box is captured at five seconds and dismissed with Enter at six.
  At(3 * kSecond, [this](host::EventSink&) {
    EditInWorkFolder();
    Program().CurrentFileName = "$$UNTIT.VOC";
    throw std::runtime_error("an impossible state");
  });
  At(5 * kSecond, [&box](host::EventSink& s) { box = s.TextRows(); });
  At(6 * kSecond, [](host::EventSink& s) { s.OnKey(Enter()); });
  EXPECT_EQ(Run(), 1);
  ASSERT_GE(box.size(), 11u);
  EXPECT_EQ(box[8].substr(26, 23), "Tonmeld Abnormal Abort!");
  EXPECT_EQ(box[9].substr(26, 27), "Error Number 51 Encountered");
  // The current file name $$UNTIT.VOC is shown as UNTITLED.
  EXPECT_EQ(box[10].substr(26, 9), "UNTITLED ");
  ExpectCleanExit();
}

TEST_F(ProgramExit, RunningOutOfMemoryIsNamedInTheBox) {
  std::vector<std::string> box;
  // std::bad_alloc is named OUT OF MEMORY in the row where a runtime error shows its number.
  At(3 * kSecond, [](host::EventSink&) { throw std::bad_alloc(); });
  At(5 * kSecond, [&box](host::EventSink& s) { box = s.TextRows(); });
  At(6 * kSecond, [](host::EventSink& s) { s.OnKey(Enter()); });
  EXPECT_EQ(Run(), 1);
  ASSERT_GE(box.size(), 11u);
  EXPECT_EQ(box[9].substr(26, 14), "OUT OF MEMORY ");
}

TEST_F(ProgramExit, AnErrorBeforeTheTitleScreenIsOnlyNumbered) {
  // During the no-card notice the early handler still answers.
  At(kSecond / 4, [](host::EventSink&) { throw std::runtime_error("too early"); });
  testing::internal::CaptureStdout();
  int status = Run();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(out, "Initializing Soundcard...\nError  51  Encountered.\n");
}

TEST_F(ProgramExit, LeavingSilencesTheFmChipOnlyWhenTheCardIsInUse) {
  card = pc::CardKind::Sb16;
  // Two runs on a Sound Blaster 16 machine; each sets CardPresent, keys a note on FM channel 0,
  // then quits with Escape.
  for (bool cardPresent : {true, false}) {
    SetUp();
    At(5 * kSecond, [cardPresent](host::EventSink& s) {
      Program().Card.CardPresent = cardPresent;
      FmProgramChange(0, 15);
      FmNoteOn(0, 69, 127);
      host::KeyEvent esc;
      esc.key = host::Key::Escape;
      s.OnKey(esc);
    });
    EXPECT_EQ(Run(), 0);
    const auto& registers = program->machine.machine->fm.registers;
    // Registers 0xB0–0xB8 hold the key-on bit (0x20) of the nine FM channels; a note still keyed
    // means the chip was not silenced.
    bool keyed = std::any_of(registers.begin() + 0xB0, registers.begin() + 0xB9, [](uint8_t r) { return r & 0x20; });
    EXPECT_EQ(keyed, !cardPresent);
  }
}

TEST_F(ProgramExit, AnAdapterBelowEgaIsRefusedInTextMode) {
  // Adapter codes 0, 2, 4 and 128 must all be refused with the message, while the screen stays in
  // text mode.
  for (int adapter : {0, 2, 4, 128}) {
    program->machine.machine->video.adapter = adapter;
    testing::internal::CaptureStdout();
    int status = Run();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1) << adapter;
    EXPECT_EQ(out, "Initializing Soundcard...\nThis Program Requires an EGA/VGA Type Monitor\n") << adapter;
    EXPECT_EQ(program->machine.machine->video.mode, pc::kTextMode) << adapter;
  }
}

// On VGA the palette size is 256 and registers 5 and 10 take the values of 3 and 4; on EGA the
// size is 64 and register 5 keeps its default, unlike 3.
TEST_F(ProgramExit, VgaCopiesTheWaveformColoursAndEgaKeepsItsPalette) {
  for (int adapter : {pc::kAdapterVga, pc::kAdapterEga}) {
    SetUp();
    pc::Video& video = program->machine.machine->video;
    video.adapter = adapter;
    int sizeSeen = 0;
    std::vector<int> registers;
    At(3 * kSecond, [&](host::EventSink& s) {
      sizeSeen = Program().PaletteSize;
      registers = {pc::ReadPaletteRegister(video, 3), pc::ReadPaletteRegister(video, 4),
                   pc::ReadPaletteRegister(video, 5), pc::ReadPaletteRegister(video, 10)};
      host::KeyEvent esc;
      esc.key = host::Key::Escape;
      s.OnKey(esc);
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(registers.size(), 4u);
    if (adapter == pc::kAdapterVga) {
      EXPECT_EQ(sizeSeen, 256);
      EXPECT_EQ(registers[2], registers[0]);
      EXPECT_EQ(registers[3], registers[1]);
    } else {
      EXPECT_EQ(sizeSeen, 64);
      EXPECT_NE(registers[2], registers[0]) << "the default EGA palette stays";
    }
  }
}

// Records the program's reads and writes of the ports a card can sit at: accesses away from
// the layer's default base 0x220 come only from the port probe, and the version and
// interrupt commands (0xE1, 0xF2) only from the detection; an alert's card test touches
// neither.
struct CardPortWatch : pc::PortDevice {
  // Answers 0xFF, as an empty port would, so no card is found behind it.
  uint8_t In(uint16_t port) override {
    Note(port);
    return 0xFF;
  }
  void Out(uint16_t port, uint8_t value) override {
    Note(port);
    // 0x22C is the command port at base 0x220.
    if (port == 0x22C && (value == 0xE1 || value == 0xF2)) detectionCommands++;
  }
  void Note(uint16_t port) {
    accesses++;
    if (port < 0x220 || port > 0x22F) probes++;
  }
  int accesses = 0, probes = 0, detectionCommands = 0;
};

TEST_F(ProgramExit, TheNoCardSwitchPrintsNothingAndProbesNoCard) {
  // "/i" must suppress both the probing and the "Initializing" line; the empty tail must probe and
  // print it first.
  for (const char* tail : {"/i", ""}) {
    SetUp();
    CardPortWatch watch;
    // 0x210–0x26F takes in the default base and the addresses around it that a probe tries.
    pc::AttachDevice(program->machine.machine->ports, 0x210, 0x26F, &watch);
    At(3 * kSecond, [](host::EventSink& s) { s.OnCloseRequest(host::CloseReason::Unattended); });
    testing::internal::CaptureStdout();
    EXPECT_EQ(Run(tail), 0) << tail;
    std::string out = testing::internal::GetCapturedStdout();
    if (*tail) {
      EXPECT_EQ(watch.probes, 0);
      EXPECT_EQ(watch.detectionCommands, 0);
      EXPECT_EQ(out.find("Initializing"), std::string::npos) << out;
    } else {
      EXPECT_GT(watch.probes, 0) << "without the switch the card is looked for";
      // rfind with position 0 only matches at the start, so this checks the output begins with the
      // line.
      EXPECT_EQ(out.rfind("Initializing Soundcard...\n", 0), 0u) << out;
    }
  }
}

TEST_F(ProgramExit, QuitDeletesTheWorkFilesAndRestoresTheStartDirectory) {
  At(3 * kSecond, [this](host::EventSink& s) {
    EditInWorkFolder();
    host::KeyEvent esc;
    esc.key = host::Key::Escape;
    s.OnKey(esc);
  });
  EXPECT_EQ(Run(), 0);
  ExpectCleanExit();
}

}  // namespace
