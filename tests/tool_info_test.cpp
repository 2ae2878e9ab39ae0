// tonmeld-tool, run as a user runs it: the command table, help, and `info` on real files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "run_process.h"
#include "soundfile/voc.h"

namespace {

namespace fs = std::filesystem;

// A folder of sound files for one test, removed afterwards.
struct ToolFolder {
  // mkdtemp replaces the XXXXXX in name in place with a unique suffix and creates the directory,
  // so each test gets its own folder.
  ToolFolder() {
    char name[] = "/tmp/tonmeld-tool-XXXXXX";
    path = mkdtemp(name);
  }
  // The error_code overload keeps remove_all from throwing inside a destructor; a failed removal
  // is simply ignored.
  ~ToolFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  // Bytes are written as-is in binary mode under the folder, with no check that the write
  // succeeded.
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(path + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ProcessResult Tool(const std::vector<std::string>& args) const {
    // Runs the built tool as a separate process with this folder passed along. This is how the
    // tests' relative names, such as plain.voc, reach files inside it.
    return RunProcess(TONMELD_TOOL, args, path);
  }
  std::string path;
};

// Builds a VOC file from the VocHeaderBytes header with its last byte overwritten by packing,
// followed by 100 bytes of value 128 as sound.
std::vector<uint8_t> Voc(int rate, int channels, uint8_t packing = 0) {
  std::vector<uint8_t> bytes = VocHeaderBytes(rate, channels);
  bytes.back() = packing;
  bytes.resize(bytes.size() + 100, 128);
  return bytes;
}

TEST(ToolInfo, ReportsEachFileAsTheEditorClassifiesIt) {
  ToolFolder folder;
  folder.Write("plain.voc", Voc(8000, 1));
  folder.Write("stereo.voc", Voc(22050, 2));
  // Setting the last header byte to kPackAdpcm26 shows up in info as packing 3 (2.6-bit ADPCM).
  folder.Write("packed.voc", Voc(11025, 1, kPackAdpcm26));
  folder.Write("notes.txt", {'h', 'e', 'l', 'l', 'o', '\n'});
  // sox makes real WAVE files of 0.1 s of a 440 Hz sine: stereo 16-bit at 44100 Hz here, and mono
  // 8-bit at 11025 Hz below.
  ProcessResult sox = RunProcess("/usr/bin/sox", {"-n", "-r", "44100", "-c", "2", "-b", "16",
                                                  folder.path + "/song.wav", "synth", "0.1", "sine", "440"});
  ASSERT_EQ(sox.status, 0) << sox.err;
  ProcessResult mono = RunProcess("/usr/bin/sox", {"-n", "-r", "11025", "-c", "1", "-b", "8",
                                                   folder.path + "/mono.wav", "synth", "0.1", "sine", "440"});
  ASSERT_EQ(mono.status, 0) << mono.err;

  std::string demo = std::string(TONMELD_SOURCE_DIR) + "/data/DEMO.VOC";
  // Plain names and full paths are mixed to show that info prints each name exactly as it was
  // given.
  ProcessResult r = folder.Tool({"info", "plain.voc", "stereo.voc", "packed.voc", "song.wav",
                                 folder.path + "/mono.wav", "notes.txt", demo});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // VOC rates are reported as read back from the header: 22227 and 11111 for the requested 22050
  // and 11025, while 8000 stays 8000. WAVE rates come through unchanged, and a text file still
  // gets a line rather than an error.
  EXPECT_EQ(r.out,
            "plain.voc: type 0 (VOC, plain lead), 8000 Hz, packing 0 (not packed)\n"
            "stereo.voc: type 2 (VOC, extended lead, stereo), 22227 Hz, packing 0 (not packed)\n"
            "packed.voc: type 0 (VOC, plain lead), 11111 Hz, packing 3 (2.6-bit ADPCM)\n"
            "song.wav: type 23 (WAVE, stereo, 16-bit), 44100 Hz, packing 0 (not packed)\n" +
                folder.path + "/mono.wav: type 20 (WAVE, mono, 8-bit), 11025 Hz, packing 0 (not packed)\n"
                "notes.txt: type 99 (neither VOC nor WAVE), 3906 Hz, packing 0 (not packed)\n" +
                demo + ": type 0 (VOC, plain lead), 11111 Hz, packing 0 (not packed)\n");
}

TEST(ToolInfo, NamesUnreadableFilesAndStillReportsTheOthers) {
  ToolFolder folder;
  folder.Write("good.voc", Voc(8000, 1));
  folder.Write("readonly.voc", Voc(11025, 1));
  fs::create_directory(folder.path + "/folder.voc");
  // The file is made read-only, and info must still report it because info only reads.
  fs::permissions(folder.path + "/readonly.voc", fs::perms::owner_read | fs::perms::group_read);
  // Opening a FIFO for reading blocks while no writer exists, so info must refuse it by its kind
  // instead of opening it; /dev/zero is refused the same way.
  ASSERT_EQ(mkfifo((folder.path + "/pipe.voc").c_str(), 0600), 0);

  ProcessResult r = folder.Tool({"info", "missing.voc", "folder.voc", "good.voc", "readonly.voc", "pipe.voc", "/dev/zero"});
  // A single unreadable name makes the status 1. The readable files are still reported on stdout
  // in argument order, and each failure gets its own stderr line in order.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "good.voc: type 0 (VOC, plain lead), 8000 Hz, packing 0 (not packed)\n"
            "readonly.voc: type 0 (VOC, plain lead), 11111 Hz, packing 0 (not packed)\n");
  EXPECT_EQ(r.err,
            "tonmeld-tool: missing.voc: cannot be read: no such file\n"
            "tonmeld-tool: folder.voc: cannot be read: is a directory\n"
            "tonmeld-tool: pipe.voc: cannot be read: is not a file but a device, FIFO or socket\n"
            "tonmeld-tool: /dev/zero: cannot be read: is not a file but a device, FIFO or socket\n");
}

// The edit commands take any name the host has; info does too.
TEST(ToolInfo, ReadsNamesNoDosPathCanCarry) {
  ToolFolder folder;
  const std::string names[] = {"a?b.voc", "star*|pipe.voc", "q\"<>.voc", "back\\slash.voc", "tab\tname.voc"};
  std::string expected;
  for (const std::string& name : names) {
    folder.Write(name, Voc(8000, 1));
    expected += name + ": type 0 (VOC, plain lead), 8000 Hz, packing 0 (not packed)\n";
  }
  std::vector<std::string> args = {"info"};
  // All five names are given relative to the folder in a single info call.
  args.insert(args.end(), std::begin(names), std::end(names));
  ProcessResult r = folder.Tool(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected);
}

TEST(ToolCommandLine, HelpVersionAndUnknownCommands) {
  ToolFolder folder;
  ProcessResult help = folder.Tool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: tonmeld-tool COMMAND"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("  info FILE..."), std::string::npos) << help.out;

  // "help info", "info --help" and "-h" after a file name must all print the info usage; rfind
  // from position 0 checks that the output starts with it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"help", "info"}, {"info", "--help"}, {"info", "x.voc", "-h"}}) {
    ProcessResult r = folder.Tool(args);
    EXPECT_EQ(r.status, 0) << args[0] << " " << args[1];
    EXPECT_EQ(r.out.rfind("Usage: tonmeld-tool info FILE...\n", 0), 0u) << r.out;
  }

