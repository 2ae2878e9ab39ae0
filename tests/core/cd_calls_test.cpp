// The CD audio calls over the emulated MSCDEX and CD-ROM drive, with a disc image of one
// tone per track: what the drive plays (heard on the card's CD input), where it stands,
// and the refusals.
#include <gtest/gtest.h>

#include <fstream>

#include "card/cd_calls.h"
#include "cd_image_fixture.h"
#include "core_program.h"
#include "pc/dos.h"
#include "pc/port_bus.h"

namespace {

constexpr int kSeconds = 6;
const std::vector<int> kNotes = {57, 64, 71};  // A3, E4, B4
constexpr int32_t kLeadOut = 3 * kSeconds * host::kCdSectorsPerSecond;

pc::MachineSetup WithDisc(const std::string& cue, pc::CardKind card = pc::CardKind::Sb16) {
  pc::MachineSetup setup;
  setup.card = card;
  std::string error;
  setup.cdDisc = host::CdDisc::Open(cue, &error);
  EXPECT_TRUE(setup.cdDisc) << error;
  return setup;
}

// A PC whose CD-ROM drive holds the image, the program's CD calls ready.
struct CdAudio : testing::Test {
  CdAudio() {
    EXPECT_EQ(CdInit(), 0);
    Machine().cdInput->TakeArrived(pc::NowMicros(), heard);
  }
  pc::PcMachine& Machine() { return *program.machine.machine; }
  void Wait(double seconds) { program.machine.frontend.Advance(uint64_t(seconds * 1e6)); }
  // What the card's CD input received while `seconds` passed.
  std::vector<int16_t> Listen(double seconds) {
    Wait(seconds);
    heard.clear();
    Machine().cdInput->TakeArrived(pc::NowMicros(), heard);
    return heard;
  }
  int32_t Position() { return Machine().cdDrive->Position(pc::NowMicros()); }
  bool Playing() { return Machine().cdDrive->Playing(pc::NowMicros()); }

  // One image serves every case: making it takes sox a while.
  static void SetUpTestSuite() { shared = new CdImage(kNotes, kSeconds); }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  static inline CdImage* shared = nullptr;

