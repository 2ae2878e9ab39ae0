// Start-up's card detection on the PC's card: what it prints, and the settings, driver and
// card kind it leaves behind, for each card and each way the detection can end.
#include "card/base_port.h"
#include "startup/card_detection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "card/blaster.h"
#include "dos_fixture.h"
#include "pc/dos.h"
#include "pc/driver_image.h"
#include "pc/port_bus.h"
#include "startup/initialise.h"
#include "test_program.h"

namespace {

using pc::CardKind;
using pc::DriverModel;

// These fields describe the simulated machine. When jumpers are set, the card keeps that port,
// interrupt and channel whatever BLASTER says. busyIrq names a line that another device drives.
struct Wiring {
  CardKind card = CardKind::Sb16;
  std::vector<std::string> environment = {};
  std::optional<pc::CardResources> jumpers = std::nullopt;
  std::optional<int> busyIrq = std::nullopt;
};

// The driver image is returned as a string so it can be written, or cut and altered, like any host
// file.
std::string FileOf(DriverModel model) {
  std::vector<uint8_t> image = pc::DriverImage(model);
  return std::string(image.begin(), image.end());
}

// The program lives in prog/ with its three driver files and its icons, as in its build
// folder, and starts in work/.
class CardDetection : public ::testing::Test {
 protected:
  // work/ starts with no driver files, so the search in the current directory finds nothing unless
  // a test writes one there.
  void SetUp() override {
    fs::create_directories(scratch.Root() / "work");
    WriteHostFile(Prog("TONMELD.ICN"), "icons");
    WriteHostFile(Prog("TONMELD.DRV"), FileOf(DriverModel::Drv));
    WriteHostFile(Prog("TONMELD.D15"), FileOf(DriverModel::D15));
    WriteHostFile(Prog("TONMELD.D20"), FileOf(DriverModel::D20));
  }
  std::string Prog(const std::string& name) const { return scratch.Path("prog/" + name); }
  std::string Work(const std::string& name) const { return scratch.Path("work/" + name); }

  // Every call builds a fresh machine, so a test can boot several times, as the Pro AudioSpectrum
  // test does.
  void Boot(const Wiring& wiring) {
    pc::MachineSetup setup;
    // C: is mapped to the scratch root, so prog/ and work/ are reachable by DOS paths on C:.
    setup.drives = "C=" + scratch.Path("");
    setup.startDirectory = scratch.Path("work");
    setup.programPath = Prog("TONMELD");
    setup.card = wiring.card;
    setup.environment = wiring.environment;
    setup.cardJumpers = wiring.jumpers;
    setup.busyIrq = wiring.busyIrq;
    // The old program is destroyed before the new one is made, so two machines never exist at the
    // same time.
    program.reset();
    program = std::make_unique<TestProgram>(setup);
    // Giving the title a known start lets the cases check exactly what detection adds after it
    // ("16 ", "Pro ", or nothing).
    Program().TitleLine = "T ";
  }
  // Detection as start-up runs it, then the card kind; what it printed.
  std::string Detect() {
    // Only DetectSoundCard's output is captured. SetCardKind runs after the capture ends.
    testing::internal::CaptureStdout();
    DetectSoundCard();
    std::string out = testing::internal::GetCapturedStdout();
    SetCardKind();
    return out;
  }
  std::optional<DriverModel> LoadedModel() const {
    uint16_t segment = Program().Card.driverSegment;
    // A model is reported only when the program's card settings and the blaster hold the same
    // nonzero segment. A driver loaded but not handed to the blaster counts as none.
    if (segment == 0 || Blaster().driverSegment != segment) return std::nullopt;
    return pc::DriverImageAt(segment);
  }

