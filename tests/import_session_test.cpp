// The real program opening a WAV file chosen on the file window: it is imported, edited as
// the untitled sound, and exported as WAV again with the same samples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos_fixture.h"
#include "run_process.h"

namespace {

// The samples of the data chunk of a WAV file with a plain 44-byte header.
std::string WavSamples(const std::string& wav) { return wav.size() > 44 ? wav.substr(44) : ""; }

TEST(ImportSession, AWavChosenByDoubleClickIsEditedAsUntitledAndExportsTheSameSamples) {
  ScratchFolder scratch;
  std::string tone = scratch.Path("work/TONE.WAV");
  fs::create_directories(scratch.Path("work"));
  ProcessResult made = RunProcess("/usr/bin/sox", {"-n", "-r", "10000", "-c", "1", "-b", "8", "-e", "unsigned-integer", tone,
                                          "synth", "0.5", "sine", "440", "vol", "0.8"});
  ASSERT_EQ(made.status, 0) << made.err;

  // The file list's first entry sits at column 6, row 6.
  WriteHostFile(scratch.Path("script.txt"),
                "wait 300\nkey enter\nwait 1000\nclickcell 6 6\nwait 100\nclickcell 6 6\nwait 3000\n"
                "dump-text " + scratch.Path("opened.txt") +
                "\nkey ctrl+a\nwait 300\ntype BACK.WAV\nkey enter\nwait 2000\n"
                "dump-text " + scratch.Path("after.txt") + "\nkey esc\nwait 500\n");
  ProcessResult r = RunProcess(TONMELD_BINARY, {"--headless", "--script", scratch.Path("script.txt")},
                               scratch.Path("work"), {"TONMELD_DRIVES=C=/", "-TMDEFS", "TONMELD_CARD=none"});
  ASSERT_EQ(r.status, 0) << r.err;

  std::string opened = ReadHostFile(scratch.Path("opened.txt"));
  EXPECT_NE(opened.find("Editing File: UNTITLED"), std::string::npos) << opened;
  EXPECT_NE(opened.find("TONE.WAV"), std::string::npos) << "the name the sound came from\n" << opened;
  EXPECT_NE(opened.find("Sample Rate: 10000"), std::string::npos) << opened;
  EXPECT_NE(ReadHostFile(scratch.Path("after.txt")).find("Select Sound File"), std::string::npos)
      << "an export leaves the editor for the file window";

  std::string original = WavSamples(ReadHostFile(tone));
  std::string back = WavSamples(ReadHostFile(scratch.Path("work/BACK.WAV")));
  ASSERT_EQ(original.size(), 5000u);
  // A WAV keeps an even number of 8-bit samples.
  EXPECT_EQ(back, original.substr(0, original.size() & ~size_t(1)));
  ProcessResult info = RunProcess("/usr/bin/sox", {"--i", "-r", scratch.Path("work/BACK.WAV")});
  EXPECT_EQ(info.out, "10000\n") << info.err;
  EXPECT_FALSE(fs::exists(scratch.Path("work/$$UNTIT.VOC"))) << "exporting the untitled sound ends it";
}

}  // namespace