  CdImage& image = *shared;
  CoreProgram program{WithDisc(image.cue)};
  std::vector<int16_t> heard;
};

TEST(CdImageTest, TheImageOpensWithItsTracksAndLeadOut) {
  CdImage image({57, 64}, 2);
  std::string error;
  std::unique_ptr<host::CdDisc> disc = host::CdDisc::Open(image.cue, &error);
  ASSERT_TRUE(disc) << error;
  EXPECT_EQ(disc->FirstTrack(), 1);
  EXPECT_EQ(disc->LastTrack(), 2);
  EXPECT_EQ(disc->TrackStart(2), 150);
  EXPECT_EQ(disc->LeadOut(), 300);
  EXPECT_TRUE(disc->TrackIsAudio(2));
  std::vector<uint8_t> sectors(2 * host::kCdSectorBytes);
  EXPECT_TRUE(disc->ReadAudio(298, 2, sectors.data()));
  EXPECT_FALSE(disc->ReadAudio(299, 2, sectors.data()));
}

TEST(CdImageTest, AMissingOrDamagedImageIsRefusedWithItsReason) {
  std::string folder = host::MakeScratchFolder("tonmeld-cd-");
  std::ofstream(folder + "/LOST.CUE") << "FILE \"NOWHERE.BIN\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n";
  std::ofstream(folder + "/JUNK.CUE") << "this is not a cue sheet\n";
  for (std::string name : {"/NONE.CUE", "/LOST.CUE", "/JUNK.CUE"}) {
    std::string error;
    EXPECT_FALSE(host::CdDisc::Open(folder + name, &error)) << name;
    EXPECT_NE(error.find(folder + name), std::string::npos) << error;
  }
  host::RemoveScratchFolder(folder);
}

// A cdrdao table of contents over one raw file of big-endian samples, as cdrdao keeps them,
// gives the tracks and sound of the CUE sheet over the same sound little-endian. Tables
// whose tracks lie in files of their own, or in WAVE files, are refused: libcdio would play
// the first file for every track, or the WAVE header as sound.
TEST(CdImageTest, ATocImageReadsLikeItsCueTwin) {
  CdImage image({57, 64}, 2);
  std::string samples = ReadWholeFile(image.folder + "/DISC.BIN");
  for (size_t i = 0; i + 1 < samples.size(); i += 2) std::swap(samples[i], samples[i + 1]);
  std::ofstream(image.folder + "/BIG.BIN", std::ios::binary) << samples;
  std::ofstream(image.folder + "/DISC.TOC") << "CD_DA\nTRACK AUDIO\nFILE \"BIG.BIN\" 0 00:02:00\n"
                                               "TRACK AUDIO\nFILE \"BIG.BIN\" 00:02:00 00:02:00\n";
  std::string error;
  std::unique_ptr<host::CdDisc> cue = host::CdDisc::Open(image.cue, &error);
  std::unique_ptr<host::CdDisc> toc = host::CdDisc::Open(image.folder + "/DISC.TOC", &error);
  ASSERT_TRUE(cue && toc) << error;
  EXPECT_EQ(toc->LastTrack(), 2);
  EXPECT_EQ(toc->TrackStart(2), cue->TrackStart(2));
  EXPECT_EQ(toc->LeadOut(), cue->LeadOut());
  std::vector<uint8_t> fromCue(host::kCdSectorBytes), fromToc(host::kCdSectorBytes);
  for (int32_t sector : {10, 160, 299}) {
    ASSERT_TRUE(cue->ReadAudio(sector, 1, fromCue.data()));
    ASSERT_TRUE(toc->ReadAudio(sector, 1, fromToc.data()));
    EXPECT_EQ(fromToc, fromCue) << "sector " << sector;
  }

  std::ofstream(image.folder + "/ONE.BIN", std::ios::binary) << samples.substr(0, 150 * host::kCdSectorBytes);
  std::ofstream(image.folder + "/TWO.BIN", std::ios::binary) << samples.substr(150 * host::kCdSectorBytes);
  std::ofstream(image.folder + "/APART.TOC") << "CD_DA\nTRACK AUDIO\nFILE \"ONE.BIN\" 0\n"
                                                "TRACK AUDIO\nFILE \"TWO.BIN\" 0\n";
  RunProcess("/usr/bin/sox", {"-r", "44100", "-b", "16", "-c", "2", "-e", "signed-integer", "-L", "-t", "raw",
                              image.folder + "/DISC.BIN", image.folder + "/DISC.WAV"});
  std::ofstream(image.folder + "/WAVE.TOC") << "CD_DA\nTRACK AUDIO\nFILE \"DISC.WAV\" 0\n";
  for (std::string name : {"/APART.TOC", "/WAVE.TOC"}) {
    EXPECT_FALSE(host::CdDisc::Open(image.folder + name, &error)) << name;
    EXPECT_NE(error.find(image.folder + name), std::string::npos) << error;
  }
}

TEST(CdInitTest, APcWithoutADriveHasNoMscdexAnswer) {
  CoreProgram program;
  EXPECT_EQ(CdInit(), kCdRefused);
  EXPECT_EQ(program.machine.machine->cdInput, nullptr);
}

TEST_F(CdAudio, TheDriveIsTheLetterAfterTheMappedOnesWithTheDisc) {
  EXPECT_EQ(Program().CdDrive, 3);  // D:
  EXPECT_EQ(CdLastTrack(), 3);
}

TEST_F(CdAudio, ATrackPlaysItsOwnToneUntilTheEndOfTheDisc) {
  EXPECT_EQ(CdPlayTrack(2, 0, -1), 0);
  std::vector<int16_t> sound = Listen(1.0);
  ASSERT_EQ(sound.size(), size_t(2 * host::kAudioRate));
  EXPECT_EQ(StrongestNote(Channel(sound, 0), 50, 80), 64);
  EXPECT_EQ(StrongestNote(Channel(sound, 1), 50, 80), 64);
  EXPECT_GT(Rms(Channel(sound, 0)), 10000.0);
  EXPECT_EQ(Position(), image.TrackStart(2) + 75);
  EXPECT_EQ(Machine().cdDrive->LastPlayEnd(), kLeadOut);
  // Track 3's tone follows without a break (from 6 s on), then the disc ends in silence
  // (at 12 s).
  sound = Listen(kSeconds);
  EXPECT_EQ(StrongestNote(Channel(sound, 0, 4.0, 4.9), 50, 80), 64);
  EXPECT_EQ(StrongestNote(Channel(sound, 0, 5.1, 6.0), 50, 80), 71);
  sound = Listen(kSeconds);
  EXPECT_GT(Rms(Channel(sound, 0, 4.0, 4.9)), 10000.0);
  EXPECT_EQ(Rms(Channel(sound, 0, 5.0, 6.0)), 0.0);
  EXPECT_FALSE(Playing());
}

TEST_F(CdAudio, ALengthThatRunsPastTheLeadOutPlaysOnlyToIt) {
  EXPECT_EQ(CdPlayTrack(3, 2, 10), 0);
  EXPECT_EQ(Machine().cdDrive->LastPlayStart(), image.TrackStart(3) + 150);
  EXPECT_EQ(Machine().cdDrive->LastPlayEnd(), kLeadOut);
  EXPECT_EQ(CdPlayTrack(1, 1, 2), 0);
  EXPECT_EQ(Machine().cdDrive->LastPlayEnd(), 75 + 150);
}

TEST_F(CdAudio, ATrackOrStartOffTheDiscIsRefused) {
  EXPECT_EQ(CdPlayTrack(4, 0, -1), pc::kCdSectorNotFound);
  EXPECT_EQ(CdPlayTrack(0, 0, -1), pc::kCdSectorNotFound);
  EXPECT_EQ(CdPlayTrack(3, kSeconds, -1), pc::kCdSectorNotFound);
  EXPECT_FALSE(Playing());
}

TEST_F(CdAudio, PauseKeepsThePlaceAndResumeGoesOnFromIt) {
  EXPECT_EQ(CdResume(), kCdNotPaused);
  EXPECT_EQ(CdPlayTrack(2, 0, -1), 0);
  Listen(2.0);
  EXPECT_EQ(CdPause(), 0);
  bool paused = false;
  EXPECT_EQ(CdIsPaused(paused), 0);
  EXPECT_TRUE(paused);
  // A second pause is refused and changes nothing.
  EXPECT_EQ(CdPause(), kCdRefused);
  std::vector<int16_t> sound = Listen(3.0);
  EXPECT_EQ(Rms(Channel(sound, 0)), 0.0);
  EXPECT_EQ(Position(), image.TrackStart(2) + 150);
  EXPECT_EQ(CdResume(), 0);
  EXPECT_EQ(CdIsPaused(paused), 0);
  EXPECT_FALSE(paused);
  sound = Listen(1.0);
  EXPECT_EQ(StrongestNote(Channel(sound, 0), 50, 80), 64);
  EXPECT_EQ(Position(), image.TrackStart(2) + 225);
}

TEST_F(CdAudio, StopEndsEvenAPausedPlayForGood) {
  EXPECT_EQ(CdPlayTrack(1, 0, -1), 0);
  Listen(1.0);
  EXPECT_EQ(CdPause(), 0);
  EXPECT_EQ(CdStop(), 0);
  bool paused = true;
  EXPECT_EQ(CdIsPaused(paused), 0);
  EXPECT_FALSE(paused);
  EXPECT_EQ(CdResume(), kCdNotPaused);
  EXPECT_EQ(Rms(Channel(Listen(1.0), 0)), 0.0);
}

TEST_F(CdAudio, ASkipBeforeAnyPlayIsRefused) {
  EXPECT_EQ(CdSkip(4, CdDirection::Forward), kCdRefused);
  EXPECT_EQ(CdSkip(4, CdDirection::Back), kCdRefused);
  EXPECT_FALSE(Playing());
}

struct SkipCase {
  const char* name;
  int track;
  double secondsIn;
  CdDirection direction;
  bool playsOn;
  int32_t newStart;  // sectors, when it plays on
};

class CdSkipTest : public CdAudio, public testing::WithParamInterface<SkipCase> {};

TEST_P(CdSkipTest, SkipsFourSecondsFromWhereThePlayStands) {
  const SkipCase& c = GetParam();
  EXPECT_EQ(CdPlayTrack(int16_t(c.track), 0, -1), 0);
  Wait(c.secondsIn);
  EXPECT_EQ(CdSkip(4, c.direction), 0);
  EXPECT_EQ(Playing(), c.playsOn);
  if (c.playsOn) {
    EXPECT_EQ(Machine().cdDrive->LastPlayStart(), c.newStart);
    EXPECT_EQ(Machine().cdDrive->LastPlayEnd(), kLeadOut);
    EXPECT_EQ(Position(), c.newStart);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CdSkipTest,
    testing::Values(SkipCase{"BackWithinTrackOneRestartsIt", 1, 2.0, CdDirection::Back, true, 0},
                    SkipCase{"BackExactlyFourSecondsInRestartsTrackOne", 1, 4.0, CdDirection::Back, true, 0},
                    SkipCase{"BackFromTrackTwoCrossesIntoTrackOne", 2, 1.0, CdDirection::Back, true, 450 + 75 - 300},
                    SkipCase{"ForwardWithinTheDisc", 1, 1.0, CdDirection::Forward, true, 75 + 300},
                    SkipCase{"ForwardWithinTheLastFourSecondsStops", 3, 3.0, CdDirection::Forward, false, 0}),
    [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(CdAudio, TheSpeakersAndTheRecorderBothHearTheDiscAtTheMixersCdVolume) {
  EXPECT_EQ(CdPlayTrack(2, 0, -1), 0);
  std::vector<int16_t> mixed(2 * host::kAudioRate / 2);
  Machine().audio.Render(mixed.data(), mixed.size() / 2);
  EXPECT_EQ(StrongestNote(Channel(mixed, 0), 50, 80), 64);
  EXPECT_GT(Rms(Channel(mixed, 1)), 3000.0);
  // The recorder reads the same stretch on its own.
  std::vector<int16_t> recorded = Listen(0.5);
  EXPECT_EQ(StrongestNote(Channel(recorded, 0), 50, 80), 64);
  // The 16's CD volume closed on the left: only the right side sounds.
  uint16_t base = Machine().cardResources.port;
  pc::OutPort(uint16_t(base + 4), 0x36);
  pc::OutPort(uint16_t(base + 5), 0x00);
  Machine().audio.Render(mixed.data(), mixed.size() / 2);
  EXPECT_EQ(Rms(Channel(mixed, 0)), 0.0);
  EXPECT_GT(Rms(Channel(mixed, 1)), 3000.0);
  // The Pro's register reaches the 16's as well.
  pc::OutPort(uint16_t(base + 4), 0x28);
  pc::OutPort(uint16_t(base + 5), 0xF0);
  Machine().audio.Render(mixed.data(), mixed.size() / 2);
  EXPECT_GT(Rms(Channel(mixed, 0)), 3000.0);
  EXPECT_EQ(Rms(Channel(mixed, 1)), 0.0);
}

TEST(CdVolumeTest, TheProsCdRegisterSetsWhatIsHeard) {
  CdImage image({64}, 2);
  CoreProgram program{WithDisc(image.cue, pc::CardKind::SbPro)};
  ASSERT_EQ(CdInit(), 0);
  ASSERT_EQ(CdPlayTrack(1, 0, -1), 0);
  pc::PcMachine& machine = *program.machine.machine;
  std::vector<int16_t> mixed(2 * 4410);
  machine.audio.Render(mixed.data(), mixed.size() / 2);
  EXPECT_GT(Rms(Channel(mixed, 0)), 3000.0);
  pc::OutPort(uint16_t(machine.cardResources.port + 4), 0x28);
  pc::OutPort(uint16_t(machine.cardResources.port + 5), 0x00);
  machine.audio.Render(mixed.data(), mixed.size() / 2);
  EXPECT_EQ(Rms(Channel(mixed, 0)), 0.0);
}

}  // namespace

namespace {

// A device request as a program builds it, sent with AX 1510h.
struct RawRequest {
  uint16_t status = 0;
  pc::CpuRegisters registers;
};

RawRequest SendRaw(uint8_t command, uint16_t drive) {
  uint16_t segment = 0;
  EXPECT_EQ(pc::DosAllocate(2, segment), 0);
  uint32_t header = pc::LinearAddress(segment, 0);
  pc::WriteMemory(header, 13);
  pc::WriteMemory(header + 2, command);
  RawRequest r;
  r.registers.ax = 0x1510;
  r.registers.cx = drive;
  r.registers.es = segment;
  pc::CallInterrupt(0x2F, r.registers);
  r.status = pc::ReadMemoryWord(header + 3);
  pc::DosFree(segment);
  return r;
}

TEST_F(CdAudio, TheDriverMarksRequestsDoneBusyOrFailed) {
  RawRequest unknown = SendRaw(12, 3);  // IOCTL output, which the drive does not take
  EXPECT_FALSE(unknown.registers.carry);
  EXPECT_EQ(unknown.status, pc::kRequestDone | pc::kRequestError | pc::kCdUnknownCommand);
  RawRequest resume = SendRaw(pc::kCdResumeAudio, 3);
  EXPECT_EQ(resume.status, pc::kRequestDone | pc::kRequestError | pc::kCdGeneralFailure);
  ASSERT_EQ(CdPlayTrack(1, 0, -1), 0);
  RawRequest busy = SendRaw(pc::kCdStopAudio, 3);  // pauses: no longer busy afterwards
  EXPECT_EQ(busy.status, pc::kRequestDone);
  ASSERT_EQ(CdResume(), 0);
  EXPECT_EQ(pc::ReadMemoryWord(pc::LinearAddress(Program().CdRequestSegment, 3)), pc::kRequestDone | pc::kRequestBusy);
  RawRequest otherDrive = SendRaw(pc::kCdStopAudio, 2);
  EXPECT_TRUE(otherDrive.registers.carry);
  EXPECT_EQ(otherDrive.registers.ax, 15);
  EXPECT_TRUE(Playing());
}

}  // namespace