  ScratchFolder scratch;
  std::unique_ptr<TestProgram> program;
};

const std::string kInit = "Initializing Soundcard...\n";
// The card at A220 I5 D1 whatever BLASTER says.
const pc::CardResources kDefaultJumpers{0x220, 5, 1};

// The "Interrupt #" line appears only in the cases that give no BLASTER or no interrupt line in
// it. The read port and write port sit 0x0A and 0x0C above the base, for example 0x22A and 0x22C
// for 0x220.
TEST_F(CardDetection, EachCardIsFoundWiredAndGivenItsDriver) {
  const struct {
    const char* name;
    Wiring wiring;
    std::string lines;
    std::optional<DriverModel> driver;
    int maxRateKHz;
    const char* title;
    int port, irq, dma;
  } cases[] = {
      {"sb16 as BLASTER says", {CardKind::Sb16, {"BLASTER=A220 I5 D1 T6"}},
       "DMA # 1 \nBase Address: 220\n", DriverModel::Drv, 44, "T 16 ", 0x220, 5, 1},
      {"sbpro without BLASTER", {CardKind::SbPro},
       "Interrupt # 5 \nDMA # 1 \nBase Address: 220\n", DriverModel::Drv, 44, "T Pro ", 0x220, 5, 1},
      {"sb2 on IRQ 7 without BLASTER", {CardKind::Sb2, {}, pc::CardResources{0x220, 7, 1}},
       "Interrupt # 7 \nDMA # 1 \nBase Address: 220\n", DriverModel::D20, 15, "T ", 0x220, 7, 1},
      {"sb1 at 240", {CardKind::Sb1, {"BLASTER=A240 I2 D0"}, pc::CardResources{0x240, 2, 0}},
       "DMA # 0 \nBase Address: 240\n", DriverModel::D15, 44, "T ", 0x240, 2, 0},
      {"pas", {CardKind::ProAudioSpectrum, {"BLASTER=A220 I5 D1"}},
       "DMA # 1 \nBase Address: 220\nPAS Found\n", DriverModel::Drv, 22, "T ", 0x220, 5, 1},
      {"TMPORT loses to a card at 220", {CardKind::Sb16, {"TMPORT=240", "BLASTER=A220 I5 D1"}},
       "DMA # 1 \nBase Address: 220\n", DriverModel::Drv, 44, "T 16 ", 0x220, 5, 1},
      {"TMPORT names the card's port", {CardKind::SbPro, {"TMPORT=250", "BLASTER=A250 I5 D1"}, pc::CardResources{0x250, 5, 1}},
       "DMA # 1 \nBase Address: 250\n", DriverModel::Drv, 44, "T Pro ", 0x250, 5, 1},
  };
  for (const auto& c : cases) {
    Boot(c.wiring);
    // The printed lines end at the base address, with "PAS Found" added for the Pro AudioSpectrum.
    EXPECT_EQ(Detect(), kInit + c.lines) << c.name;
    const CardSettings& card = Program().Card;
    EXPECT_TRUE(card.CardPresent) << c.name;
    EXPECT_EQ(LoadedModel(), c.driver) << c.name;
    // The expected top rate is 15 kHz for the sb2 with D20, 22 for the Pro AudioSpectrum and 44
    // for the others.
    EXPECT_EQ(card.MaxRateKHz, c.maxRateKHz) << c.name;
    EXPECT_EQ(Program().TitleLine, c.title) << c.name;
    EXPECT_EQ(card.basePort, c.port) << c.name;
    EXPECT_EQ(card.readDataPort, c.port + 0x0A) << c.name;
    EXPECT_EQ(card.writePort, c.port + 0x0C) << c.name;
    EXPECT_EQ(Blaster().basePort, c.port) << c.name;
    EXPECT_EQ(card.interrupt, c.irq) << c.name;
    EXPECT_EQ(card.dmaChannel, c.dma) << c.name;
    EXPECT_EQ(card.cardAnswered, 6) << c.name;
    // FM register 1 holding 0x20 shows that the FM kit was set up. The failure cases expect it to
    // stay 0.
    EXPECT_EQ(program->machine.machine->fm.registers[0x01], 0x20) << "the FM kit readied, " << c.name;
  }
}

// After detection the Pro AudioSpectrum's handle is left open as a DOS file, so later code can
// send it text commands and read the replies.
TEST_F(CardDetection, AProAudioSpectrumsDeviceStaysOpenForTheMixer) {
  Boot({CardKind::ProAudioSpectrum, {"BLASTER=A220 I5 D1"}});
  Detect();
  const CardSettings& card = Program().Card;
  EXPECT_EQ(card.stereoCapable, 1);
  EXPECT_EQ(card.proAudioSpectrum, -1);
  ASSERT_GE(card.proAudioSpectrumHandle, pc::kDosFirstFileHandle);
  uint32_t done = 0;
  // The 17 bytes include the string's terminating zero.
  ASSERT_EQ(pc::DosWrite(uint16_t(card.proAudioSpectrumHandle), "GET VOLUME LEVEL", 17, done), 0);
  char reply[80];
  ASSERT_EQ(pc::DosRead(uint16_t(card.proAudioSpectrumHandle), reply, sizeof reply, done), 0);
  EXPECT_EQ(std::string(reply, 4), "100\n");

  // A second boot with a plain card shows that all three fields stay zero when there is no Pro
  // AudioSpectrum.
  Boot({CardKind::Sb2, {"BLASTER=A220 I5 D1"}});
  Detect();
  EXPECT_EQ(Program().Card.stereoCapable, 0);
  EXPECT_EQ(Program().Card.proAudioSpectrum, 0);
  EXPECT_EQ(Program().Card.proAudioSpectrumHandle, 0);
}

// Each way of failing leaves the same state: no card, no read port, no driver segment in either
// place, and the FM kit untouched.
TEST_F(CardDetection, EachFailureSaysWhyAndLeavesTheCardUnused) {
  const struct {
    const char* name;
    Wiring wiring;
    std::string lines;
  } cases[] = {
      {"no card", {CardKind::None, {"BLASTER=A220 I5 D1"}}, ""},
      {"no card at TMPORT", {CardKind::None, {"TMPORT=240"}}, "Interrupt Not Found!\n"},
      {"no interrupt found", {CardKind::Sb16, {}, pc::CardResources{0x220, 10, 1}}, "Interrupt Not Found!\n"},
      {"BLASTER names the wrong line", {CardKind::Sb16, {"BLASTER=A220 I7 D1"}, kDefaultJumpers}, "Interupt Not Found\n"},
      {"another device drives the line", {CardKind::Sb16, {"BLASTER=A220 I5 D1"}, std::nullopt, 5},
       "Interupt Not Found\n"},
      {"BLASTER names the wrong channel", {CardKind::Sb16, {"BLASTER=A220 I5 D3"}, kDefaultJumpers}, "DMA Not Found\n"},
      {"BLASTER names the wrong port", {CardKind::Sb16, {"BLASTER=A240 I5 D1"}, kDefaultJumpers}, ""},
  };
  for (const auto& c : cases) {
    Boot(c.wiring);
    EXPECT_EQ(Detect(), kInit + c.lines) << c.name;
    const CardSettings& card = Program().Card;
    EXPECT_FALSE(card.CardPresent) << c.name;
    EXPECT_EQ(card.readDataPort, 0) << c.name;
    EXPECT_EQ(card.driverSegment, 0) << c.name;
    EXPECT_EQ(Blaster().driverSegment, 0) << c.name;
    EXPECT_EQ(program->machine.machine->fm.registers[0x01], 0x00) << "the FM kit left alone, " << c.name;
  }
}

// Removing prog/'s D20 leaves only the lower-case copy in work/, so a successful load proves the
// current directory was searched and the name matched regardless of case.
TEST_F(CardDetection, TheDriverIsLookedForHereThenBesideTheProgram) {
  WriteHostFile(Work("tonmeld.d20"), FileOf(DriverModel::D20));
  fs::remove(Prog("TONMELD.D20"));
  Boot({CardKind::Sb2, {"BLASTER=A220 I5 D1"}});
  EXPECT_EQ(Detect(), kInit + "DMA # 1 \nBase Address: 220\n");
  EXPECT_EQ(LoadedModel(), DriverModel::D20) << "from the current directory";
}

TEST_F(CardDetection, AMissingOrBrokenDriverFileLeavesTheCardUnused) {
  const struct {
    const char* name;
    std::optional<std::string> bytes;  // nothing: no file
    std::string lines;
  } cases[] = {
      {"missing", std::nullopt, "Driver file TONMELD.D15 does not exist ...\nDriver Not Found\n"},
      {"damaged", FileOf(DriverModel::D15).replace(3, 1, "x"), "Driver Not Found\n"},
      {"cut short", FileOf(DriverModel::D15).substr(0, 20), "Driver Not Found\n"},
      {"empty", std::string(), "Driver Not Found\n"},
  };
  // Each case starts by removing the file, so a case without bytes really has no file.
  for (const auto& c : cases) {
    fs::remove(Prog("TONMELD.D15"));
    if (c.bytes) WriteHostFile(Prog("TONMELD.D15"), *c.bytes);
    Boot({CardKind::Sb1, {"BLASTER=A220 I5 D1"}});
    // "DMA # 1" is still printed, but the "Base Address" line is not, since loading the driver
    // fails before that line is printed.
    EXPECT_EQ(Detect(), kInit + "DMA # 1 \n" + c.lines) << c.name;
    EXPECT_FALSE(Program().Card.CardPresent) << c.name;
    EXPECT_EQ(Blaster().driverSegment, 0) << c.name;
  }
}

// Removing every permission on the file, while letting others read and enter the scratch root,
// makes the file visible but impossible to open for an ordinary user.
TEST_F(CardDetection, ADriverFileThatCannotBeOpenedIsNamed) {
  fs::permissions(Prog("TONMELD.DRV"), fs::perms::none);
  fs::permissions(scratch.Root(), fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
  Boot({CardKind::Sb16, {"BLASTER=A220 I5 D1"}});
  // The result packs the returned segment first and the printed characters after it. An empty
  // result means the block could not run as an ordinary user.
  std::vector<int> printed = AsOrdinaryUser([] {
    testing::internal::CaptureStdout();
    uint16_t segment = LoadCardDriver("");
    std::string out = testing::internal::GetCapturedStdout();
    std::vector<int> result{segment};
    result.insert(result.end(), out.begin(), out.end());
    return result;
  });
  ASSERT_FALSE(printed.empty()) << "the check needs an ordinary user who can reach the folder";
  EXPECT_EQ(printed[0], 0);
  std::string dosPath = pc::HostToDosPath(Prog("TONMELD.DRV"));
  EXPECT_EQ(std::string(printed.begin() + 1, printed.end()), "Error in opening " + dosPath + "\n");
}

TEST_F(CardDetection, WithoutMemoryForTheDriverNothingIsLoaded) {
  Boot({CardKind::Sb16, {"BLASTER=A220 I5 D1"}});
  uint16_t segment = 0;
  // Allocating at each size until it fails, from 0x1000 down to 1, takes every free block, down to
  // single units.
  for (uint16_t size : {0x1000, 0x100, 0x10, 0x1})
    while (pc::DosAllocate(size, segment) == 0) {
    }
  testing::internal::CaptureStdout();
  EXPECT_EQ(LoadCardDriver(""), 0);
  // Running out of memory leaves no message, unlike a missing or unopenable file.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// The card at 0x260 is found by searching, and the read port keeps the last port tried.
TEST_F(CardDetection, ProbeBasePortSearchesOnlyWithoutTmportAndKeepsTheReadPortWhenNothingAnswers) {
  Boot({CardKind::Sb16, {}, pc::CardResources{0x260, 5, 1}});
  ProbeBasePort();
  EXPECT_EQ(Program().Card.readDataPort, 0x26A) << "the last port searched";
  EXPECT_EQ(Program().Card.writePort, 0x26C);
  // With the DSP detached, nothing answers. The read port stays at 0x26A while the write port goes
  // back to 0.
  pc::DetachDevice(program->machine.machine->ports, &program->machine.machine->dsp);
  ProbeBasePort();
  EXPECT_EQ(Program().Card.readDataPort, 0x26A);
  EXPECT_EQ(Program().Card.writePort, 0);

  // With TMPORT given, its value is used without searching, even though no card is there, so 0x24F
  // gives 0x259 and 0x25B.
  Boot({CardKind::Sb16, {"TMPORT=24F"}, pc::CardResources{0x260, 5, 1}});
  ProbeBasePort();
  EXPECT_EQ(Program().Card.readDataPort, 0x24F + 10) << "taken without a test; no search";
  EXPECT_EQ(Program().Card.writePort, 0x24F + 12);
}

}  // namespace
