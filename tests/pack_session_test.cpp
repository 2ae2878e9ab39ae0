// The real program, headless from a script: a mono sound packed from the Tools item and
// unpacked again from the second page's button, each checked byte for byte against what
// tonmeld-tool writes for the same sound; a packed sound refuses processing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "edit_folder.h"
#include "session_fixture.h"
#include "sound_fixtures.h"
#include "soundfile/voc.h"

namespace {

using voc_fixture::Bytes;

constexpr int kSamples = 9000;

// A plain mono sound at 11025 Hz with its length field right: two tones, so that the
// coder's step sizes move.
Bytes MonoSound() {
  Bytes samples;
  for (int i = 0; i < kSamples; i++) {
    samples.push_back(uint8_t(std::lround(128 + 60 * std::sin(i * 0.05) + 30 * std::sin(i * 0.31))));
  }
  Bytes file = voc_fixture::Join({VocHeaderBytes(11025, 1), samples, {0}});
  for (size_t i = 0; i < 3; i++) file[kPlainLengthOffset + i] = uint8_t((samples.size() + 2) >> (8 * i));
  return file;
}

class PackSession : public ScriptedSession {
 protected:
  // What tonmeld-tool writes for `command` on `input`.
  Bytes ToolOutput(const Bytes& input, const std::vector<std::string>& command) {
    EditFolder folder;
    folder.Write("in.voc", input);
    std::vector<std::string> args = {command[0], "in.voc", "out.voc"};
    args.insert(args.end(), command.begin() + 1, command.end());
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << r.err;
    return folder.Read("out.voc");
  }
  Bytes Left() { return voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/UNSAVED1.VOC"))); }
};

TEST_F(PackSession, PackFromToolsThenUnpackFromTheSecondPage) {
  Bytes sound = MonoSound();
  WriteHostFile(scratch.Path("work/SOUND.VOC"), voc_fixture::AsText(sound));
  // Tools, "Pack", the second button (2.6 bits); then Alt-E, which packed sound refuses.
  std::string pack = "move 300 5\nwait 300\nclick 220 6\nwait 300\nclickcell 30 13\nwait 500\ndump-text " +
                     Dump("dialog") + "\nkey tab\nkey enter\nwait 3000\ndump-text " + Dump("packed") +
                     "\nkey alt+e\nwait 200\ndump-text " + Dump("refused") + "\nwait 1000\n";
  ProcessResult r = Run(pack, {"SOUND.VOC"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("dialog", "PACK SOUND FILE")) << Text("dialog");
  EXPECT_TRUE(Shows("packed", "Editing File: UNTITLED")) << Text("packed");
  EXPECT_TRUE(Shows("refused", "Process does NOT support Packed Files")) << Text("refused");
  EXPECT_FALSE(Shows("refused", "ECHO SOUND FILE")) << Text("refused");
  Bytes packed = Left();
  EXPECT_EQ(packed, ToolOutput(sound, {"pack", "--bits", "2.6"}));
  ASSERT_GT(packed.size(), 32u);
  EXPECT_EQ(packed[kPlainPackingOffset], 2);
  // The panel counts three samples a stored byte: the playing time of the sound again.
  char time[16];
  std::snprintf(time, sizeof time, "%.3f", double(packed.size() - 32) / 11111 * 3);
  EXPECT_TRUE(Shows("packed", std::string("Playing Time: ") + time)) << Text("packed");

  fs::remove(scratch.Path("work/UNSAVED1.VOC"));
  WriteHostFile(scratch.Path("work/PACKED.VOC"), voc_fixture::AsText(packed));
  // "More", then button 8, which reads "UnPack" for packed sound; "- OK -".
  std::string unpack = "clickcell 70 23\nwait 300\ndump-text " + Dump("page2") + "\nclickcell 55 23\nwait 500\ndump-text " +
                       Dump("confirm") + "\nkey enter\nwait 3000\ndump-text " + Dump("unpacked") + "\n";
  r = Run(unpack, {"PACKED.VOC"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Shows("page2", "UnPack")) << Text("page2");
  EXPECT_TRUE(Shows("confirm", "UnPack File")) << Text("confirm");
  EXPECT_TRUE(Shows("unpacked", "Editing File: UNTITLED")) << Text("unpacked");
  EXPECT_FALSE(Shows("unpacked", "UnPack")) << "an unpacked sound packs again\n" << Text("unpacked");
  EXPECT_TRUE(Shows("unpacked", "Pack")) << Text("unpacked");
  Bytes unpacked = Left();
  EXPECT_EQ(unpacked, ToolOutput(packed, {"unpack"}));
  ASSERT_GT(unpacked.size(), 32u);
  EXPECT_EQ(unpacked[kPlainPackingOffset], 0);
  EXPECT_EQ(unpacked.size(), 32u + 1 + 3 * ((kSamples - 1 + 2) / 3) + 1) << "the reference, three samples a code byte";
}

}  // namespace