  ProcessResult version = folder.Tool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tonmeld-tool 6.2\n");

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"frobnicate"}, {"help", "frobnicate"}}) {
    ProcessResult r = folder.Tool(args);
    // Unknown commands end with status 2, distinct from status 1 for a command's wrong arguments;
    // running with no arguments at all also gives 2.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no command 'frobnicate'"), std::string::npos) << r.err;
  }
  EXPECT_EQ(folder.Tool({}).status, 2);
}

// A wrong argument is a refusal like any other, whatever the command: status 1.
TEST(ToolCommandLine, WrongArgumentsEndWithStatusOneInEveryCommand) {
  ToolFolder folder;
  folder.Write("in.voc", Voc(8000, 1));
  folder.Write("voice.snd", std::vector<uint8_t>(100, 128));
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"info"}, "name at least one file"},
      {{"import", "in.voc"}, "name the file to import and the VOC file to write"},
      {{"import", "voice.snd", "out.voc", "--loud"}, "no option '--loud'"},
      {{"import", "voice.snd", "out.voc", "--rate", "99"}, "--rate takes a whole number"},
      {{"import", "voice.snd", "out.voc"}, "give its rate with --rate"},
      {{"flatten", "in.voc"}, "name the input file and the output file"},
      {{"volume", "in.voc", "out.voc", "--loud", "3"}, "unknown option '--loud'"},
      {{"header", "--rate", "8000"}, "give --rate HZ and --samples COUNT"},
  };
  // Each case checks only its own substring, since the wording differs between commands, for
  // instance "no option" in import and "unknown option" in volume.
  for (const Case& c : cases) {
    ProcessResult r = folder.Tool(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0] << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // No case may create out.voc, including the import refusals that name it as the output.
  EXPECT_FALSE(fs::exists(folder.path + "/out.voc"));
}

}  // namespace
