// The real program's start-up with each card and each way the card's detection ends: the
// lines it prints before the screen comes up, and the title line it prints when it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "pc/driver_image.h"
#include "run_process.h"

namespace {

const std::string kVersionLines = "V 6.2 (c) 2026 the Tonmeld developers\n\n";

class CardDetectionRun : public ::testing::Test {
 protected:
  void SetUp() override { WriteHostFile(scratch.Path("work/script.txt"), "wait 5000\n"); }
  // The program started in work/ with the settings, ended by the script's end.
  ProcessResult Run(std::vector<std::string> settings, const std::string& program = TONMELD_BINARY) {
    settings.insert(settings.begin(), {"TONMELD_DRIVES=C=/", "-TMDEFS", "-BLASTER", "-TMPORT", "-TONMELD_BUSY_IRQ"});
    return RunProcess(program, {"--headless", "--script", scratch.Path("work/script.txt")}, scratch.Path("work"),
                      settings);
  }
  ScratchFolder scratch;
};

TEST_F(CardDetectionRun, EachCardPrintsWhatWasFoundAndTheTitleNamesTheProAndThe16) {
  const struct {
    std::vector<std::string> settings;
    std::string lines;
    std::string title;
  } cases[] = {
      {{"TONMELD_CARD=none", "BLASTER=A220 I5 D1"}, "", ""},
      {{"TONMELD_CARD=sb1", "BLASTER=A220 I5 D1"}, "DMA # 1 \nBase Address: 220\n", ""},
      {{"TONMELD_CARD=sb2 I7"}, "Interrupt # 7 \nDMA # 1 \nBase Address: 220\n", ""},
      {{"TONMELD_CARD=sbpro A240 I7 D3", "BLASTER=A240 I7 D3"}, "DMA # 3 \nBase Address: 240\n", "Pro "},
      {{"BLASTER=A220 I5 D1"}, "DMA # 1 \nBase Address: 220\n", "16 "},
      {{"TONMELD_CARD=sb16", "TMPORT=240"}, "Interrupt # 5 \nDMA # 1 \nBase Address: 220\n", "16 "},
      {{"TONMELD_CARD=pas", "BLASTER=A220 I5 D1"}, "DMA # 1 \nBase Address: 220\nPAS Found\n", ""},
  };
  for (const auto& c : cases) {
    ProcessResult r = Run(c.settings);
    EXPECT_EQ(r.status, 0) << c.settings[0] << r.err;
    EXPECT_EQ(r.out, "Initializing Soundcard...\n" + c.lines + "Tonmeld Sound Editor " + c.title + "\n" + kVersionLines)
        << c.settings[0];
  }
}

TEST_F(CardDetectionRun, EachFailurePrintsItsLineAndTheProgramGoesOn) {
  // The title names the card by the DSP's version, which was read, whatever failed after.
  const struct {
    std::vector<std::string> settings;
    std::string lines;
    std::string title;
  } cases[] = {
      {{"TONMELD_CARD=sb16 I10"}, "Interrupt Not Found!\n", "16 "},
      {{"TONMELD_CARD=sb16 A220 I5 D1", "BLASTER=A220 I7 D1"}, "Interupt Not Found\n", "16 "},
      {{"BLASTER=A220 I5 D1", "TONMELD_BUSY_IRQ=5"}, "Interupt Not Found\n", "16 "},
      {{"TONMELD_CARD=sb16 A220 I5 D1", "BLASTER=A220 I5 D3"}, "DMA Not Found\n", "16 "},
      {{"TONMELD_CARD=sb1 I7 D3"}, "Interrupt # 7 \nDMA Not Found\n", ""},
  };
  for (const auto& c : cases) {
    ProcessResult r = Run(c.settings);
    EXPECT_EQ(r.status, 0) << c.settings[0] << r.err;
    EXPECT_EQ(r.out, "Initializing Soundcard...\n" + c.lines + "Tonmeld Sound Editor " + c.title + "\n" + kVersionLines)
        << c.settings[0];
  }
}

TEST_F(CardDetectionRun, AMissingOrDamagedDriverFileLeavesTheCardUnused) {
  // A copy of the program in a folder of its own, with its icons but no driver files.
  fs::create_directories(scratch.Root() / "prog");
  std::string program = scratch.Path("prog/tonmeld");
  fs::copy_file(TONMELD_BINARY, program);
  fs::copy_file(fs::path(TONMELD_BINARY).parent_path() / "TONMELD.ICN", scratch.Path("prog/TONMELD.ICN"));
  ProcessResult missing = Run({"TONMELD_CARD=sb2", "BLASTER=A220 I5 D1"}, program);
  EXPECT_EQ(missing.status, 0) << missing.err;
  EXPECT_EQ(missing.out, "Initializing Soundcard...\nDMA # 1 \nDriver file TONMELD.D20 does not exist ...\n"
                         "Driver Not Found\nTonmeld Sound Editor \n" + kVersionLines);

  // The current directory's file comes first, even beside a good one.
  std::vector<uint8_t> image = pc::DriverImage(pc::DriverModel::D20);
  image[25] = 1;
  WriteHostFile(scratch.Path("work/TONMELD.D20"), std::string(image.begin(), image.end()));
  ProcessResult damaged = Run({"TONMELD_CARD=sb2", "BLASTER=A220 I5 D1"});
  EXPECT_EQ(damaged.status, 0) << damaged.err;
  EXPECT_EQ(damaged.out, "Initializing Soundcard...\nDMA # 1 \nDriver Not Found\nTonmeld Sound Editor \n" + kVersionLines);
}

TEST(DriverFiles, TheShippedFilesAreTheDriverImages) {
  const struct {
    const char* name;
    pc::DriverModel model;
  } files[] = {{"TONMELD.DRV", pc::DriverModel::Drv}, {"TONMELD.D15", pc::DriverModel::D15}, {"TONMELD.D20", pc::DriverModel::D20}};
  for (const auto& f : files) {
    std::vector<uint8_t> image = pc::DriverImage(f.model);
    std::string expected(image.begin(), image.end());
    EXPECT_TRUE(ReadHostFile(std::string(TONMELD_SOURCE_DIR) + "/data/" + f.name) == expected) << f.name;
    EXPECT_TRUE(ReadHostFile((fs::path(TONMELD_BINARY).parent_path() / f.name).string()) == expected)
        << f.name << " beside the program";
  }
}

}  // namespace
