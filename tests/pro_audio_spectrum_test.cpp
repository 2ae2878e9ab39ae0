// The Pro AudioSpectrum's resident driver as the DOS device "MVPROAS": found and opened by
// its name, text commands written, 80-character replies read, and the levels heard.
#include "pc/pro_audio_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pc/dos.h"
#include "test_machine.h"

namespace {

using pc::CardKind;

// Everything except the card kind is left at the MachineSetup defaults.
TestMachine MachineWith(CardKind card) {
  pc::MachineSetup setup;
  setup.card = card;
  return TestMachine(setup);
}

// On failure it records a test failure and returns handle 0.
uint16_t OpenDevice(const std::string& name) {
  uint16_t handle = 0;
  EXPECT_EQ(pc::DosOpen(name, pc::DosAccess::ReadWrite, handle), 0) << name;
  return handle;
}

// The NUL terminates the command for the device, and the write must report every byte, the NUL
// included, as taken.
void Send(uint16_t handle, const std::string& command) {
  std::string bytes = command + '\0';
  uint32_t done = 0;
  ASSERT_EQ(pc::DosWrite(handle, bytes.data(), uint32_t(bytes.size()), done), 0);
  EXPECT_EQ(done, bytes.size());
}

// The '?' fill would show any byte the read claims to have written but did not; the string is cut
// to the count actually read.
std::string Reply(uint16_t handle) {
  std::string reply(pc::kProAudioSpectrumReplySize, '?');
  uint32_t done = 0;
  EXPECT_EQ(pc::DosRead(handle, reply.data(), uint32_t(reply.size()), done), 0);
  reply.resize(done);
  return reply;
}

// Builds an expected reply: the text, a newline, then spaces up to the reply size, e.g. "67"
// becomes "67\n" followed by spaces.
std::string Padded(const std::string& text) {
  std::string reply = text + "\n";
  reply.resize(pc::kProAudioSpectrumReplySize, ' ');
  return reply;
}

// A Sound Blaster 16 machine has no such device. On the Pro AudioSpectrum machine the name matches
// in any case, with any folder or extension, and a second close of the same handle fails with
// kDosInvalidHandle.
TEST(ProAudioSpectrumDevice, OnlyThatCardHasItAndDosFindsItByNameAnywhere) {
  TestMachine none = MachineWith(CardKind::Sb16);
  EXPECT_EQ(pc::DosFileExists("MVPROAS"), 0);
  uint16_t handle = 0;
  EXPECT_NE(pc::DosOpen("MVPROAS", pc::DosAccess::ReadWrite, handle), 0);

  TestMachine pas = MachineWith(CardKind::ProAudioSpectrum);
  for (const char* name : {"MVPROAS", "mvproas", "C:\\ANY\\WHERE\\MVPROAS.TXT"}) {
    EXPECT_EQ(pc::DosFileExists(name), 1) << name;
    uint16_t opened = OpenDevice(name);
    EXPECT_GE(opened, pc::kDosFirstFileHandle) << name;
    EXPECT_EQ(pc::DosClose(opened), 0);
    EXPECT_EQ(pc::DosClose(opened), pc::kDosInvalidHandle) << "closed once";
  }
  EXPECT_EQ(pc::DosFileExists("MVPRO*"), 0) << "a pattern is a search of the folder";
}

TEST(ProAudioSpectrumDevice, CommandsAnswerTheLevelsInPercent) {
  TestMachine t = MachineWith(CardKind::ProAudioSpectrum);
  uint16_t handle = OpenDevice("MVPROAS");
  // Before any command a read gives only the newline and padding.
  EXPECT_EQ(Reply(handle), Padded("")) << "nothing asked yet";
  const struct {
    const char* command;
    const char* reply;
  } exchange[] = {
      {"GET VOLUME LEVEL", "100"},          {"GET OUTPUT MIXER SB", "100"},
      {"GET INPUT MIXER MIC", "50"},        {"GET INPUT MIXER EXT", "50"},
      {"SET VOLUME LEVEL TO 67%", "67"},    {"GET VOLUME LEVEL", "67"},
      {"SET INPUT MIXER MIC TO 0%", "0"},   {"GET INPUT MIXER MIC", "0"},
      {"SET INPUT MIXER EXT TO 100%", "100"}, {"SET OUTPUT MIXER SB TO 7%", "7"},
      {"SET VOLUME LEVEL TO 101%", "UNKNOWN COMMAND"}, {"SET VOLUME LEVEL TO %", "UNKNOWN COMMAND"},
      {"SET VOLUME LEVEL TO 5", "UNKNOWN COMMAND"},    {"get volume level", "UNKNOWN COMMAND"},
      {"GET VOLUME LEVEL", "67"},
  };
  // Each command is answered once and the next read is blank again. Values over 100, a missing
  // number, a missing '%' and lower case are all refused, and the final GET still reading 67 shows
  // a refusal leaves the level alone.
  for (const auto& e : exchange) {
    Send(handle, e.command);
    EXPECT_EQ(Reply(handle), Padded(e.reply)) << e.command;
    EXPECT_EQ(Reply(handle), Padded("")) << "one reply per command, " << e.command;
  }
  // A command may arrive in pieces; the reply comes in the pieces it is read in.
  uint32_t done = 0;
  // Ten bytes each; the second write's ten include the terminating NUL, which completes "GET
  // OUTPUT MIXER SB" (set to 7% above).
  ASSERT_EQ(pc::DosWrite(handle, "GET OUTPUT", 10, done), 0);
  ASSERT_EQ(pc::DosWrite(handle, " MIXER SB\0", 10, done), 0);
  char piece[3] = {};
  ASSERT_EQ(pc::DosRead(handle, piece, 2, done), 0);
  EXPECT_EQ(std::string(piece, done), "7\n");
  // 80 − 2 bytes already read leaves 78 spaces of the same reply.
  EXPECT_EQ(Reply(handle), std::string(78, ' '));
}

// A voice that sounds half of full scale on both sides.
struct HalfScale : pc::SoundVoice {
  // Adds 0.5 to each of the 2 × count interleaved stereo samples.
  void MixInto(float* frames, size_t count) override {
    for (size_t i = 0; i < 2 * count; i++) frames[i] += 0.5f;
  }
};

// Renders one stereo frame and returns its left sample.
int16_t Heard(pc::AudioMixer& audio) {
  int16_t frames[2];
  audio.Render(frames, 1);
  return frames[0];
}

TEST(ProAudioSpectrumDevice, TheMasterAndSoundBlasterLevelsAreWhatIsHeard) {
  TestMachine t = MachineWith(CardKind::ProAudioSpectrum);
  HalfScale voice;
  t.machine->audio.Attach(&voice, pc::MixerInput::Voice);
  // 0.5 × 32767 = 16383.5, which lrint rounds to even, 16384.
  EXPECT_EQ(Heard(t.machine->audio), 16384) << "full levels";
  uint16_t handle = OpenDevice("MVPROAS");
  Send(handle, "SET VOLUME LEVEL TO 50%");
  EXPECT_EQ(Heard(t.machine->audio), int16_t(std::lrint(0.5f * 0.25f * 32767.0f))) << "the square of the level";
  // The SB output level multiplies in its own square: 0.5² × 0.5² on top of the voice's 0.5.
  Send(handle, "SET OUTPUT MIXER SB TO 50%");
  EXPECT_EQ(Heard(t.machine->audio), int16_t(std::lrint(0.5f * 0.25f * 0.25f * 32767.0f)));
  Send(handle, "SET INPUT MIXER MIC TO 0%");
  EXPECT_EQ(Heard(t.machine->audio), int16_t(std::lrint(0.5f * 0.25f * 0.25f * 32767.0f))) << "inputs are not heard";
}

}  // namespace
