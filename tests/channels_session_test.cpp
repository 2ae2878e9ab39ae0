// The real program, headless from a script, on a stereo sound: Vocals, Panning, Make Mono,
// Noise Gate and Octavia, each reached through its Tools item, confirmed in its dialog,
// taken back with "Return to Original", run again, and its sound left behind checked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "session_fixture.h"
#include "sound_fixtures.h"
#include "soundfile/voc.h"

namespace {

using voc_fixture::Bytes;
using voc_fixture::Join;

constexpr int kPairs = 8060;  // ten chunks of Octavia at the 10611 Hz the lead reads as

// A sound at 11025 Hz a channel (or the mono lead of one channel at that frame rate) with
// its length field right.
Bytes Voc(int channels, const Bytes& samples) {
  Bytes file = Join({VocHeaderBytes(11025, channels), samples, {0}});
  size_t at = channels == 1 ? kPlainLengthOffset : kExtendedLengthOffset;
  for (size_t i = 0; i < 3; i++) file[at + i] = uint8_t((samples.size() + 2) >> (8 * i));
  return file;
}

// Pairs (left, right) from a function of the pair's number.
Bytes Pairs(const std::function<std::pair<int, int>(int)>& pair) {
  Bytes data;
  for (int i = 0; i < kPairs; i++) {
    auto [left, right] = pair(i);
    data.insert(data.end(), {uint8_t(left), uint8_t(right)});
  }
  return data;
}

std::pair<int, int> Varied(int i) { return {100 + i % 50, 90 + i % 70}; }

class ChannelsSession : public ScriptedSession {};

TEST_F(ChannelsSession, EachToolsItemRunsIsTakenBackAndRunsAgain) {
  const std::string confirmOnly = "key enter\n", tabAndConfirm = "key tab\nkey enter\n";
  struct Case {
    const char* item;
    int row;  // of the item in the Tools list
    const char* dialog;
    std::string keys;
    Bytes input;
    std::function<void(const Bytes&)> check;  // the sound left behind
  } cases[] = {
      {"Vocals", 14, "Remove Vocals", confirmOnly, Pairs(Varied),
       [](const Bytes& out) {
         Bytes mono;
         for (int i = 0; i < kPairs; i++) mono.push_back(uint8_t(128 + Varied(i).second - Varied(i).first));
         EXPECT_EQ(out, Voc(1, mono));
       }},
      {"Panning", 16, "Stereo Panning", confirmOnly, Pairs([](int) { return std::pair(200, 56); }),
       [](const Bytes& out) {
         ASSERT_EQ(out.size(), 40u + 2 * kPairs + 1);
         EXPECT_EQ(Bytes(out.begin() + 40, out.begin() + 42), (Bytes{200, 121}));  // left at 1.0, right 0.1
         EXPECT_EQ(Bytes(out.end() - 3, out.end()), (Bytes{128, 49, 0}));       // the last pair: 0 and 1.1
       }},
      {"Make Mono", 17, "Convert to Mono", tabAndConfirm, Pairs(Varied),
       [](const Bytes& out) {
         Bytes left;
         for (int i = 0; i < kPairs; i++) left.push_back(uint8_t(Varied(i).first));
         EXPECT_EQ(out, Voc(1, left));
       }},
      {"Noise Gate", 18, "NOISE GATE", tabAndConfirm,
       Pairs([](int i) { return i < 300 ? std::pair(129, 131) : std::pair(200, 56); }),
       [](const Bytes& out) {
         EXPECT_EQ(out, Voc(2, Pairs([](int i) { return i < 300 ? std::pair(128, 128) : std::pair(200, 56); })));
       }},
      {"Octavia", 19, "OCTAVIA", "key tab\nkey tab\nkey tab\nkey enter\n",
       Pairs([](int) { return std::pair(138, 138); }),
       [](const Bytes& out) { EXPECT_EQ(out, Voc(2, Pairs([](int) { return std::pair(143, 143); }))); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    WriteHostFile(scratch.Path("work/STEREO.VOC"), voc_fixture::AsText(Voc(2, c.input)));
    std::string item = "move 300 5\nwait 300\nclick 220 6\nwait 300\nclickcell 30 " + std::to_string(c.row) +
                       "\nwait 500\n";
    std::string script = item + "dump-text " + Dump("dialog") + "\n" + c.keys + "wait 3000\ndump-text " + Dump("done") +
                         "\nmove 100 5\nwait 300\nkey o\nwait 300\nkey r\nwait 300\nmove 320 200\nwait 2000\n"
                         "dump-text " + Dump("undone") + "\n" + item + c.keys + "wait 3000\n";
    ProcessResult r = Run(script, {"STEREO.VOC"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Shows("dialog", c.dialog)) << Text("dialog");
    EXPECT_TRUE(Shows("done", "Editing File: UNTITLED")) << Text("done");
    EXPECT_TRUE(Shows("undone", "Editing File: STEREO.VOC")) << Text("undone");
    EXPECT_TRUE(Shows("undone", "Size of File: " + std::to_string(40 + 2 * kPairs + 1))) << Text("undone");
    c.check(voc_fixture::AsBytes(ReadHostFile(scratch.Path("work/UNSAVED1.VOC"))));
    fs::remove(scratch.Path("work/UNSAVED1.VOC"));
  }
}

}  // namespace
