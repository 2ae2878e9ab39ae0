// tonmeld-tool import, run in-process on real files: the kinds, the questions answered by
// options, the refusals, and a VOC file that sox reads back as the same sound.
#include <gtest/gtest.h>

#include "dos_fixture.h"
#include "import_fixtures.h"
#include "run_process.h"
#include "tool/import.h"

namespace {

using namespace import_fixture;

// One in-process run of the import command: the status it returned and the text it printed on
// standard output and standard error.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

class ToolImportTest : public ::testing::Test {
 protected:
  // Every name a test uses is resolved inside scratch's folder.
  std::string Path(const std::string& name) const { return scratch.Path(name); }
  // Writes the bytes verbatim as a host file, and Get reads them back the same way, so tests
  // compare whole files byte for byte.
  void Put(const std::string& name, const Bytes& bytes) {
    WriteHostFile(Path(name), std::string(bytes.begin(), bytes.end()));
  }
  Bytes Get(const std::string& name) const {
    std::string text = ReadHostFile(Path(name));
    return Bytes(text.begin(), text.end());
  }
  // Both streams are captured before run and read back right after it, so out and err hold only
  // what this call printed. args holds the tool's arguments without the command name, unlike the
  // info tests whose argument lists start with "import".
  ToolRun Run(std::vector<std::string> args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ToolRun r;
    r.status = kImportCommand.run(args);
    r.out = ::testing::internal::GetCapturedStdout();
    r.err = ::testing::internal::GetCapturedStderr();
    return r;
  }
  ScratchFolder scratch;
};

TEST_F(ToolImportTest, ConvertsAndSaysWhatItWrote) {
  Bytes data = Ramp(3000);
  Put("song.wav", Wave(2, 22050, 16, data));
  ToolRun r = Run({Path("song.wav"), Path("out.voc")});
  EXPECT_EQ(r.status, 0) << r.err;
  // 3000 bytes of 16-bit stereo come out as 1500 sample bytes, the same count Reduced(data) gives.
  // The message names 22227 Hz, while sox below reads the header back as 22050.
  EXPECT_EQ(r.out, Path("out.voc") + ": stereo, 22227 Hz, 1500 sample bytes\n");
  EXPECT_EQ(Get("out.voc"), ExpectedVoc(22050, 2, Reduced(data)));

  // sox takes the file for what it is: the same samples at the rate the header names.
  ProcessResult raw = RunProcess("/usr/bin/sox", {Path("out.voc"), "-t", "raw", Path("out.raw")});
  ASSERT_EQ(raw.status, 0) << raw.err;
  EXPECT_EQ(Get("out.raw"), Reduced(data));
  ProcessResult rate = RunProcess("/usr/bin/sox", {"--i", "-r", Path("out.voc")});
  EXPECT_EQ(rate.out, "22050\n");
}

TEST_F(ToolImportTest, RawSndNeedsItsRateInAnyCaseOfName) {
  Put("voice.snd", Ramp(200));
  // Without --rate, a raw .snd is refused with status 1, the message points to --rate, and no
  // output file is made.
  ToolRun missing = Run({Path("voice.snd"), Path("v.voc")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("--rate"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists(Path("v.voc")));

  ToolRun r = Run({Path("voice.snd"), Path("v.voc"), "--rate", "8000"});
  EXPECT_EQ(r.status, 0) << r.err;
  Bytes file = Ramp(200);
  // The expected samples skip the first 16 bytes of the .snd file, so only the bytes from offset
  // 16 on become sound.
  EXPECT_EQ(Get("v.voc"), ExpectedVoc(8000, 1, Bytes(file.begin() + 16, file.end())));
}

TEST_F(ToolImportTest, ModSamplesAreListedOrExtracted) {
  // Only slots 1 and 4 of the 31 headers are named and given lengths; the rest stay empty.
  std::vector<Bytes> headers(31, ModSampleHeader("", 0));
  headers[1] = ModSampleHeader("lead", 2);
  headers[4] = ModSampleHeader("bass", 3);
  Bytes lead = Ramp(4, 9), bass = Ramp(6, 90);
  Put("tune.mod", Module("tune", headers, "M.K.", 1, Join({lead, bass})));

  // Without --sample the import fails and lists the samples with their byte lengths. The lengths
  // are 4 and 6 here, for header lengths 2 and 3. The samples are numbered 1 and 2 even though
  // they sit in slots 1 and 4.
  ToolRun list = Run({Path("tune.mod"), Path("s.voc")});
  EXPECT_EQ(list.status, 1);
  EXPECT_NE(list.err.find("  1   lead                       4\n  2   bass                       6\n"), std::string::npos)
      << list.err;
  EXPECT_FALSE(fs::exists(Path("s.voc")));

  ToolRun r = Run({Path("tune.mod"), Path("s.voc"), "--sample", "2"});
  EXPECT_EQ(r.status, 0) << r.err;
  // --sample 2 therefore picks bass, whose bytes are expected with their sign flipped and the
  // header rate 8368.
  EXPECT_EQ(Get("s.voc"), ExpectedVoc(8368, 1, FlipSign8(bass)));
}

// Names no DOS path can carry, of the file to import and of the file written (its folder's
// too), are taken as the edit commands take them; nothing else is left beside them.
TEST_F(ToolImportTest, TakesNamesNoDosPathCanCarry) {
  Bytes data = Ramp(300), snd = Ramp(200);
  Put("what?.wav", Wave(1, 8000, 8, data));
  Put("voice*.snd", snd);
  Put("plain.wav", Wave(1, 8000, 8, data));
  fs::create_directories(Path("odd|folder"));
  struct Case {
    std::vector<std::string> args;
    std::string written;
    Bytes expected;
  } cases[] = {
      {{Path("what?.wav"), Path("one.voc")}, "one.voc", ExpectedVoc(8000, 1, data)},
      {{Path("voice*.snd"), Path("two.voc"), "--rate", "8000"}, "two.voc",
       ExpectedVoc(8000, 1, Bytes(snd.begin() + 16, snd.end()))},
      {{Path("plain.wav"), Path("tab\tquote\"<>.voc")}, "tab\tquote\"<>.voc", ExpectedVoc(8000, 1, data)},
      {{Path("plain.wav"), Path("odd|folder/back\\slash.voc")}, "odd|folder/back\\slash.voc",
       ExpectedVoc(8000, 1, data)},
  };
  // Each case must succeed and write exactly the expected VOC at the given host name, special
  // characters included.
  for (const Case& c : cases) {
    ToolRun r = Run(c.args);
    EXPECT_EQ(r.status, 0) << c.written << ": " << r.err;
    EXPECT_EQ(Get(c.written), c.expected) << c.written;
  }
  std::vector<std::string> names;
  // Only leaf names are collected, so the file inside odd|folder shows up as back\slash.voc. The
  // sorted list must match exactly, which proves no extra file was left anywhere under the root.
  for (const auto& entry : fs::recursive_directory_iterator(scratch.Root())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"back\\slash.voc", "odd|folder", "one.voc", "plain.wav",
                                             "tab\tquote\"<>.voc", "two.voc", "voice*.snd", "what?.wav"}));
}

TEST_F(ToolImportTest, RefusalsAndWrongArguments) {
  // VOC bytes under a .wav name are refused as mislabeled even with --force, and keep.voc must
  // survive that refusal.
  Put("old.voc.wav", ExpectedVoc(8000, 1, Ramp(10)));
  // A fmt chunk with format 3 and 32 bits, the WAVE float tag, is refused as not 8 or 16 bit PCM.
  Put("float.wav", Riff({RiffChunk("fmt ", Format(3, 1, 8000, 32)), RiffChunk("data", Ramp(40))}));
  Put("keep.voc", {1, 2, 3});
  Put("huge.wav", Wave(1, 8000, 8, Ramp(10)));
  // 1 << 31 is 2147483648 bytes, exactly 2 GB, the smallest size the expected message calls too
  // large.
  fs::resize_file(Path("huge.wav"), uint64_t(1) << 31);  // sparse: nothing is written
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{Path("old.voc.wav"), Path("keep.voc"), "--force"}, 1,
       Path("old.voc.wav") + ": File is mislabeled. Please RENAME as a .VOC file!"},
      {{Path("float.wav"), Path("f.voc")}, 1, Path("float.wav") + ": Only 8 or 16 bit PCM WAVE Files are supported"},
      {{Path("none.wav"), Path("f.voc")}, 1, Path("none.wav") + ": cannot be read: no such file"},
      {{Path("huge.wav"), Path("f.voc")}, 1, Path("huge.wav") + ": HUGE.WAV is too large (2 GB or more)"},
      {{Path("float.wav")}, 1, "name the file to import and the VOC file to write"},
      {{Path("float.wav"), Path("f.voc"), "--rate", "3999"}, 1, "--rate takes a whole number from 4000 to 23000"},
      {{Path("float.wav"), Path("f.voc"), "--sample"}, 1, "--sample needs a number"},
      {{Path("float.wav"), Path("f.voc"), "--loud"}, 1, "no option '--loud'"},
  };
  for (const Case& c : cases) {
    ToolRun r = Run(c.args);
    // Only a substring of err is checked, so the tool may print its own prefix before the message.
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // Every case, the argument errors included, must leave f.voc unwritten.
    EXPECT_FALSE(fs::exists(Path("f.voc")));
  }
  EXPECT_EQ(Get("keep.voc"), Bytes({1, 2, 3}));  // a refused import leaves OUT as it was
}

}  // namespace
